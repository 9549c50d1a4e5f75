// ComputerHack: the laptop timing lock. Five columns of numbers scroll up one
// row every half second, each with its target shown above it; stopping a
// column while its target sits in the middle row locks it as "HACKED", a miss
// can be started again. Five hacked columns open the lock; paying 500 "Cash"
// or watching a video skips it. The one result goes out on OnSystemHackCallBack.
#pragma once

#include "platform/audio/audio_clip_ref.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/routine.h"

#include <array>
#include <vector>

class AudioSource;
class Button;
class Text;

class ComputerHack : public Component {
public:
    // Result subscribers: only ever true (a miss costs time, not the lock).
    static inline Event<bool> OnSystemHackCallBack;

    static constexpr int kColumns = 5;
    static constexpr int kRows = 5;
    static constexpr int kMiddleRow = 2;
    static constexpr float kScrollSeconds = 0.5f;
    enum Sound { Click = 0, Wrong = 1, Right = 2 };

    // Scene fields: column i's rows top to bottom, its target and its button label.
    std::vector<Ref<Text>> T1, T2, T3, T4, T5;
    Ref<Text> Code1, Code2, Code3, Code4, Code5;
    Ref<Text> Button1Text, Button2Text, Button3Text, Button4Text, Button5Text;
    std::vector<Ref<Button>> Btn;  // column i's button at index i - 1
    Ref<Text> Msg;
    Ref<GameObject> Tip;
    std::vector<AudioClipRef> Sounds;
    bool playSounds = true;

    // Runtime state, column i at index i - 1 (T1Start ... T5Start and so on).
    std::array<int, kColumns> TStart{}, TEnd{}, TCode{};
    std::array<bool, kColumns> ChkB{};  // stopped
    int Access = 0;                     // hacked columns

    void OnEnable() override;

    void Btn1Click() { columnClick(0); }
    void Btn2Click() { columnClick(1); }
    void Btn3Click() { columnClick(2); }
    void Btn4Click() { columnClick(3); }
    void Btn5Click() { columnClick(4); }
    void EnoughCash();
    void WatchVideo();
    void GotAccess() { SystemHackInfo(true); }
    void Initializer();
    void SystemHackInfo(bool isHacked);
    void CloseTip();  // the tip's own button

    bool hacked(int column) const { return hacked_[static_cast<std::size_t>(column)]; }
    bool resultPublished() const { return published_; }

private:
    void columnClick(int column);
    Routine scroll(int column);
    void startScrolling(int column);
    std::vector<Ref<Text>>& rows(int column);
    Text* codeText(int column) const;
    Text* buttonText(int column) const;
    void play(int sound);

    std::array<bool, kColumns> hacked_{};
    std::array<RoutineHandle, kColumns> scrolling_{};
    bool setUp_ = false;
    bool published_ = false;
};

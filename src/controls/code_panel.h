// CodePanel: the keypad lock. The player types a four-digit code; two hints
// are shown, one of them the real code among random decoys, and three wrong
// tries raise the intruder alert. The verdict shows for a second, then the
// panel closes itself. Paying 500 "Cash" or watching a video skips it. The
// lock's one result goes out on OnCodeOverCallBack.
#pragma once

#include "platform/audio/audio_clip_ref.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/scene_instance.h"

#include <string>
#include <vector>

class AudioSource;
class Text;

class CodePanel : public Component, public SceneInstance<CodePanel> {
public:
    // Result subscribers: true when the code was cracked or skipped.
    static inline Event<bool> OnCodeOverCallBack;

    // Sound indices in PanelSounds.
    enum Sound { KeyPress = 0, CodeTyped = 1, EnterSound = 2, Granted = 3, Denied = 4, Alert = 5 };
    static constexpr int kTries = 3;
    static constexpr int kEntryFontSize = 63;
    static constexpr int kVerdictFontSize = 55;

    // Scene fields.
    Ref<Text> screenText;   // typed digits or the verdict
    Ref<Text> chanceText;   // "TRY : " and the tries left
    Ref<Text> enterText;    // red until four digits are typed, then green
    Ref<Text> msgText;      // the pay option's message
    std::string mainCode = "1234";
    std::vector<Ref<Text>> passCodesText;  // the hints
    bool playSound = true;
    std::vector<AudioClipRef> PanelSounds;

    // Runtime state.
    bool Access = false;  // keys blocked: a verdict shows or the lock is open
    int N = kTries;       // tries left
    Ref<AudioSource> Audio;

    void OnEnable() override;

    void BtnPress(const std::string& S);
    void BackPressed();
    void EnterPressed();
    void EnoughCash();
    void WatchVideo();
    void Initializer();
    void PlaySounds(int n);
    void CodeLockInfo(bool isClear);

    bool resultPublished() const { return published_; }
    bool closing() const { return closePending_; }

private:
    Routine check();
    Routine clearDenied();
    Routine closeSoon();
    void startClose();
    void openBySkip();
    std::string& display();

    bool checkPending_ = false;  // Enter was pressed and its check has not judged yet
    bool closePending_ = false;
    bool published_ = false;     // a lock has one result
    std::string noScreen_;       // the display when the panel has no screen text
};

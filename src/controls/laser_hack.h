// LaserHack: the laser-wire lock. Five wires each have an upper light that
// sweeps from wire to wire and a lower light that jumps to a random wire every
// two seconds; a wire cut while both its lights are lit is a right cut. Two
// wrong cuts are forgiven, the third fails the lock. When no wire is left the
// lights blink three times and the lock opens; a failure blinks red. Paying
// 500 "Cash" or watching a video skips to the success blink. The one result
// goes out on OnLaserHackCallBack.
#pragma once

#include "platform/audio/audio_clip_ref.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"

#include <array>
#include <vector>

class Text;

class LaserHack : public Component {
public:
    static inline Event<bool> OnLaserHackCallBack;

    static constexpr int kWires = 5;
    static constexpr int kBlinks = 3;
    enum Sound { CutSound = 0, SuccessSound = 1, FailureSound = 2 };

    // Scene fields, wire i at index i.
    std::vector<Ref<GameObject>> NormalWire, CutWire;
    std::vector<Ref<GameObject>> AboveLight, BottomLight;  // lit when active; each carries an Image
    std::vector<AudioClipRef> Sounds;
    Ref<Text> Chance;
    Ref<Text> Warning;
    Ref<Text> Msg;
    bool playSounds = true;

    // Runtime state.
    int AL_Num = 0;     // wire of the lit upper light
    int BL_Num = 0;     // wire of the lit lower light
    int BL_NumOld = 0;  // lower light to switch off at the next jump
    int WireCount = 0;  // wires cut, right or wrong
    int Lights_Shown = 0;
    int Chance_int = 2;
    std::array<bool, kWires> WireChk{};  // cut
    float AL_val = 0.65f;  // seconds a step of the upper light
    float BL_val = 2.0f;   // seconds a jump of the lower light

    void OnEnable() override;

    void WireCut(int Num);
    void EnoughCash();
    void WatchVideo();
    void LaserHacked() { LaserHackInfo(true); }
    void Initializer();
    void LaserHackInfo(bool isHacked);

    enum class Ending { None, Success, Failure };
    Ending ending() const { return ending_; }
    bool resultPublished() const { return published_; }

private:
    Routine upperSweep();
    Routine lowerJumps();
    Routine successBlink();
    Routine failureBlink();
    void startLights();
    void startEnding(Ending ending);
    void setLight(const std::vector<Ref<GameObject>>& lights, int wire, bool lit);
    void setAllLights(bool lit);
    void paintAllLights(bool red);
    int nextUncut(int after) const;  // -1 when every wire is cut
    bool allCut() const { return nextUncut(kWires - 1) < 0; }
    void play(int sound);

    Ending ending_ = Ending::None;
    bool setUp_ = false;
    bool published_ = false;
    std::array<Color, kWires * 2> litColors_{};  // each light's own colour, for the success blink
};

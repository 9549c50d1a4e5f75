/*
 * Runs a lock of five wires under two moving lights and plays its ending. Initializer notes the
 * lights' own colours and starts upperSweep and lowerJumps, which move AL_Num and BL_Num on
 * separate timers; WireCut compares the cut wire with both. WireChk keeps the routines off cut
 * wires. startEnding swaps the light routines for a blink routine, whose last act is
 * LaserHackInfo, the single way out for the result. Progress lives in members, so OnEnable can
 * pick up the right routines after the panel was closed.
 */
#include "controls/laser_hack.h"

#include "controls/puzzle_skips.h"
#include "controls/puzzle_sound.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/data/component_registration.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
constexpr Color kRed{1, 0, 0, 1};
// Length of each dark and each lit half, so three blinks take 6 s.
constexpr float kBlinkSeconds = 1.0f;
constexpr char kWarning[] = "You cut the wrong wire,Next Mistake will be Fatal.";

// Turns an index outside the list, or an unset entry, into null, so scenes with fewer lights or
// wires need no special case.
GameObject* at(const std::vector<Ref<GameObject>>& list, int i)
{
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get() : nullptr;
}
}  // namespace

void LaserHack::OnEnable()
{
    if (!setUp_) {
        Initializer();
        return;
    }
    // Routines end when the panel closes: a reopened lock goes on where it stood.
    if (ending_ == Ending::None) startLights();
    else startRoutine(ending_ == Ending::Success ? successBlink() : failureBlink());
}

// The colours must be read before any ending paints the lights red. Both lights then start on wire
// 0, so cutting wire 0 within the first 0.65 s is a right cut.
void LaserHack::Initializer()
{
    setUp_ = true;
    BL_Num = 0;
    WireCount = 0;
    AL_val = 0.65f;
    BL_val = 2.0f;
    for (int w = 0; w < kWires; ++w) {
        const GameObject* lights[2] = {at(AboveLight, w), at(BottomLight, w)};
        for (int k = 0; k < 2; ++k) {
            const Image* image = lights[k] ? lights[k]->getComponent<Image>() : nullptr;
            // Two slots a wire, upper then lower: the lower light of wire 3 is slot 7.
            // paintAllLights reads them back with the same sum.
            litColors_[static_cast<std::size_t>(w * 2 + k)] = image ? image->color : Color::white();
        }
    }
    setAllLights(false);
    setLight(AboveLight, AL_Num, true);
    setLight(BottomLight, BL_Num, true);
    startLights();
}

void LaserHack::startLights()
{
    startRoutine(upperSweep());
    startRoutine(lowerJumps());
}

// Steps to the next uncut wire and wraps past the last. With one wire left, next equals AL_Num and
// the light goes off and on again in the same step, so it stays lit.
Routine LaserHack::upperSweep()
{
    for (;;) {
        co_await WaitForSeconds(AL_val);
        const int next = nextUncut(AL_Num);
        if (next < 0) co_return;  // no wire left to light
        setLight(AboveLight, AL_Num, false);
        AL_Num = next;
        setLight(AboveLight, AL_Num, true);
    }
}

Routine LaserHack::lowerJumps()
{
    for (;;) {
        co_await WaitForSeconds(BL_val);
        // Comes before the allCut test, so the old light is off even when the routine ends here.
        setLight(BottomLight, BL_NumOld, false);
        // Without this test the draw below would never end once every wire is cut. The draw may
        // land on the same wire again.
        if (allCut()) co_return;
        int pick = Random::range(0, kWires);
        while (WireChk[static_cast<std::size_t>(pick)]) pick = Random::range(0, kWires);
        BL_Num = pick;
        BL_NumOld = pick;
        setLight(BottomLight, BL_Num, true);
    }
}

// Looks at the wire given last, after the other four. With wire 3 cut, a search after 2 skips 3
// and returns 4. allCut starts after wire 4 and so tests 0 to 4.
int LaserHack::nextUncut(int after) const
{
    for (int step = 1; step <= kWires; ++step) {
        const int wire = (after + step) % kWires;
        if (!WireChk[static_cast<std::size_t>(wire)]) return wire;
    }
    return -1;
}

void LaserHack::WireCut(int Num)
{
    // Once an ending runs the wires are done with; a cut wire stays cut.
    if (ending_ != Ending::None || published_) return;
    if (Num < 0 || Num >= kWires || WireChk[static_cast<std::size_t>(Num)]) return;

    if (GameObject* intact = at(NormalWire, Num)) intact->setActive(false);
    if (GameObject* cut = at(CutWire, Num)) cut->setActive(true);
    setLight(AboveLight, BL_Num, false);
    setLight(BottomLight, BL_Num, false);
    // Marked before the verdict, since allCut below must already count this wire.
    WireChk[static_cast<std::size_t>(Num)] = true;

    // Two chances to begin with: the first wrong cut leaves 1, the second 0, and the third finds
    // none left and fails the lock.
    const bool right = Num == BL_Num && Num == AL_Num;
    if (right) {
        WireCount += 1;
    } else if (Chance_int <= 0) {
        startEnding(Ending::Failure);
    } else {
        Chance_int -= 1;
        WireCount += 1;
        if (Text* chance = Chance.get()) chance->text = std::to_string(Chance_int);
        if (Text* warning = Warning.get()) warning->text = kWarning;
    }
    // The last wire gone, by a right cut or a forgiven wrong one: the lock is open.
    if (ending_ == Ending::None && allCut()) startEnding(Ending::Success);
    play(CutSound);
}

void LaserHack::EnoughCash()
{
    // A running failure does not block this: a payment during the red blinks replaces them with
    // the success blink, as long as no result is out.
    if (ending_ == Ending::Success || published_) return;
    if (puzzle_skips::pay(Msg.get())) startEnding(Ending::Success);
}

void LaserHack::WatchVideo()
{
    if (ending_ == Ending::Success || published_) return;
    puzzle_skips::watchVideo(*this, [this] {
        // Tested again because the state may have changed while the video ran.
        if (ending_ != Ending::Success && !published_) startEnding(Ending::Success);
    });
}

// The old routines must stop first, or the sweep and the jumps would go on switching lights during
// the blinks. ending_ also tells OnEnable which blink to resume and makes WireCut ignore further
// cuts.
void LaserHack::startEnding(Ending ending)
{
    stopAllRoutines();
    ending_ = ending;
    startRoutine(ending == Ending::Success ? successBlink() : failureBlink());
}

// Lights_Shown is a member, so a panel closed after two full blinks owes one more when reopened.
// It runs 0, 1, 2 and the third blink leaves the loop.
Routine LaserHack::successBlink()
{
    for (;;) {
        co_await WaitForSeconds(kBlinkSeconds);
        // Restores the lights' own colours, which a failure blink may have painted over. Painting
        // while they are off keeps the old colour from showing.
        paintAllLights(false);
        setAllLights(true);
        play(SuccessSound);
        co_await WaitForSeconds(kBlinkSeconds);
        setAllLights(false);
        if (Lights_Shown >= kBlinks - 1) break;
        Lights_Shown += 1;
    }
    LaserHackInfo(true);
}

Routine LaserHack::failureBlink()
{
    for (;;) {
        co_await WaitForSeconds(kBlinkSeconds);
        paintAllLights(true);
        setAllLights(true);
        play(FailureSound);
        co_await WaitForSeconds(kBlinkSeconds);
        setAllLights(false);
        if (Lights_Shown >= kBlinks - 1) break;
        Lights_Shown += 1;
    }
    LaserHackInfo(false);
}

void LaserHack::LaserHackInfo(bool isHacked)
{
    if (published_) return;
    // Set before the event goes out, so a second call, even from a subscriber, does nothing.
    published_ = true;
    Log::info("LaserHackSystemCallBack, HAck:  ", isHacked ? "True" : "False");
    OnLaserHackCallBack.invoke(isHacked);
    gameObject().setActive(false);
}

void LaserHack::setLight(const std::vector<Ref<GameObject>>& lights, int wire, bool lit)
{
    if (GameObject* light = at(lights, wire)) light->setActive(lit);
}

void LaserHack::setAllLights(bool lit)
{
    for (int w = 0; w < kWires; ++w) {
        setLight(AboveLight, w, lit);
        setLight(BottomLight, w, lit);
    }
}

void LaserHack::paintAllLights(bool red)
{
    for (int w = 0; w < kWires; ++w) {
        GameObject* lights[2] = {at(AboveLight, w), at(BottomLight, w)};
        // A light without an Image is skipped and keeps its look.
        for (int k = 0; k < 2; ++k)
            if (Image* image = lights[k] ? lights[k]->getComponent<Image>() : nullptr)
                image->color = red ? kRed : litColors_[static_cast<std::size_t>(w * 2 + k)];
    }
}

void LaserHack::play(int sound) { playPuzzleSound(playSounds, getComponent<AudioSource>(), Sounds, sound); }

LONGSHOT_COMPONENT(LaserHack)
{
    r.field("NormalWire", &LaserHack::NormalWire);
    r.field("CutWire", &LaserHack::CutWire);
    r.field("AboveLight", &LaserHack::AboveLight);
    r.field("BottomLight", &LaserHack::BottomLight);
    r.field("Sounds", &LaserHack::Sounds);
    r.field("Chance", &LaserHack::Chance);
    r.field("Warning", &LaserHack::Warning);
    r.field("Msg", &LaserHack::Msg);
    r.field("playSounds", &LaserHack::playSounds);
    r.op("WireCut", &LaserHack::WireCut);
    r.op("EnoughCash", &LaserHack::EnoughCash);
    r.op("WatchVideo", &LaserHack::WatchVideo);
    r.op("LaserHacked", &LaserHack::LaserHacked);
    r.op("Initializer", &LaserHack::Initializer);
    r.op("LaserHackInfo", &LaserHack::LaserHackInfo);
}

// The laser-wire lock, played by watching its lights and pressing the wires'
// buttons: right and wrong cuts, the chances, the blink that ends it and its
// one result, the skips, and the ways a finished or cut wire is left alone.
#include "lock_panel_world.h"

#include "controls/laser_hack.h"
#include "mission/progress_store.h"
#include "platform/core/time.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/image.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class LaserHackTest : public ::testing::Test {
protected:
    LockPanelWorld& open(TestWorld::Options options = {})
    {
        world_.reset();
        world_.emplace("lock_laser", LaserHack::OnLaserHackCallBack, "", options);
        return *world_;
    }
    LockPanelWorld& lock() { return *world_; }
    LaserHack& laser() { return *lock().panel().getComponent<LaserHack>(); }

    // Tests count wires from 0, as the panel does, but widget names count from 1: wire 0 is "Wire
    // 1" with "Upper Light 1".
    bool upperLit(int wire) { return lock().shown("Upper Light " + std::to_string(wire + 1)); }
    bool lowerLit(int wire) { return lock().shown("Lower Light " + std::to_string(wire + 1)); }
    bool cut(int wire) { return lock().shown("Wire " + std::to_string(wire + 1) + " Cut"); }
    bool press(int wire) { return lock().tap("Wire " + std::to_string(wire + 1)); }
    std::string chances() { return lock().text("Laser Chances"); }

    // Waits, frame by frame, for a wire with both lights lit and cuts it.
    void cutWhenBothLit()
    {
        // Stays -1 until a frame shows both lights on one wire. The condition stores that wire, so
        // the press comes while the lights are still on it.
        int wire = -1;
        ASSERT_TRUE(lock().world().stepUntil([&] {
            for (int w = 0; w < 5; ++w)
                if (upperLit(w) && lowerLit(w)) wire = w;
            return wire >= 0;
        }));
        ASSERT_TRUE(press(wire));
    }
    // A wire with neither light lit and not where the lights stand: cutting it
    // is wrong. (A wrong cut darkens the lower light's wire, which still counts
    // as lit until the lights move on.)
    int darkWire()
    {
        for (int w = 0; w < 5; ++w)
            if (!cut(w) && !upperLit(w) && !lowerLit(w) && w != laser().AL_Num && w != laser().BL_Num) return w;
        // No wire qualifies; cutWrong turns this into a test failure.
        return -1;
    }
    void cutWrong()
    {
        const int wire = darkWire();
        ASSERT_GE(wire, 0);
        ASSERT_TRUE(press(wire));
    }

private:
    std::optional<LockPanelWorld> world_;
};

TEST_F(LaserHackTest, BothLightsLitIsARightCutAnythingElseCostsAChance)
{
    open();
    ASSERT_TRUE(upperLit(0) && lowerLit(0)) << "both lights start on the first wire";
    press(0);
    EXPECT_TRUE(cut(0));
    // WireCount goes up for right and wrong cuts alike, while the chances fall for wrong ones:
    // here 1 and "2", after the next cut 2 and "1".
    EXPECT_EQ(laser().WireCount, 1);
    EXPECT_EQ(chances(), "2");
    EXPECT_EQ(lock().text("Laser Warning"), "");

    // The upper light moves on alone: its wire with the lower light elsewhere is wrong.
    ASSERT_TRUE(lock().world().stepUntil([&] { return upperLit(1); }));
    ASSERT_FALSE(lowerLit(1));
    press(1);
    EXPECT_EQ(laser().WireCount, 2);
    EXPECT_EQ(chances(), "1");
    EXPECT_EQ(lock().text("Laser Warning"), "You cut the wrong wire,Next Mistake will be Fatal.");

    cutWrong();
    EXPECT_EQ(chances(), "0");
    EXPECT_EQ(laser().ending(), LaserHack::Ending::None) << "two mistakes are forgiven";
    // This is the fourth cut, one right and three wrong. One wire is still whole, so the failure
    // comes from the mistakes and not from running out of wires.
    cutWrong();
    EXPECT_EQ(laser().ending(), LaserHack::Ending::Failure) << "the third fails";
    EXPECT_TRUE(lock().results().empty()) << "not before the blink";
}

struct EndCase {
    const char* what;
    int wrongFirst;  // wrong cuts before the right ones
    bool lastWrong;  // the last wire is cut as soon as it is the only one, before its lights reach it
    std::vector<bool> results;
};

TEST_F(LaserHackTest, TheLockEndsWithABlinkAndOneResult)
{
    // The fifth cut opens the lock even when it is wrong, provided a chance is left; a third
    // mistake ends it sooner.
    const EndCase cases[] = {
        {"five right cuts", 0, false, {true}},
        {"a right fifth cut after a wrong one", 1, false, {true}},
        {"the last wire cut wrongly with a chance left", 0, true, {true}},
        {"three wrong cuts", 3, false, {false}},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        for (int i = 0; i < c.wrongFirst; ++i) cutWrong();
        if (c.wrongFirst < 3) {
            // Brings the cuts to five in total: one wrong cut first leaves 5 - 1 - 0 = 4 right
            // ones, and a wrong last cut leaves 5 - 0 - 1 = 4.
            const int rightCuts = 5 - c.wrongFirst - (c.lastWrong ? 1 : 0);
            for (int i = 0; i < rightCuts; ++i) cutWhenBothLit();
            if (c.lastWrong) {
                int last = -1;
                for (int w = 0; w < 5; ++w)
                    if (!cut(w)) last = w;
                ASSERT_GE(last, 0);
                // With the lower light elsewhere this cut cannot count as right, so the chances
                // must drop from 2 to 1.
                ASSERT_FALSE(lowerLit(last));
                press(last);
                EXPECT_EQ(chances(), "1");
            }
        }
        const double ended = Time::timeAsDouble();
        const LaserHack::Ending expected = c.results.front() ? LaserHack::Ending::Success : LaserHack::Ending::Failure;
        EXPECT_EQ(laser().ending(), expected);
        lock().soundsHeard();
        // Just short of three times 2 s, yet long enough for the third blink's sound to have
        // started.
        lock().seconds(5.9f);
        EXPECT_TRUE(lock().results().empty()) << "three blinks of two seconds first";
        const std::vector<std::string> sounds = lock().soundsHeard();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), c.results.front() ? "access_granted" : "intruder_alarm"), 3);
        lock().world().stepUntil([&] { return !lock().results().empty(); }, 30);
        EXPECT_NEAR(Time::timeAsDouble() - ended, 6.0, 0.1);
        EXPECT_EQ(lock().results(), c.results);
        EXPECT_FALSE(lock().panel().activeSelf());
        lock().seconds(3.0f);
        EXPECT_EQ(lock().results(), c.results) << "published once";
    }
}

TEST_F(LaserHackTest, TheFailureBlinkIsRed)
{
    open();
    for (int i = 0; i < 3; ++i) cutWrong();
    // 1.1 s falls in the lit part of the first blink, and one second later in a dark part of the
    // second. The lights come on at the three cut wires too.
    lock().seconds(1.1f);
    for (int w = 0; w < 5; ++w) {
        EXPECT_TRUE(upperLit(w) && lowerLit(w)) << w;
        EXPECT_EQ(laser().AboveLight[static_cast<std::size_t>(w)]->getComponent<Image>()->color, Color(1, 0, 0, 1));
    }
    lock().seconds(1.0f);
    for (int w = 0; w < 5; ++w) EXPECT_FALSE(upperLit(w) || lowerLit(w)) << w;
}

TEST_F(LaserHackTest, ACutWireAndAWireThatIsNotThereAreLeftAlone)
{
    open();
    press(0);
    press(0);
    // No button leads to these numbers, so WireCut is called directly with the values just outside
    // 0 to 4.
    laser().WireCut(-1);
    laser().WireCut(5);
    EXPECT_EQ(laser().WireCount, 1);
    EXPECT_EQ(chances(), "2");
    EXPECT_EQ(lock().text("Laser Warning"), "");
}

TEST_F(LaserHackTest, TheLightsSkipCutWires)
{
    open({.fileStore = false, .seed = 7});
    press(0);
    cutWrong();
    // 720 frames of 1/60 s make 12 s. The lower light must be off cut wires from the first frame;
    // the upper one may still rest on a freshly cut wire through frame 60, about a second, until
    // it moves on.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        lock().seconds(1.0f / 60.0f);
        for (int w = 0; w < 5; ++w) {
            if (!cut(w)) continue;
            ASSERT_FALSE(lowerLit(w)) << "lower light on cut wire " << w << " at frame " << frame;
            ASSERT_FALSE(upperLit(w) && frame > 60) << "upper light on cut wire " << w << " at frame " << frame;
        }
    }
}

TEST_F(LaserHackTest, OnceTheLockIsOpeningCutsAndPaymentsAreIgnored)
{
    open();
    // Enough for two payments, so a second charge would show as 0 instead of being refused for
    // lack of cash.
    PlayerPrefs::SetInt(keys::Cash, 1000);
    lock().tap("Laser Pay");
    EXPECT_EQ(laser().ending(), LaserHack::Ending::Success);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Cash), 500);
    lock().tap("Laser Pay");
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Cash), 500) << "one payment";
    press(2);
    EXPECT_FALSE(cut(2));
    lock().seconds(6.1f);
    EXPECT_EQ(lock().results(), std::vector<bool>{true});
}

TEST_F(LaserHackTest, PayingDuringTheFailureBlinkTurnsItIntoTheSuccessBlink)
{
    open();
    PlayerPrefs::SetInt(keys::Cash, 500);
    for (int i = 0; i < 3; ++i) cutWrong();
    // darkWire needs a wire with its lights off, so this moment has to fall in a dark part of the
    // blink as well as after the first one.
    lock().seconds(2.5f);  // one red blink shown
    const int stillIntact = darkWire();
    press(stillIntact);
    EXPECT_FALSE(cut(stillIntact)) << "no cuts once the failure runs";
    lock().tap("Laser Pay");
    EXPECT_EQ(laser().ending(), LaserHack::Ending::Success);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Cash), 0);
    // One red blink counts, so two of 2 s remain from the payment: nothing after 3.8 s, the result
    // by 4.1 s. Three fresh blinks would take 6 s.
    lock().seconds(3.8f);
    EXPECT_TRUE(lock().results().empty());
    lock().seconds(0.3f);
    EXPECT_EQ(lock().results(), std::vector<bool>{true}) << "the red blink counts toward the three";
}

TEST_F(LaserHackTest, WithoutCashOrAVideoTheSkipsChangeNothing)
{
    open();
    PlayerPrefs::SetInt(keys::Cash, 499);
    lock().tap("Laser Pay");
    EXPECT_EQ(lock().text("Laser Message"), "NOT ENOUGH COINS!");
    lock().tap("Laser Video");
    EXPECT_EQ(laser().ending(), LaserHack::Ending::None);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Cash), 499);
    // Longer than the 6 s an ending takes, so one started by either skip would have published by
    // now.
    lock().seconds(7.0f);
    EXPECT_TRUE(lock().results().empty());
}

TEST_F(LaserHackTest, EveryCutSnips)
{
    open();
    press(0);
    cutWrong();
    // The constructor dropped the sounds of opening, so this list covers the two cuts, one right
    // and one wrong, with a snip for each.
    const std::vector<std::string> heard = lock().soundsHeard();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "wire_snip"), 2);
}

}  // namespace

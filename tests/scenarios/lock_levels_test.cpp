// The levels whose second wave waits behind a lock, played through the real
// Gameplay scene: once the first wave is down the lock's panel comes up on the
// player at the firing point; solving it through its buttons lets the wave
// behind the door out and the level is won on the last kill; losing it ends
// the mission as that lock's rules say.
#include "gameplay_scenario.h"

#include "controls/code_panel.h"
#include "controls/computer_hack.h"
#include "controls/laser_hack.h"
#include "controls/lock_panel_trigger.h"
#include "mission/ui_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/runtime/run_report.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class LockLevel {
public:
    explicit LockLevel(const char* place) : game_(GameplayScenario::levelNumberOf(place))
    {
        const Transform& root = game_.level().transform();
        if (const Transform* lock = root.find("Door Lock")) lock_ = &lock->gameObject();
        if (const Transform* wave = root.find("Behind The Door")) behindTheDoor_ = &wave->gameObject();
    }

    GameplayScenario& game() { return game_; }
    bool wired() const
    {
        return lock_ && behindTheDoor_ && trigger() && trigger()->panel.get() && trigger()->door.get();
    }
    LockPanelTrigger* trigger() const { return lock_->getComponent<LockPanelTrigger>(); }
    GameObject& panel() const { return *trigger()->panel.get(); }
    bool panelOpen() const { return panel().activeInHierarchy(); }
    // The wave behind the door is out and the shut door has swung away.
    bool doorOpen() const { return behindTheDoor_->activeSelf() && !trigger()->door->activeSelf(); }
    bool doorShut() const { return !behindTheDoor_->activeSelf() && trigger()->door->activeInHierarchy(); }
    UIController& hud() const { return *findObjectsOfType<UIController>().front(); }
    bool hudShown() const { return hud().hudParent->activeSelf(); }
    bool gameOverShown() const { return hud().gameOverParent->activeInHierarchy(); }

    // Clears the first wave through the scope; the panel takes a frame or two to come up.
    int clearFirstWave()
    {
        game_.startMission();
        game_.selectWeapon(3);
        game_.input().zoomHold = true;
        const int kills = game_.shootSoldiers("Head", 90.0f);
        game_.input().zoomHold = false;
        game_.world().stepSeconds(0.5f);
        return kills;
    }

    void tap(const std::string& widget)
    {
        game_.press(widget);
        game_.world().step(3);
    }
    std::string text(const std::string& name) const
    {
        const Transform* t = panel().transform().findDescendant(name);
        const Text* text = t ? t->gameObject().getComponentInChildren<Text>(true) : nullptr;
        return text ? text->text : std::string();
    }
    // Steps frames until done() or the seconds run out.
    bool waitFor(const std::function<bool()>& done, float seconds)
    {
        return game_.world().stepUntil(done, static_cast<int>(seconds * 60.0f));
    }

private:
    GameplayScenario game_;
    GameObject* lock_ = nullptr;
    GameObject* behindTheDoor_ = nullptr;
};

// How a lock is worked through its panel's buttons.
using Hands = std::function<void(LockLevel&)>;

void typeCode(LockLevel& l, const std::string& code)
{
    for (char digit : code) l.tap(std::string("Keypad ") + digit);
    l.tap("Keypad Enter");
    l.game().world().stepSeconds(1.6f);  // the check, then the next try
}

void keyTheCode(LockLevel& l) { typeCode(l, l.panel().getComponent<CodePanel>()->mainCode); }

void keyThreeWrongCodes(LockLevel& l)
{
    const std::string code = l.panel().getComponent<CodePanel>()->mainCode;
    for (const char* wrong : {"0000", "1111", "2222"})
        if (code != wrong) typeCode(l, wrong);
    // The right code may have been one of them: the last try is a wrong one whatever it is.
    if (code == "0000" || code == "1111" || code == "2222") typeCode(l, "9999");
}

void stopEachColumnOnItsTarget(LockLevel& l)
{
    // The first-time tip stands over the columns until it is read.
    const Transform* tip = l.panel().transform().findDescendant("Tip Got It");
    if (tip && tip->gameObject().activeInHierarchy()) l.tap("Tip Got It");
    for (int c = 1; c <= ComputerHack::kColumns; ++c) {
        const std::string column = std::to_string(c);
        // Wait for the row to change to the target, so the tap lands well inside its half second.
        std::string before = l.text("Column " + column + " Row 2");
        ASSERT_TRUE(l.waitFor(
            [&] {
                const std::string now = l.text("Column " + column + " Row 2");
                const bool arrived = now != before && now == l.text("Target " + column);
                before = now;
                return arrived;
            },
            10.0f));
        l.tap("Hack Column " + column);
    }
}

void cutWhenBothLightsMeet(LockLevel& l)
{
    LaserHack& laser = *l.panel().getComponent<LaserHack>();
    for (int cut = 0; cut < 5 && l.panelOpen(); ++cut) {
        // The moment both lights come onto one wire; the last wire left has both for good.
        bool metBefore = true;
        ASSERT_TRUE(l.waitFor(
            [&] {
                const bool met =
                    laser.AL_Num == laser.BL_Num && !laser.WireChk[static_cast<std::size_t>(laser.AL_Num)];
                const bool fresh = met && (!metBefore || cut == 4);
                metBefore = met;
                return fresh;
            },
            60.0f));
        l.tap("Wire " + std::to_string(laser.AL_Num + 1));
    }
}

void cutThreeDarkWires(LockLevel& l)
{
    LaserHack& laser = *l.panel().getComponent<LaserHack>();
    for (int cut = 0; cut < 3; ++cut) {
        int wire = -1;
        for (int k = 0; k < 5 && wire < 0; ++k)
            if (!laser.WireChk[static_cast<std::size_t>(k)] && k != laser.AL_Num && k != laser.BL_Num) wire = k;
        ASSERT_GE(wire, 0);
        l.tap("Wire " + std::to_string(wire + 1));
    }
}

void leaveItUntilTheClockRunsOut(LockLevel& l)
{
    const LevelController& level = l.game().level();
    ASSERT_TRUE(l.waitFor([&] { return !level.isLevelTimer; }, level.levelTimer + 5.0f));
}

struct LockCase {
    const char* place;
    int firstWave, behindTheDoor;
    Hands solve;
};

class SolvedLock : public ::testing::TestWithParam<LockCase> {};

TEST_P(SolvedLock, LetsTheWaveBehindTheDoorOutAndTheLastKillWins)
{
    const LockCase& c = GetParam();
    LockLevel l(c.place);
    ASSERT_TRUE(l.wired()) << c.place << " has a lock, its panel and a wave behind the door";
    EXPECT_FALSE(l.panelOpen());
    EXPECT_EQ(l.clearFirstWave(), c.firstWave);
    ASSERT_TRUE(l.panelOpen()) << "the first wave is down: the lock comes up where the player stands";
    EXPECT_TRUE(l.doorShut());
    EXPECT_FALSE(l.hudShown()) << "the panel takes the HUD's place";
    c.solve(l);
    ASSERT_TRUE(l.waitFor([&] { return !l.panelOpen(); }, 8.0f)) << "the solved panel closes";
    EXPECT_TRUE(l.trigger()->resolved);
    EXPECT_TRUE(l.doorOpen());
    EXPECT_TRUE(l.hudShown());
    EXPECT_EQ(l.game().world().log().count("Call BAck Outer"), 1) << "one result reaches the level";
    l.game().world().stepSeconds(1.0f);

    l.game().input().zoomHold = true;
    l.game().shootSoldiers("Head", 120.0f);
    l.game().world().stepSeconds(2.0f);
    EXPECT_EQ(l.game().level().killedEnemies, c.firstWave + c.behindTheDoor);
    EXPECT_EQ(RunReport::endResult(), "complete");
}

INSTANTIATE_TEST_SUITE_P(LockLevels, SolvedLock,
                         ::testing::Values(LockCase{"Bunker door", 4, 4, keyTheCode},
                                           LockCase{"Server room", 4, 4, stopEachColumnOnItsTarget},
                                           LockCase{"Vault", 3, 3, cutWhenBothLightsMeet}),
                         [](const auto& p) {
                             std::string name;
                             for (const char* ch = p.param.place; *ch; ++ch)
                                 if (std::isalnum(static_cast<unsigned char>(*ch))) name += *ch;
                             return name;
                         });

struct LostLockCase {
    const char* what;
    const char* place;
    Hands lose;
};

class LostLock : public ::testing::TestWithParam<LostLockCase> {};

// The keypad's alarm and the laser's third wrong cut fail the mission at once; the computer cannot be
// lost, only left unsolved until the countdown runs out with its panel still up.
TEST_P(LostLock, EndsTheMissionAsGameOverWithTheDoorShut)
{
    const LostLockCase& c = GetParam();
    LockLevel l(c.place);
    ASSERT_TRUE(l.wired());
    l.clearFirstWave();
    ASSERT_TRUE(l.panelOpen());
    c.lose(l);
    l.waitFor([&] { return l.game().ended(); }, 10.0f);
    EXPECT_EQ(RunReport::endResult(), "gameover");
    EXPECT_TRUE(l.doorShut());
    EXPECT_TRUE(l.waitFor([&] { return l.gameOverShown(); }, 8.0f)) << "the game-over screen";
    EXPECT_FALSE(l.panelOpen()) << "the panel does not cover the game-over screen";
    Time::setTimeScale(1.0f);
}

INSTANTIATE_TEST_SUITE_P(LockLevels, LostLock,
                         ::testing::Values(LostLockCase{"KeypadAlarm", "Bunker door", keyThreeWrongCodes},
                                           LostLockCase{"ComputerLeftToTheClock", "Server room",
                                                        leaveItUntilTheClockRunsOut},
                                           LostLockCase{"ThreeWrongWires", "Vault", cutThreeDarkWires}),
                         [](const auto& p) { return std::string(p.param.what); });

}  // namespace

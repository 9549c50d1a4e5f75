// Leaving the game in the middle of a mission (the window loses focus or is
// minimised, the phone goes to the background) pauses it: the pause menu is
// up, the countdown stops, the soldiers stop shooting, and the store is on
// disk in case the system ends the process. The window layer reports these as
// the engine's AppEvent; here they are injected as it would.
#include "touch_mission.h"

#include "mission/ui_controller.h"
#include "platform/core/app_event.h"
#include "platform/core/time.h"
#include "platform/input/input_service.h"
#include "platform/store/player_prefs.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::uintmax_t walBytes(const TestWorld& w)
{
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(w.dataDir() / "progress.db-wal", ec);
    return ec ? 0 : size;
}

struct LeaveCase {
    const char* name;
    AppEvent event;
    bool now;  // reported before the call returns (the phone may give no more time)
};

class LeavingTheGame : public ::testing::TestWithParam<LeaveCase> {};

}  // namespace

TEST_P(LeavingTheGame, PausesTheMissionAndWritesTheStoreToDisk)
{
    const LeaveCase c = GetParam();
    TouchMission m(1);
    m.startMission();
    m.world().stepSeconds(2.0f);  // the guards take their posts
    m.aimAt(m.eye().position() + Vec3(0, 50, 10));
    m.play("[{" + at(1) + R"(, "press": "Fire", "hold": 1.0}])");  // a shot into the sky alerts them
    const float full = m.gc().playerHP;
    ASSERT_TRUE(m.world().stepUntil([&] { return m.gc().playerHP < full; }, 60 * 20)) << "the guards shoot back";

    PlayerPrefs::SetInt("Grenades", 4);
    ASSERT_GT(walBytes(m.world()), 0u) << "the write sits in the journal";
    if (c.now) m.inputService().appEventNow(c.event);
    else m.inputService().queueAppEvent(c.event);
    m.world().step();

    UIController& hud = *findObjectOfType<UIController>();
    EXPECT_TRUE(hud.pauseMenuParent->activeSelf()) << "the pause menu shows";
    EXPECT_FALSE(hud.hudParent->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(walBytes(m.world()), 0u) << "the store was written through to its file";

    const float health = m.gc().playerHP, timer = m.level().levelTimer;
    m.world().step(300);
    EXPECT_EQ(m.gc().playerHP, health) << "nobody shoots while the game is away";
    EXPECT_EQ(m.level().levelTimer, timer) << "the countdown waits";

    // Coming back leaves the pause menu up until the player resumes.
    m.inputService().queueAppEvent(AppEvent::FocusGained);
    m.world().step(3);
    EXPECT_TRUE(hud.pauseMenuParent->activeSelf());
    m.play("[{" + at(1) + R"(, "press": "Resume"}])");
    m.world().step(3);
    EXPECT_FALSE(hud.pauseMenuParent->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(hud.hudParent->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingTheGame,
                         ::testing::Values(LeaveCase{"FocusLost", AppEvent::FocusLost, false},
                                           LeaveCase{"Minimized", AppEvent::Minimized, false},
                                           LeaveCase{"WillEnterBackground", AppEvent::WillEnterBackground, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(LeavingTheGame, DuringTheBriefingOrAfterTheEndNothingPauses)
{
    TouchMission m(1);
    UIController& hud = *findObjectOfType<UIController>();
    m.inputService().queueAppEvent(AppEvent::Minimized);
    m.world().step();
    EXPECT_FALSE(hud.pauseMenuParent->activeSelf()) << "the briefing is no mission yet";
    EXPECT_EQ(Time::timeScale(), 1.0f);
    m.inputService().queueAppEvent(AppEvent::Restored);
    m.world().step();

    m.startMission();
    m.gc().setMissionCompleted();
    m.world().step();
    m.inputService().queueAppEvent(AppEvent::FocusLost);
    m.world().step();
    EXPECT_FALSE(hud.pauseMenuParent->activeSelf()) << "no pause menu over the result screen";
    EXPECT_EQ(Time::timeScale(), 1.0f) << "the reward counts up";
}

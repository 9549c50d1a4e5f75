// The first missions of the campaign, played through the real Gameplay scene:
// they can be won by shooting, lost to the soldiers' fire, and lost to the clock.
#include "gameplay_scenario.h"

#include "mission/progress_store.h"
#include "mission/ui_controller.h"
#include "platform/ui/text.h"
#include "platform/store/player_prefs.h"
#include "platform/runtime/run_report.h"

#include <gtest/gtest.h>

namespace {

MissionFigures report() { return RunReport::figures().value_or(MissionFigures{}); }

TEST(FirstMissions, Level1_ShootingTheFiveGuardsCompletesTheMission)
{
    GameplayScenario s(1);
    ASSERT_EQ(s.liveSoldiers().size(), 5u);
    s.startMission();
    s.selectWeapon(3);            // the sniper,
    s.input().zoomHold = true;    // through the scope
    const int kills = s.shootSoldiers("Head", 90.0f);
    s.world().stepSeconds(2.0f);
    EXPECT_EQ(kills, 5);
    EXPECT_EQ(RunReport::endResult(), "complete");
    const auto r = report();
    EXPECT_EQ(r.result, "complete");
    EXPECT_EQ(r.kills, 5);
    EXPECT_EQ(r.headShots, 5);
    EXPECT_GT(r.health, 0.0f);
    // The result screen counts the reward up and pays it into the store once.
    const int health = static_cast<int>(s.gc().playerHP * 0.5f);
    s.world().stepSeconds(20.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("Dollars"), 5 * 100 + 5 * 50 + health);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelsCleared"), 1);
}

TEST(FirstMissions, Level2_HeadShotsThroughTheScopeWinTheRooftops)
{
    GameplayScenario s(2);
    s.startMission();
    s.input().zoomHold = true;  // the level hands out the sniper
    EXPECT_EQ(s.shootSoldiers("Head", 120.0f), 6);
    s.world().stepSeconds(2.0f);
    EXPECT_EQ(RunReport::endResult(), "complete");
    // The last kill is the bullet camera's: its slow bullet names the part it struck.
    EXPECT_GE(report().headShots, 5);
}

TEST(FirstMissions, Level2_BodyShotsMeetTheQuotaButTheHeadShotTaskFailsTheMission)
{
    GameplayScenario s(2);
    s.startMission();
    s.input().zoomHold = true;
    s.shootSoldiers("Body", 120.0f);
    s.world().stepSeconds(2.0f);
    EXPECT_EQ(RunReport::endResult(), "gameover") << "six kills, no head shots: the head-shot task is open";
}

TEST(FirstMissions, Level3_WavesArriveAtThreeAndSixKills)
{
    GameplayScenario s(3);
    s.startMission();
    s.selectWeapon(3);
    s.input().zoomHold = true;
    GameObject* wave1 = nullptr;
    GameObject* wave2 = nullptr;
    for (GameObject* o : Engine::get().objects()) {
        if (o->name == "Wave 1") wave1 = o;
        if (o->name == "Wave 2") wave2 = o;
    }
    ASSERT_TRUE(wave1 && wave2);
    EXPECT_FALSE(wave1->activeSelf());
    s.shootSoldiers("Head", 60.0f);  // the three sentries, then whoever arrives
    EXPECT_TRUE(wave1->activeSelf());
    s.world().stepSeconds(3.0f);
    s.shootSoldiers("Head", 120.0f);
    s.world().stepSeconds(2.0f);
    EXPECT_TRUE(wave2->activeSelf());
    EXPECT_EQ(s.level().killedEnemies, 8);
    EXPECT_EQ(RunReport::endResult(), "complete");
}

TEST(FirstMissions, AlertedSoldiersFireBackAndCanKillThePlayer)
{
    GameplayScenario s(1);
    s.startMission();
    s.gc().playerHP = 25.0f;  // a wounded agent, so the guards finish the job well inside the countdown
    s.world().stepSeconds(2.0f);  // the guards take their posts a second after the level starts
    // One shot into the sky alerts every guard.
    s.aimAt(s.eye().position() + Vec3(0, 50, 10));
    s.input().fireHold = true;
    s.world().stepSeconds(1.0f);  // the gun comes up, then fires
    s.input().fireHold = false;
    const float before = s.gc().playerHP;
    ASSERT_TRUE(s.world().stepUntil([&] { return s.ended(); }, 60 * 110));
    EXPECT_LT(s.gc().playerHP, before);
    EXPECT_EQ(RunReport::endResult(), "gameover");
    EXPECT_FLOAT_EQ(s.gc().playerHP, 0.0f);
}

TEST(FirstMissions, CountdownRunningOutEndsInGameOverWithoutTheDeadBodyView)
{
    GameplayScenario s(1);
    s.level().levelTimer = 3.0f;
    s.startMission();
    GameObject* deadBody = GameObject::find("GameController")->getComponent<GameController>()->thirdPersonPlayerDead.get();
    ASSERT_TRUE(deadBody);
    bool shown = false;
    for (int i = 0; i < 60 * 12; ++i) {
        s.world().step();
        shown |= deadBody->activeSelf();
    }
    EXPECT_EQ(RunReport::endResult(), "gameover");
    EXPECT_FALSE(shown);
    EXPECT_GT(s.gc().playerHP, 0.0f);
}

}  // namespace


TEST(FirstMissions, TheAmmunitionShowsTheGunInHandWhenTheMissionStarts)
{
    GameplayScenario s(1);
    s.world().stepSeconds(5.0f);  // the briefing is read
    s.startMission();
    const UIController* hud = findObjectOfType<UIController>();
    ASSERT_TRUE(hud && hud->ammoText);
    EXPECT_EQ(hud->ammoText->text, "7/7") << "the pistol's magazine, not the template's placeholder";
}

// The player reads the real Gameplay HUD as it is drawn: which screen is up,
// the task panel's counts, the bullets in the gun and the health.
#include "test_world.h"

#include "autoplay/hud_reader.h"
#include "characters/terrorist_controller.h"
#include "mission/damage_args.h"
#include "mission/game_controller.h"
#include "mission/progress_store.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/runtime/run_report.h"

#include <gtest/gtest.h>

namespace {

TEST(HudReader, TheRooftopsBriefingThenTheTaskPanelAmmoAndHealth)
{
    TestWorld w;
    Globals::reset();
    RunReport::reset();
    Globals::currentLevelNumber = 2;
    ASSERT_TRUE(w.engine().scenes().loadSceneNow("Gameplay"));
    HudReader hud;
    EXPECT_TRUE(w.stepUntil([&] {
        hud.read(Time::timeAsDouble());
        return hud.briefing();
    }, 60 * 10)) << "the briefing comes up with its start button";
    EXPECT_FALSE(hud.playing());

    GameController::Instance->startMissionOnClick();
    w.stepSeconds(0.5f);
    hud.read(Time::timeAsDouble());
    EXPECT_FALSE(hud.briefing());
    EXPECT_TRUE(hud.playing());
    EXPECT_FALSE(hud.over());
    EXPECT_TRUE(hud.enemies.open());
    EXPECT_EQ(hud.enemies.total, 6);
    EXPECT_TRUE(hud.headShots.open());
    EXPECT_EQ(hud.headShots.done, 0);
    EXPECT_EQ(hud.headShots.total, 2);
    EXPECT_FALSE(hud.grenadeKills.shown);
    EXPECT_EQ(hud.bullets, 5) << "the sniper rifle's magazine";
    EXPECT_EQ(hud.magazine, 5);
    EXPECT_EQ(hud.health, 100);
    EXPECT_TRUE(hud.zoomButton);

    // One guard killed with a head shot: both rows count it.
    TerroristController* guard = findObjectsOfType<TerroristController>().front();
    DamageArgs head;
    head.damage = 500.0f;
    head.isPlayer = true;
    head.isHead = true;
    guard->damageHit(head);
    w.stepSeconds(0.5f);
    hud.read(Time::timeAsDouble());
    EXPECT_EQ(hud.enemies.done, 1);
    EXPECT_EQ(hud.headShots.done, 1);
    Globals::reset();
    RunReport::reset();
}

}  // namespace

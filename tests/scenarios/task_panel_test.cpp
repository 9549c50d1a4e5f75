// The live task panel in the real Gameplay scene as a mission is played.
#include "gameplay_scenario.h"

#include "mission/level_task_ui_handler.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

namespace {

TEST(TaskPanel, Level6sSniperRowStopsAtItsTargetWhenMoreSniperKillsFollow)
{
    GameplayScenario s(6);  // five guards, three of them with the sniper rifle
    s.startMission();
    s.selectWeapon(3);
    s.input().zoomHold = true;
    const LevelTaskUIHandler& panel = *findObjectOfType<LevelTaskUIHandler>();
    ASSERT_TRUE(panel.specialGunKillCountText);
    const Text& sniper = *panel.specialGunKillCountText;

    EXPECT_EQ(s.shootSoldiers("Head", 60.0f, 2), 2);
    EXPECT_EQ(sniper.text, "2/3");
    ASSERT_TRUE(panel.specialGunNameText);
    EXPECT_EQ(panel.specialGunNameText->text, "SNIPER KILLS") << "in capitals like the panel's other rows";
    EXPECT_EQ(s.shootSoldiers("Head", 60.0f, 2), 2);
    EXPECT_EQ(s.level().specialGunKilled, 4) << "the level counts every sniper kill";
    EXPECT_EQ(sniper.text, "3/3") << "the row shows the task done, not more than was asked";
    EXPECT_EQ(panel.totalEnemiesText->text, "4/5");
}

}  // namespace

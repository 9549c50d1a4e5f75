// The Gameplay scene's HOLD TO PLANT button drives the scene's hold-to-plant
// controller: holding it runs the bar, letting go early stops it.
#include "gameplay_scenario.h"

#include "controls/plant_bomb.h"

#include <gtest/gtest.h>

namespace {

TEST(HoldToPlantButton, HoldingRunsTheBarAndLettingGoEarlyStopsIt)
{
    GameplayScenario s(1);
    s.startMission();
    PlantBomb& planter = *GameObject::find("Bomb Hands")->getComponent<PlantBomb>();
    // What a "BombPlant" spot does when the player walks into it.
    s.gc().ShowNewBombButton(true, nullptr);
    s.world().step();
    s.press("HoldToPlant", 2.0f);
    s.world().stepSeconds(1.5f);
    EXPECT_TRUE(planter.isPlant);
    EXPECT_NEAR(planter.currentTime, 1.5f, 0.1f);
    GameObject* bar = GameObject::find("BombProgress");  // found only while shown
    ASSERT_TRUE(bar);
    s.world().stepSeconds(1.0f);
    EXPECT_FALSE(planter.isPlant);
    EXPECT_FALSE(bar->activeInHierarchy());
}

}  // namespace

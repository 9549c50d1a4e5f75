// A picture of the Bridge's hold to plant in first person: the hands holding
// the charge up at the lower middle of the view, a finger on its keypad.
// Through offscreen GL, into <build>/render_out; skipped without GL.
#include "controls/plant_bomb.h"
#include "mission/game_controller.h"
#include "mission/progress_store.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/runtime/run_report.h"

#include "gameplay_scenario.h"
#include "offscreen_shots.h"

#include <gtest/gtest.h>

namespace {

TEST(PlantHandsScreenshot, HandsHoldTheBombUpWhilePlanting)
{
    OffscreenShots shots(1280, 720, "");
    if (!shots.available()) GTEST_SKIP() << "no offscreen GL context";
    ASSERT_TRUE(GameplayScenario::loadForShots(shots, GameplayScenario::levelNumberOf("Bridge")));
    GameController& gc = *GameController::Instance.get();
    gc.startMissionOnClick();
    shots.seconds(1.0f);
    GameObject* spot = GameObject::find("Bomb Spot North Pier");
    ASSERT_TRUE(spot);
    gc.mainPlayer->setPosition(spot->transform().position());
    shots.step(2);
    PlantBomb& planter = *GameObject::find("Bomb Hands")->getComponent<PlantBomb>();
    planter.StartBombPlanting(true, spot);
    shots.seconds(1.0f);
    EXPECT_TRUE(planter.animatedBombWitghHands->getComponent<Animator>()->IsInState("Planting"));
    EXPECT_TRUE(shots.save("bridge_plant_hands"));
    planter.StartBombPlanting(false, nullptr);
    RunReport::reset();
    Globals::reset();
}

}  // namespace

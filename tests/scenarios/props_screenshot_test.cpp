// A picture of a level's props at work, for a person to look at: the
// Warehouse fire's ceiling fans turning under the roof above the hostages. Through offscreen GL, into <build>/render_out (or
// $LONGSHOT_RENDER_OUT); skipped without GL.
#include "gameplay_scenario.h"

#include "mission/game_controller.h"
#include "mission/progress_store.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/runtime/run_report.h"

#include "offscreen_shots.h"

#include <gtest/gtest.h>

namespace {

TEST(PropsScreenshot, TheWarehouseFansTurningUnderTheRoof)
{
    const int number = GameplayScenario::levelNumberOf("Warehouse fire");
    ASSERT_GT(number, 0);
    OffscreenShots shots(1280, 720, "");
    if (!shots.available()) GTEST_SKIP() << "no offscreen GL context";
    ASSERT_TRUE(GameplayScenario::loadForShots(shots, number));
    GameController& gc = *GameController::Instance.get();
    gc.startMissionOnClick();
    const Transform* fan = gc.currentLevel->transform().find("Ceiling Fan 1");
    ASSERT_TRUE(fan);
    Transform& eye = GameObject::find("Main Camera")->transform();
    // Looking up past the hostages' posts, the two fans between the view and the roof.
    for (int frame = 0; frame < 30; ++frame) {
        eye.lookAt(fan->position() + Vec3(2.5f, -2.0f, 3.0f));
        shots.step(1);
    }
    EXPECT_TRUE(shots.save("level_warehouse_fans"));
    RunReport::reset();
    Globals::reset();
}

}  // namespace

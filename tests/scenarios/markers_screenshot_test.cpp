// A picture of a mission in play with the soldiers' markers: the health bars
// of two soldiers just hit, and the edge arrows towards the soldiers out of
// view once the player looks away from some of them. Through offscreen GL,
// into <build>/render_out (or $LONGSHOT_RENDER_OUT); skipped without GL.
#include "characters/terrorist_controller.h"
#include "mission/game_controller.h"
#include "mission/offscreen_arrows.h"
#include "mission/progress_store.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/runtime/run_report.h"

#include "gameplay_scenario.h"
#include "offscreen_shots.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(MarkersScreenshot, LevelInPlayWithHealthBarsAndEdgeArrows)
{
    OffscreenShots shots(1280, 720, "");
    if (!shots.available()) GTEST_SKIP() << "no offscreen GL context";
    ASSERT_TRUE(GameplayScenario::loadForShots(shots, 2));
    GameController& gc = *GameController::Instance.get();
    gc.startMissionOnClick();
    shots.seconds(1.5f);  // past the soldiers' set-up, whose bar update stays hidden

    std::vector<TerroristController*> soldiers;
    for (TerroristController* s : findObjectsOfType<TerroristController>())
        if (s->gameObject().activeInHierarchy()) soldiers.push_back(s);
    ASSERT_GE(soldiers.size(), 2u);
    // The nearest two take a wound each.
    const Vec3 eye = Camera::main()->transform().position();
    std::sort(soldiers.begin(), soldiers.end(), [&](const TerroristController* a, const TerroristController* b) {
        return glm::distance(a->transform().position(), eye) < glm::distance(b->transform().position(), eye);
    });
    for (int i = 0; i < 2; ++i) {
        DamageArgs hit;
        hit.damage = 35.0f + 25.0f * static_cast<float>(i);
        hit.isPlayer = true;
        soldiers[static_cast<std::size_t>(i)]->damageHit(hit);
    }
    // Look a little aside so some soldiers leave the view.
    if (Transform* rig = gc.mainPlayer.get()) rig->rotate(Vec3(0, 50, 0), true);
    shots.step(6);
    const OffscreenArrows* arrows = GameObject::find("Markers")->getComponent<OffscreenArrows>();
    EXPECT_GT(arrows->shown(), 0) << "some soldiers are out of view";
    EXPECT_TRUE(shots.save("gameplay_markers"));
    RunReport::reset();
    Globals::reset();
}

}  // namespace

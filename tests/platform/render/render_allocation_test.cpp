// Steady frames must not allocate: every buffer of the renderer keeps its
// capacity. Counted through the global operator new of this test program,
// so only C++ allocations show (the GL driver's own mallocs do not).
#include "offscreen_world.h"

#include "allocation_counter.h"

#include "platform/core/game_object.h"
#include "platform/render/renderer_2d.h"

#include <gtest/gtest.h>


namespace {

TEST(RenderAllocation, SteadyFramesAllocateNothing)
{
    OffscreenWorld w({320, 180, false});
    if (!w.available()) GTEST_SKIP() << "no GL context: " << w.reason();
    std::string scene = R"({"objects": [
      {"name": "Camera", "position": [0, 4, -12], "rotation": [12, 0, 0], "components": [{"type": "Camera"}]},
      {"name": "Sun", "rotation": [50, 20, 0], "components": [{"type": "DirectionalLight"}]},
      {"name": "Settings", "components": [{"type": "RenderSettings", "fog": true}]},
      {"name": "Smoke", "position": [0, 2, 0], "components": [{"type": "Billboard", "color": [0.5, 0.5, 0.5, 0.5]}]},
      {"name": "Flash", "position": [1, 2, 0], "components": [{"type": "Billboard", "additive": true}]})";
    const char* meshes[] = {"box", "sphere", "capsule", "cylinder", "plane", "quad"};
    // Varies mesh, texture and alpha so that the measured frames cover many combinations. For i =
    // 14 the result is a capsule at x = -1, z = 1, untextured, with alpha 0.5 because 14 divides
    // by 7.
    for (int i = 0; i < 60; ++i)
        scene += R"(, {"name": "Mover", "position": [)" + std::to_string(i % 10 - 5) + ", 0, " + std::to_string(i / 10) +
                 R"(], "components": [{"type": "MeshRenderer", "mesh": ")" + meshes[i % 6] +
                 R"(", "material": {"texture": ")" + (i % 2 ? "checker" : "none") + R"(", "color": [1, 1, 1, )" +
                 (i % 7 ? "1" : "0.5") + "]}}]}";
    scene += "]}";
    ASSERT_TRUE(w.loadSceneJson(scene));
    // The pointers are gathered before counting starts, since growing this vector allocates.
    std::vector<Transform*> movers;
    for (GameObject* o : w.engine().objects())
        if (o->name == "Mover") movers.push_back(&o->transform());
    w.renderer().scope.visible = true;
    // Brings a quad, a clip region and text into the measured frames, so 2D drawing is held to the
    // same rule.
    w.renderer().addOverlay(0, [](Renderer2D& r) {
        r.drawQuad({10, 10, 100, 20}, {1, 0, 0, 0.5f});
        r.pushClip({0, 0, 200, 100});
        r.drawText("7/30", 20, {10, 40, 100, 30}, Color::white());
        r.popClip();
    });
    // Calls render() directly instead of stepping the engine, which keeps the rest of the engine's
    // frame work out of the count.
    for (int i = 0; i < 3; ++i) w.renderer().render();  // buffers reach their size, texts are cached

    // From here to stop() the test's own code must not allocate either, or it would be counted
    // against the renderer.
    AllocationCounter allocations;
    for (int frame = 0; frame < 10; ++frame) {
        // Turning the movers from 0 to 90 degrees over the ten frames makes their transforms
        // change; a still scene could hide allocations made when they do.
        for (Transform* t : movers) t->setEulerAngles({0, static_cast<float>(frame) * 10.0f, 0});
        w.renderer().render();
    }
    // The expected count is exactly zero over all ten frames, so even one allocation in a single
    // frame fails.
    EXPECT_EQ(allocations.stop(), 0);
}

}  // namespace

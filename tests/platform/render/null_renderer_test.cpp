/*
 * Runs the engine through the test world without GL and checks that game code still gets a working
 * renderer object: frames are counted, overlays are accepted, and screenshot requests are turned
 * down.
 */
#include "platform/render/null_renderer.h"

#include "platform/render/render_service.h"
#include "test_world.h"

#include <gtest/gtest.h>

namespace {

TEST(NullRenderer, HeadlessRunsDrawNothingAndRefuseScreenshots)
{
    TestWorld w;
    auto* renderer = w.engine().service<Renderer>();
    ASSERT_NE(renderer, nullptr) << "game code always finds a renderer";
    EXPECT_NE(dynamic_cast<NullRenderer*>(renderer), nullptr);
    EXPECT_EQ(w.engine().service<RenderService>(), nullptr) << "no GL without LONGSHOT_OFFSCREEN";
    EXPECT_FALSE(renderer->drawsFrames());
    EXPECT_EQ(renderer->window(), nullptr);

    int overlayCalls = 0;
    const int id = renderer->addOverlay(0, [&](Renderer2D&) { ++overlayCalls; });
    // Three steps raise the frame count to 3 while the overlay callback stays uncalled.
    w.step(3);
    EXPECT_EQ(renderer->stats().frames, 3);
    EXPECT_EQ(overlayCalls, 0);
    renderer->removeOverlay(id);

    // A refusal shows in three ways: a false return, a log line naming the variable to set, and no
    // file left behind.
    EXPECT_FALSE(renderer->saveScreenshot((w.dataDir() / "shot.png").string()));
    EXPECT_TRUE(w.log().contains("LONGSHOT_OFFSCREEN=1"));
    EXPECT_FALSE(std::filesystem::exists(w.dataDir() / "shot.png"));
}

}  // namespace

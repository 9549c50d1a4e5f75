// The Demo scene: its data loads, and it renders to a picture worth looking at
// (<build>/render_out/Demo.png).
#include "offscreen_world.h"
#include "test_world.h"

#include "platform/core/game_object.h"
#include "platform/render/billboard.h"
#include "platform/render/mesh_renderer.h"

#include <gtest/gtest.h>
#include <set>

namespace {

TEST(DemoScene, LoadsHeadlessWithSoldiersBuiltFromTheTemplate)
{
    TestWorld w;
    ASSERT_TRUE(w.engine().scenes().loadSceneNow("Demo"));
    // The first letter is left out so that both "Error" and "error" are found.
    EXPECT_FALSE(w.log().contains("rror")) << "the scene logged an error";
    GameObject* soldier = GameObject::find("Soldier 1");
    ASSERT_NE(soldier, nullptr);
    std::vector<MeshRenderer*> parts;
    soldier->getComponentsInChildren<MeshRenderer>(parts);
    EXPECT_GE(parts.size(), 12u);
    // The two soldiers are told apart by the billboard: the first must have one among its children
    // and the second must not.
    EXPECT_NE(soldier->getComponentInChildren<Billboard>(), nullptr) << "the first soldier fires";
    EXPECT_EQ(GameObject::find("Soldier 2")->getComponentInChildren<Billboard>(), nullptr);
}

TEST(DemoScene, RendersOffscreenToAPicture)
{
    OffscreenWorld w({1280, 720, false});
    if (!w.available()) GTEST_SKIP() << "no GL context: " << w.reason();
    ASSERT_TRUE(w.engine().scenes().loadSceneNow("Demo"));
    w.step(2);
    const std::string path = OffscreenWorld::outputPath("Demo.png");
    // The picture is saved and then read back from the file, so the check covers what was written
    // to disk.
    ASSERT_TRUE(w.renderer().saveScreenshot(path));
    EXPECT_GT(w.renderer().stats().visibleMeshes, 30);

    PixelImage image;
    ASSERT_TRUE(ImageFile::readPng(path, image));
    std::set<std::uint32_t> colours;
    // Every eighth pixel in both directions is enough: 160 * 90 = 14400 samples at this size.
    for (int y = 0; y < image.height; y += 8)
        for (int x = 0; x < image.width; x += 8) {
            const std::uint8_t* p = image.pixel(x, y);
            // Keeps the top five bits of each channel and packs them into one number, so tiny
            // shade differences do not count as new colours.
            colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
        }
    EXPECT_GT(colours.size(), 200u) << "a flat picture: something did not draw";
}

}  // namespace

// Offscreen GL: the drawn picture against a reference image, and the parts of
// the picture each feature is responsible for. Skipped without a GL context.
#include "offscreen_world.h"

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/font_cache.h"
#include "platform/render/renderer_2d.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Three tests below draw this scene: the reference comparison, the screenshot and the flush test.
// It puts sky, fog, the textured materials, an emissive lamp, see-through glass and both an
// additive and an ordinary billboard in one view. Changing anything visible here makes the stored
// reference image out of date, so it has to be rewritten along with the scene.
const char* kTestScene = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "position": [0, 1.5, -6], "rotation": [10, 0, 0],
   "components": [{"type": "Camera", "fieldOfView": 60}]},
  {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "DirectionalLight", "color": [1, 0.95, 0.9], "intensity": 1}]},
  {"name": "Settings", "components": [{"type": "RenderSettings", "fog": true, "fogStart": 6, "fogEnd": 40,
      "fogColor": [0.7, 0.75, 0.8], "skyTopColor": [0.2, 0.4, 0.8], "skyHorizonColor": [0.7, 0.8, 0.9]}]},
  {"name": "Ground", "scale": [3, 1, 3], "components": [{"type": "MeshRenderer", "mesh": "plane",
      "material": {"color": "#809070", "texture": "checker", "textureScale": 1.5}}]},
  {"name": "Red box", "position": [-1.3, 0.5, 0], "rotation": [0, 30, 0], "components": [{"type": "MeshRenderer",
      "material": {"color": "#cc2020", "texture": "brick", "textureScale": 0.5}}]},
  {"name": "Ball", "position": [1.3, 0.6, 0.5], "scale": [1.2, 1.2, 1.2], "components": [{"type": "MeshRenderer", "mesh": "sphere",
      "material": {"color": "#3050d0", "texture": "stripes", "textureScale": 0.3}}]},
  {"name": "Post", "position": [0, 0.6, 3], "scale": [0.3, 0.6, 0.3], "components": [{"type": "MeshRenderer", "mesh": "capsule",
      "material": {"color": "#c0a060", "texture": "noise"}}]},
  {"name": "Lamp", "position": [0, 2.2, 3], "scale": [0.4, 0.4, 0.4], "components": [{"type": "MeshRenderer", "mesh": "sphere",
      "material": {"color": "#ffee88", "emissive": true}}]},
  {"name": "Glass", "position": [0, 0.8, -1.5], "scale": [1, 1.2, 0.1], "components": [{"type": "MeshRenderer",
      "material": {"color": [0.2, 1, 0.3, 0.4]}}]},
  {"name": "Flash", "position": [1.3, 1.7, -0.3], "components": [{"type": "Billboard", "color": [1, 0.7, 0.2, 1],
      "size": [0.9, 0.9], "additive": true}]},
  {"name": "Smoke", "position": [-1.3, 1.5, -0.5], "components": [{"type": "Billboard", "color": [0.3, 0.3, 0.3, 0.7], "size": [1, 1]}]}
]})";

// Several tests below use pixel positions worked out for this size, such as the clip height of 108
// and the text box ending at x = 180, so a new size means going through those numbers too.
constexpr int kWidth = 192, kHeight = 108;

// GTEST_SKIP returns from the function it stands in, so this has to be used directly in a test
// body; in a helper it would leave only the helper. It comes before the scene is loaded or drawn.
#define SKIP_WITHOUT_GL(world)                                                      \
    if (!(world).available()) GTEST_SKIP() << "no GL context: " << (world).reason()

// The pixel a world point lands on (image rows start at the top).
const std::uint8_t* pixelAt(const PixelImage& image, const Vec3& world)
{
    // Projects through Camera::main(), so a scene with a camera must be loaded first, and the
    // camera must not have moved since the image was taken.
    const Vec3 s = Camera::main()->worldToScreenPoint(world);
    const int x = std::clamp(static_cast<int>(s.x), 0, image.width - 1);
    // Screen y counts up from the bottom and image rows count down, hence the flip: in a 108-row
    // image s.y = 0.5 gives row 107 and s.y = 107.5 gives row 0. Clamping makes a point outside
    // the view read the nearest edge pixel instead of memory outside the image.
    const int y = std::clamp(image.height - 1 - static_cast<int>(s.y), 0, image.height - 1);
    return image.pixel(x, y);
}

// Sum of red, green and blue, from 0 for black to 765 for white; alpha is left out.
int brightness(const std::uint8_t* p) { return p[0] + p[1] + p[2]; }

struct Backend {
    // Becomes part of both the test name and the output file name, so it must be unique and hold
    // only letters, digits and underscores.
    const char* name;
    bool gles;
};

class ReferenceImage : public ::testing::TestWithParam<Backend> {};

TEST_P(ReferenceImage, TestSceneMatchesTheReferenceImage)
{
    OffscreenWorld w({kWidth, kHeight, GetParam().gles});
    SKIP_WITHOUT_GL(w);
    ASSERT_TRUE(w.loadSceneJson(kTestScene));
    w.step(2);
    const PixelImage frame = w.capture();
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    // Written before any comparison, so a failing run still leaves its picture to look at. Each
    // backend has its own file name and does not overwrite the other's.
    ImageFile::writePng(OffscreenWorld::outputPath(std::string("test_scene_") + GetParam().name + ".png"), frame);

    const std::string reference = OffscreenWorld::testsPath("platform/render/reference/test_scene.png");
    // Both backends are held to one reference, and only the desktop GL run may rewrite it. With
    // the variable set, the GLES run still compares, so it checks the picture that was just
    // written when it runs second.
    if (const char* update = std::getenv("LONGSHOT_UPDATE_REFERENCE"); update && *update == '1' && !GetParam().gles) {
        ASSERT_TRUE(ImageFile::writePng(reference, frame));
        // Ends the test here, since comparing the frame with a file just made from it would prove
        // nothing.
        GTEST_SKIP() << "reference image rewritten: " << reference;
    }
    PixelImage expected;
    ASSERT_TRUE(ImageFile::readPng(reference, expected)) << reference;
    // The frame has 192 * 108 = 20736 pixels, and integer division by 200 lets at most 103 of them
    // differ, about half a percent.
    const ImageDifference d = compareImages(frame, expected, 24);
    ASSERT_TRUE(d.sameSize);
    // Small driver differences (rounding at edges) are fine; a wrong pass changes thousands of pixels.
    EXPECT_LE(d.differingPixels, kWidth * kHeight / 200) << "mean difference " << d.meanDifference;
    EXPECT_LT(d.meanDifference, 1.5);
}

INSTANTIATE_TEST_SUITE_P(Backends, ReferenceImage, ::testing::Values(Backend{"gl33", false}, Backend{"gles30", true}),
                         [](const auto& p) { return std::string(p.param.name); });

class GlRender : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so each one starts with its own desktop GL world
    // and an empty scene. The world exists before the test body runs, which is why the body can
    // ask it whether GL is available.
    OffscreenWorld w{{kWidth, kHeight, false}};
};

TEST_F(GlRender, SkyFadesFromHorizonToTopColourAboveTheGround)
{
    SKIP_WITHOUT_GL(w);
    // A level camera: the top rows look about 30 degrees up, the middle row at the horizon.
    ASSERT_TRUE(w.loadSceneJson(R"({"objects": [
      {"name": "Camera", "position": [0, 1, 0], "components": [{"type": "Camera", "fieldOfView": 60,
          "backgroundColor": [1, 0, 0]}]},
      {"name": "Settings", "components": [{"type": "RenderSettings", "skyTopColor": [0, 0, 1], "skyHorizonColor": [1, 1, 1]}]},
      {"name": "Ground", "scale": [50, 1, 50], "components": [{"type": "MeshRenderer", "mesh": "plane",
          "material": {"color": "#30a030"}}]}
    ]})"));
    w.step();
    const PixelImage frame = w.capture();
    const std::uint8_t* top = frame.pixel(kWidth / 2, 0);
    // Row 52, two rows above the middle, to stay clear of the ground, whose far edge lies just
    // under the horizon.
    const std::uint8_t* horizon = frame.pixel(kWidth / 2, kHeight / 2 - 2);
    const std::uint8_t* ground = frame.pixel(kWidth / 2, kHeight - 1);
    // Both sky colours have full blue, so blue only shows that sky is there. Red falls from 255 at
    // the horizon to 0 at the top colour, and less than 110 means the blend is more than half way.
    EXPECT_GT(top[2], 200);
    EXPECT_LT(top[0], 110) << "the top of the view is mostly the top colour";
    EXPECT_GT(horizon[0], 200) << "the horizon is nearly white";
    EXPECT_GT(horizon[1], 200);
    EXPECT_GT(ground[1], ground[0] + 40) << "the ground is drawn over the sky";
    // Strong red without green can only be the camera's background here: the sky blend keeps red
    // and green equal, and the ground has little red.
    int red = 0;
    for (std::size_t i = 0; i < frame.rgba.size(); i += 4)
        if (frame.rgba[i] > 200 && frame.rgba[i + 1] < 50) ++red;
    EXPECT_EQ(red, 0) << "the background colour shows through the sky";
}

TEST_F(GlRender, LightShadesFacesAndEmissiveIgnoresIt)
{
    SKIP_WITHOUT_GL(w);
    // Light from above: the top of a box is lit, the side facing the camera only
    // by ambient. An emissive ball shows its own colour in any light.
    ASSERT_TRUE(w.loadSceneJson(R"({"objects": [
      {"name": "Camera", "position": [0, 3, -4], "rotation": [35, 0, 0], "components": [{"type": "Camera"}]},
      {"name": "Sun", "rotation": [90, 0, 0], "components": [{"type": "DirectionalLight", "intensity": 1}]},
      {"name": "Settings", "components": [{"type": "RenderSettings", "ambientColor": [0.2, 0.2, 0.2]}]},
      {"name": "Box", "position": [-1, 0, 0], "components": [{"type": "MeshRenderer", "material": {"color": "#ffffff"}}]},
      {"name": "Lamp", "position": [1, 0, 0], "components": [{"type": "MeshRenderer", "mesh": "sphere",
          "material": {"color": "#20c040", "emissive": true}}]}
    ]})"));
    w.step();
    const PixelImage frame = w.capture();
    // The first point is the middle of the box's top face, the second the middle of the face
    // towards the camera. The sun shines straight down, so the front gets only the 0.2 ambient:
    // about 51 per channel on white, 153 in all, which is under the limit of 200.
    const std::uint8_t* top = pixelAt(frame, {-1, 0.5f, 0});
    const std::uint8_t* front = pixelAt(frame, {-1, 0, -0.5f});
    EXPECT_GT(brightness(top), 600);
    EXPECT_LT(brightness(front), 200);
    const std::uint8_t* lamp = pixelAt(frame, {1, 0, -0.3f});
    // These are the channels of the material colour #20c040 unchanged; the margin of 3 only allows
    // for rounding.
    EXPECT_NEAR(lamp[0], 0x20, 3);
    EXPECT_NEAR(lamp[1], 0xc0, 3);
    EXPECT_NEAR(lamp[2], 0x40, 3);
}

TEST_F(GlRender, FogTurnsFarObjectsIntoTheFogColour)
{
    SKIP_WITHOUT_GL(w);
    // Full ambient and no sun leave the boxes in their plain colour, so any change of colour comes
    // from the fog. The far clip plane of 500 keeps the box at 150 from being cut away.
    ASSERT_TRUE(w.loadSceneJson(R"({"objects": [
      {"name": "Camera", "components": [{"type": "Camera", "farClipPlane": 500}]},
      {"name": "Settings", "components": [{"type": "RenderSettings", "fog": true, "fogStart": 10, "fogEnd": 100,
          "fogColor": [0.8, 0.2, 0.8], "ambientColor": [1, 1, 1]}]},
      {"name": "Near", "position": [-1, 0, 5], "components": [{"type": "MeshRenderer", "material": {"color": "#20ff20"}}]},
      {"name": "Far", "position": [30, 0, 150], "scale": [20, 20, 1], "components": [{"type": "MeshRenderer",
          "material": {"color": "#20ff20"}}]}
    ]})"));
    w.step();
    const PixelImage frame = w.capture();
    // The near face at 4.5 lies before fogStart and must stay green. The far face at 149.5 lies
    // beyond fogEnd and must be all fog: 0.8 * 255 = 204 and 0.2 * 255 = 51.
    const std::uint8_t* near = pixelAt(frame, {-1, 0, 4.5f});
    const std::uint8_t* far = pixelAt(frame, {30, 0, 149.5f});
    EXPECT_GT(near[1], 200);
    EXPECT_LT(near[0], 60);
    EXPECT_NEAR(far[0], 204, 4);
    EXPECT_NEAR(far[1], 51, 4);
    EXPECT_NEAR(far[2], 204, 4);
}

TEST_F(GlRender, ScopeCoversAllButACircleWithACrosshair)
{
    SKIP_WITHOUT_GL(w);
    ASSERT_TRUE(w.loadSceneJson(R"({"objects": [{"name": "Camera", "components": [{"type": "Camera",
        "backgroundColor": [1, 1, 1]}]}]})"));
    w.renderer().scope.visible = true;
    w.renderer().scope.radius = 0.4f;
    w.step();
    const PixelImage frame = w.capture();
    const int cx = kWidth / 2, cy = kHeight / 2;
    EXPECT_EQ(brightness(frame.pixel(2, 2)), 0) << "corner is covered";
    EXPECT_EQ(brightness(frame.pixel(cx + 30, cy)), 0) << "outside the circle";
    // This point is 14.1 pixels from the centre, and the one above is 30, so a radius of 0.4 must
    // come out between them. That fits 0.4 of half the height, 21.6 pixels, but not 0.4 of the
    // full height, 43.
    EXPECT_EQ(brightness(frame.pixel(cx + 10, cy + 10)), 765) << "inside the circle, off the crosshair";
    EXPECT_LT(brightness(frame.pixel(cx + 10, cy)), 100) << "horizontal hair";
    EXPECT_LT(brightness(frame.pixel(cx, cy - 12)), 100) << "vertical hair";

    // There is no step before the next capture, so capture() has to draw again with the scope's
    // current state. The corner is then the white background, 3 * 255 = 765.
    w.renderer().scope.visible = false;
    EXPECT_EQ(brightness(w.capture().pixel(2, 2)), 765);
}

TEST_F(GlRender, OverlaysDrawQuadsInsideTheirClipAndText)
{
    SKIP_WITHOUT_GL(w);
    ASSERT_TRUE(w.loadSceneJson(R"({"objects": [{"name": "Camera", "components": [{"type": "Camera",
        "backgroundColor": [0, 0, 0]}]}]})"));
    w.renderer().addOverlay(10, [](Renderer2D& r) {
        r.pushClip({0, 0, 60, 108});
        r.drawQuad({10, 10, 100, 20}, {1, 0, 0, 1});  // crosses the clip at x = 60
        r.popClip();
        r.drawText("88", 24, {100, 50, 80, 50}, Color::white(), TextAlign::Center);
        // A line as a texture on the caller's own triangles (how rotated text is drawn).
        const TextImage t = r.textImage("7", 20);
        const float w = static_cast<float>(t.width), h = static_cast<float>(t.height);
        // Two triangles forming a rectangle of the text's own size. Overlay y runs upwards while v
        // = 0 is the top of the text, so the lower corners take v = 1; swapping them would turn
        // the digit upside down.
        const Vertex2D tri[6] = {{{10, 60}, {0, 1}, Color::white()}, {{10 + w, 60}, {1, 1}, Color::white()},
                                 {{10 + w, 60 + h}, {1, 0}, Color::white()}, {{10, 60}, {0, 1}, Color::white()},
                                 {{10 + w, 60 + h}, {1, 0}, Color::white()}, {{10, 60 + h}, {0, 0}, Color::white()}};
        r.drawTriangles(tri, 6, t.texture);
    });
    w.step();
    const PixelImage frame = w.capture();
    // Takes y from the bottom, as the overlay calls do, so the checks can use the same numbers as
    // the drawing code.
    const auto at = [&](int x, int yFromBottom) { return frame.pixel(x, kHeight - 1 - yFromBottom); };
    EXPECT_EQ(at(30, 20)[0], 255);
    EXPECT_EQ(at(30, 20)[1], 0);
    // x = 80 is inside the quad, which spans 10 to 110, but past the clip edge at 60.
    EXPECT_EQ(at(80, 20)[0], 0) << "clipped part of the quad was drawn";
    EXPECT_EQ(at(30, 40)[0], 0);
    int lit = 0, stray = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 90; x < kWidth; ++x) {
            const bool inBox = x >= 100 && x < 180 && y >= 50 && y < 100;
            // The conditional picks which counter goes up. A limit of 300 leaves out the red quad,
            // whose sum is 255, so only the white text counts. Starting at x = 90 also keeps the
            // separate "7" out of this scan.
            if (brightness(at(x, y)) > 300) (inBox ? lit : stray)++;
        }
    EXPECT_GT(lit, 20) << "the text is missing";
    EXPECT_EQ(stray, 0) << "text drawn outside its box";

    // Layout code relies on measureText, so the image drawn above at its own size must not light
    // pixels beyond the measured box. The casts below drop fractions: a width of 11.6 would count
    // 11 columns as inside.
    const Vec2 seven = FontCache::measureText("7", 20);
    int sevenLit = 0, outside = 0;
    for (int y = 50; y < 100; ++y)
        for (int x = 0; x < 50; ++x) {
            const bool inside = x >= 10 && x < 10 + static_cast<int>(seven.x) && y >= 60 && y < 60 + static_cast<int>(seven.y);
            if (brightness(at(x, y)) > 300) (inside ? sevenLit : outside)++;
        }
    EXPECT_GT(sevenLit, 5) << "text image on triangles is missing";
    EXPECT_EQ(outside, 0) << "text image is larger than its measured size";
}

TEST_F(GlRender, ScreenshotWritesTheFrameAsPng)
{
    SKIP_WITHOUT_GL(w);
    ASSERT_TRUE(w.loadSceneJson(kTestScene));
    w.step();
    const std::string path = OffscreenWorld::outputPath("screenshot_test.png");
    // Removes the file of an earlier run, which could otherwise pass for a fresh screenshot. A
    // file that is not there is no error.
    std::filesystem::remove(path);
    ASSERT_TRUE(w.renderer().saveScreenshot(path));
    PixelImage written;
    ASSERT_TRUE(ImageFile::readPng(path, written));
    // A tolerance of 0 works because PNG is lossless and nothing steps between the screenshot and
    // this capture, so both show the same state.
    const ImageDifference d = compareImages(written, w.capture(), 0);
    ASSERT_TRUE(d.sameSize);
    EXPECT_EQ(d.differingPixels, 0);
    // Top row first: the sky is at the top of the file.
    EXPECT_GT(written.pixel(kWidth / 2, 0)[2], written.pixel(kWidth / 2, kHeight - 1)[2]);
}

// Software GL fills each mesh group while the next is set up; the frame must
// come out as if it had been handed over in one piece.
TEST_F(GlRender, FlushingEachMeshGroupDrawsTheSameFrame)
{
    SKIP_WITHOUT_GL(w);
    ASSERT_TRUE(w.loadSceneJson(kTestScene));
    w.step();
    // Both captures follow the same single step, so the flush setting is the only thing that
    // differs between them.
    w.renderer().setFlushEachGroup(false);
    const PixelImage whole = w.capture();
    w.renderer().setFlushEachGroup(true, 0);  // after every group
    const PixelImage grouped = w.capture();
    const ImageDifference d = compareImages(whole, grouped, 0);
    ASSERT_TRUE(d.sameSize);
    EXPECT_EQ(d.differingPixels, 0);
    // Reads the counts left by the grouped capture. With only one group there would be nothing to
    // split, and the equal pictures would say nothing about flushing.
    EXPECT_GT(w.renderer().stats().drawCalls, 5) << "the scene should have several groups";
}

TEST_F(GlRender, InstancedDrawsOnePerMeshKind)
{
    SKIP_WITHOUT_GL(w);
    std::string scene = R"({"objects": [{"name": "Camera", "position": [0, 10, -30], "rotation": [15, 0, 0],
        "components": [{"type": "Camera"}]})";
    // Lays out a 10 by 10 grid with x from -9 to 9 and z from 0 to 18 in steps of 2, alternating
    // spheres and boxes, 50 of each. For example i = 37 is a box at x = 5, z = 6. The camera is
    // already in the list, so each entry can start with a comma.
    for (int i = 0; i < 100; ++i)
        scene += R"(, {"position": [)" + std::to_string(i % 10 * 2 - 9) + ", 0, " + std::to_string(i / 10 * 2) +
                 R"(], "components": [{"type": "MeshRenderer", "mesh": ")" + (i % 2 ? "box" : "sphere") + R"("}]})";
    scene += "]}";
    ASSERT_TRUE(w.loadSceneJson(scene));
    w.step();
    // All 100 must be in the camera's view, or this count drops; moving the camera or widening the
    // grid can break it without any fault in the instancing.
    EXPECT_EQ(w.renderer().stats().visibleMeshes, 100);
    EXPECT_EQ(w.renderer().stats().drawCalls, 2);  // no sky, no billboards, no 2D
}

}  // namespace

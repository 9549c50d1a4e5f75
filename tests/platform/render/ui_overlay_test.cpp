// The canvas reaches the screen: images (plain and filled) and text are
// drawn over the 3D scene where the layout put them.
#include "offscreen_world.h"

#include <gtest/gtest.h>

namespace {

const char* kCanvas = R"({"objects": [
  {"name": "Cam", "components": [{"type": "Camera", "backgroundColor": [0, 0, 0, 1]}]},
  {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
    {"name": "Left", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1]},
      {"type": "Image", "color": [1, 0, 0, 1]}]},
    {"name": "HalfFill", "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 0.5]},
      {"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.5, "color": [0, 0, 1, 1]}]},
    {"name": "Label", "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [1, 1]},
      {"type": "Text", "text": "XXXX", "fontSize": 90, "alignment": "MiddleCenter", "color": [0, 1, 0, 1]}]}
  ]}
]})";

const std::uint8_t* at(const PixelImage& image, float fx, float fy)
{
    // fx, fy from the bottom-left; the picture's rows start at the top.
    const int x = static_cast<int>(fx * static_cast<float>(image.width));
    const int y = image.height - 1 - static_cast<int>(fy * static_cast<float>(image.height));
    return image.pixel(x, y);
}

TEST(UiOverlay, CanvasImagesAndTextAreDrawnWhereTheLayoutPutsThem)
{
    OffscreenWorld w({320, 180, false});
    if (!w.available()) GTEST_SKIP() << w.reason();
    ASSERT_TRUE(w.loadSceneJson(kCanvas));
    w.step(2);
    const PixelImage frame = w.capture();
    EXPECT_GT(at(frame, 0.25f, 0.5f)[0], 200) << "left half is the red image";
    EXPECT_GT(at(frame, 0.6f, 0.25f)[2], 200) << "the filled image covers its left half";
    EXPECT_LT(at(frame, 0.9f, 0.25f)[2], 50) << "and leaves its right half empty";
    // Somewhere in the label's box the green text shows.
    int green = 0;
    for (float x = 0.5f; x < 1.0f; x += 0.01f)
        for (float y = 0.5f; y < 1.0f; y += 0.01f)
            if (at(frame, x, y)[1] > 150 && at(frame, x, y)[0] < 100) ++green;
    EXPECT_GT(green, 10);
}

}  // namespace

// Pictures of the three lock panels part way through, through offscreen GL at
// the two landscape sizes they must fit, with the check a player's thumb
// needs: every button whole on screen and big enough to hit. They land in
// <build>/render_out (or $LONGSHOT_RENDER_OUT); with no GL context the test
// is skipped.
#include "controls/code_panel.h"
#include "controls/computer_hack.h"
#include "controls/laser_hack.h"
#include "platform/core/game_object.h"
#include "platform/data/scene_loader.h"
#include "platform/input/widget_hooks.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

#include "offscreen_shots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A thumb covers about 9 mm; on a phone's 1080 lines that is some 60 pixels.
constexpr float kThumbPixelsPer1080 = 60.0f;

class LockPanelScreenshots : public ::testing::TestWithParam<std::pair<int, int>> {};

void expectThumbSizedButtons(GameObject& panel, int width, int height)
{
    std::vector<Button*> buttons;
    panel.getComponentsInChildren<Button>(buttons);
    ASSERT_FALSE(buttons.empty());
    const float thumb = kThumbPixelsPer1080 * static_cast<float>(height) / 1080.0f;
    for (const Button* b : buttons) {
        const RectTransform* rt = b->getComponent<RectTransform>();
        ASSERT_TRUE(rt && rt->laidOut()) << b->gameObject().name;
        const UiRect& r = rt->rect();
        EXPECT_GE(r.width, thumb) << b->gameObject().name;
        EXPECT_GE(r.height, thumb) << b->gameObject().name;
        EXPECT_GE(r.x, 0.0f) << b->gameObject().name;
        EXPECT_GE(r.y, 0.0f) << b->gameObject().name;
        EXPECT_LE(r.xMax(), static_cast<float>(width)) << b->gameObject().name;
        EXPECT_LE(r.yMax(), static_cast<float>(height)) << b->gameObject().name;
    }
}

TEST_P(LockPanelScreenshots, KeypadComputerAndLaserWires)
{
    const int width = GetParam().first;
    const int height = GetParam().second;
    OffscreenShots shots(width, height, "lock_");
    if (!shots.available()) GTEST_SKIP() << "no offscreen GL context";
    auto tap = [&](const char* widget) {
        ASSERT_TRUE(widgetHooks().press(widget, true)) << widget;
        shots.step(1);
        widgetHooks().press(widget, false);
        shots.step(1);
    };

    // The keypad with two digits typed.
    GameObject* keypad = SceneLoader::instantiate("lock_keypad");
    ASSERT_TRUE(keypad);
    shots.step(2);
    tap("Keypad 4");
    tap("Keypad 0");
    shots.seconds(0.2f);
    expectThumbSizedButtons(*keypad, width, height);
    EXPECT_TRUE(shots.save("keypad"));
    keypad->setActive(false);

    // The computer with its tip dismissed and a second of scrolling.
    GameObject* computer = SceneLoader::instantiate("lock_computer");
    ASSERT_TRUE(computer);
    shots.step(2);
    EXPECT_TRUE(shots.save("computer_tip"));
    tap("Tip Got It");
    shots.seconds(1.2f);
    expectThumbSizedButtons(*computer, width, height);
    EXPECT_TRUE(shots.save("computer"));
    computer->setActive(false);

    // The laser wires after a wrong cut: one wire cut, the warning up.
    GameObject* laser = SceneLoader::instantiate("lock_laser");
    ASSERT_TRUE(laser);
    shots.step(2);
    tap("Wire 4");
    shots.seconds(0.7f);  // the upper light has moved on
    expectThumbSizedButtons(*laser, width, height);
    EXPECT_TRUE(shots.save("laser"));
}

INSTANTIATE_TEST_SUITE_P(Landscape, LockPanelScreenshots, ::testing::Values(std::pair{1280, 720}, std::pair{2400, 1080}),
                         [](const auto& p) {
                             return std::to_string(p.param.first) + "x" + std::to_string(p.param.second);
                         });

}  // namespace

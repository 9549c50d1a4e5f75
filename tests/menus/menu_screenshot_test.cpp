// Pictures of every front screen through offscreen GL at 1280x720 (16:9) and
// 2400x1080 (20:9): the intro, the main menu and its welcome pop-up, the
// level selection (two levels cleared: open, preselected and locked
// buttons), the gun shop's screen, settings, exit, the mission's loading
// panel, and mission 1's first-play tutorial over the play. They land in <build>/render_out (or $LONGSHOT_RENDER_OUT); with no
// GL context the test is skipped.
#include "menus/main_menu_controller.h"
#include "menus/policy_pop_up.h"
#include "mission/progress_store.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/data/scene_loader.h"
#include "platform/input/widget_hooks.h"
#include "platform/render/render_service.h"
#include "platform/runtime/runtime.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"

#include "offscreen_shots.h"

#include <gtest/gtest.h>

namespace {

// The front screens, with a press as a finger makes it.
class MenuShots : public OffscreenShots {
public:
    MenuShots(int width, int height) : OffscreenShots(width, height, "menu_") {}
    ~MenuShots()
    {
        close();
        Globals::reset();
    }
    void press(const char* widget)
    {
        ASSERT_TRUE(widgetHooks().press(widget, true)) << widget;
        seconds(0.05f);
        widgetHooks().press(widget, false);
        seconds(0.3f);  // the top bar's slide and the button's tint settle
    }
};

class MenuScreenshots : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(MenuScreenshots, EveryFrontScreen)
{
    const auto [width, height] = GetParam();
    MenuShots shots(width, height);
    if (!shots.available()) GTEST_SKIP() << "no offscreen GL context";
    Globals::reset();
    PolicyPopUp::PopUpEnablingCounter = 0;
    ASSERT_TRUE(shots.engine().scenes().loadSceneNow("Intro"));
    shots.seconds(0.2f);
    EXPECT_TRUE(shots.save("policy"));
    shots.press("Agree");
    EXPECT_TRUE(shots.save("intro"));

    PlayerPrefs::SetInt(keys::LevelsCleared, 2);
    PlayerPrefs::SetInt(keys::Dollars, 2150);
    ASSERT_TRUE(shots.engine().scenes().loadSceneNow("MainMenu"));
    shots.seconds(4.2f);
    MainMenuController::Instance->inputFieldText->setText("Mira");
    EXPECT_TRUE(shots.save("welcome"));
    shots.press("Take Cash");
    shots.seconds(1.0f);
    EXPECT_TRUE(shots.save("main"));
    shots.press("Play");
    EXPECT_TRUE(shots.save("level_selection"));
    shots.press("Next");
    EXPECT_TRUE(shots.save("gun_shop"));
    shots.press("Back");
    shots.press("Back");
    shots.press("Settings");
    EXPECT_TRUE(shots.save("settings"));
    shots.press("Back");
    shots.press("Exit");
    EXPECT_TRUE(shots.save("exit"));
    shots.press("No");
    shots.press("Play");
    shots.press("Next");
    shots.press("Start Mission");
    // The bar part way through the real load, which starts 5 s after the press.
    shots.seconds(4.5f);  // the press itself took 0.35 s
    const GameObject* bar = GameObject::find("Mission Fill");
    ASSERT_TRUE(bar) << MainMenuController::Instance->screenShown();
    const Image* fill = bar->getComponent<Image>();
    for (int i = 0; i < 30 && fill->fillAmount < 0.5f; ++i) shots.seconds(1.0f / 60.0f);
    ASSERT_EQ(shots.engine().scenes().activeSceneName(), "MainMenu");
    EXPECT_GE(fill->fillAmount, 0.5f);
    EXPECT_TRUE(shots.save("loading"));
}

TEST_P(MenuScreenshots, MissionOneTutorialOverThePlay)
{
    const auto [width, height] = GetParam();
    MenuShots shots(width, height);
    if (!shots.available()) GTEST_SKIP() << "no offscreen GL context";
    Globals::reset();
    ASSERT_TRUE(shots.engine().scenes().loadSceneNow("Gameplay"));
    shots.seconds(0.5f);
    ASSERT_TRUE(GameObject::find("step_1"));
    Vec2 start;
    for (int i = 0; i < 600 && !widgetHooks().locate("Start", start); ++i) shots.seconds(1.0f / 60.0f);
    shots.press("Start");
    shots.press("step_1 Next");
    shots.seconds(1.0f);
    EXPECT_TRUE(shots.save("tutorial"));
}

INSTANTIATE_TEST_SUITE_P(Landscape, MenuScreenshots, ::testing::Values(std::pair{1280, 720}, std::pair{2400, 1080}),
                         [](const auto& p) { return std::to_string(p.param.first) + "x" + std::to_string(p.param.second); });

}  // namespace

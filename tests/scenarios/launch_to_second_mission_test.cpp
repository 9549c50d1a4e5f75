// A new player from launch: Start (with the ad consent form), the splash and the intro lead to the menu,
// whose welcome pays the start cash once; the level selection offers only
// mission 1; it is played and won (by the built-in player's touches), Next
// starts mission 2, and back in the menu mission 2 is open and the cash shown
// is the stored cash.
#include "test_world.h"

#include "autoplay/auto_player.h"
#include "menus/level_btn_controller.h"
#include "menus/main_menu_controller.h"
#include "menus/policy_pop_up.h"
#include "mission/game_controller.h"
#include "mission/level_controller.h"
#include "mission/progress_store.h"
#include "platform/input/input_service.h"
#include "platform/input/widget_hooks.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

namespace {

class Launch : public ::testing::Test {
protected:
    void SetUp() override
    {
        Globals::reset();
        PolicyPopUp::PopUpEnablingCounter = 0;
    }
    void TearDown() override { Globals::reset(); }

    const std::string& scene() { return w.engine().scenes().activeSceneName(); }
    bool visible(const char* widget)
    {
        Vec2 at;
        return widgetHooks().locate(widget, at);
    }
    // Waits for the widget like a player reading the screen, then taps it.
    void tap(const char* widget, int maxFrames = 900)
    {
        ASSERT_TRUE(w.stepUntil([&] { return visible(widget); }, maxFrames)) << widget << " never showed in " << scene();
        ASSERT_TRUE(widgetHooks().press(widget, true)) << widget;
        w.step();
        widgetHooks().press(widget, false);
        w.step();
    }
    MainMenuController& menu() { return *MainMenuController::Instance.get(); }

    TestWorld w;  // a fresh data folder and store
};

TEST_F(Launch, FromStartThroughTheMenuToMissionOneWonThenNextPlaysMissionTwo)
{
    ASSERT_TRUE(w.engine().scenes().loadSceneNow("Start"));
    tap("No Ads");  // the ad consent form of a first launch
    EXPECT_EQ(PlayerPrefs::GetInt("AdConsent", -1), 0);
    // The ad manager hands over about 5 s after the splash is ready; the splash passes straight through.
    ASSERT_TRUE(w.stepUntil([&] { return scene() == "Intro"; }, 60 * 7)) << scene();
    tap("Agree");  // the privacy policy, asked for until agreed
    EXPECT_EQ(PlayerPrefs::GetFloat("PolicyAgreed"), 1.0f);
    tap("Play");
    ASSERT_TRUE(w.stepUntil([&] { return scene() == "MainMenu"; }, 10));

    // The welcome pop-up pays the start cash, once.
    tap("Take Cash", 400);
    w.stepSeconds(1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("Dollars"), 300);
    EXPECT_EQ(menu().totalDollarsText->text, "300");

    tap("Play");
    ASSERT_STREQ(menu().screenShown(), "levelSelection");
    for (std::size_t i = 0; i < menu().levelBtns.size(); ++i)
        EXPECT_EQ(menu().levelBtns[i]->getComponent<Selectable>()->interactable, i == 0) << "level " << i + 1;
    tap("Level 1");
    tap("Next");
    tap("Start Mission");
    ASSERT_TRUE(w.stepUntil([&] { return scene() == "Gameplay" && GameController::Instance; }, 600));
    EXPECT_EQ(GameController::Instance->currentLevel->gameObject().name.rfind("Level1 ", 0), 0u);

    // The mission, played through the touches of the built-in player.
    AutoPlayer player(4);
    auto* input = w.engine().service<InputService>();
    input->addSource(&player);
    ASSERT_TRUE(w.stepUntil([] { return GameController::Instance && GameController::Instance->isMissionCompleted; }, 60 * 240));
    input->removeSource(&player);
    tap("Next", 60 * 20);  // shows once the reward is counted
    EXPECT_EQ(PlayerPrefs::GetInt("LevelsCleared"), 1);
    const int cash = PlayerPrefs::GetInt("Dollars");
    EXPECT_GT(cash, 300) << "the reward was added";

    ASSERT_TRUE(w.stepUntil([] { return GameController::Instance && GameController::Instance->currentLevel; }, 60));
    EXPECT_EQ(scene(), "Gameplay");
    EXPECT_EQ(Globals::currentLevelNumber, 2);
    EXPECT_EQ(GameController::Instance->currentLevel->gameObject().name.rfind("Level2 ", 0), 0u) << "Next plays mission 2";

    // Back to the menu from the pause menu: mission 2 open and preselected, the cash as stored.
    tap("Start", 600);
    tap("Pause", 300);
    tap("MainMenu");
    ASSERT_TRUE(w.stepUntil([&] { return scene() == "MainMenu" && MainMenuController::Instance; }, 10));
    w.step(2);
    EXPECT_STREQ(menu().screenShown(), "levelSelection");
    EXPECT_TRUE(menu().levelBtns[1]->getComponent<Selectable>()->interactable);
    EXPECT_TRUE(menu().levelBtns[1]->selectedCircle->activeSelf());
    EXPECT_FALSE(menu().levelBtns[2]->getComponent<Selectable>()->interactable);
    EXPECT_EQ(menu().totalDollarsText->text, std::to_string(PlayerPrefs::GetInt("Dollars")));
    EXPECT_EQ(PlayerPrefs::GetInt("Dollars"), cash);
    w.stepSeconds(6.0f);
    EXPECT_FALSE(GameObject::find("Welcome")) << "the welcome shows once per installation";
}

}  // namespace

// The placeholder menu's mission list: a mission opens once the one before it
// is cleared, and an open one starts the gameplay scene on that level.
#include "test_world.h"

#include "menus/level_lock.h"
#include "mission/progress_store.h"
#include "platform/core/game_object.h"
#include "platform/input/widget_hooks.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/selectable.h"

#include <gtest/gtest.h>

TEST(LevelLock, AMissionOpensOnceTheOneBeforeItIsCleared)
{
    struct Case {
        int level, cleared;
        bool open;
    };
    for (const Case c : {Case{1, 0, true}, Case{2, 0, false}, Case{2, 1, true}, Case{4, 3, true}, Case{5, 3, false},
                         Case{0, 5, false}, Case{-1, 5, false}})
        EXPECT_EQ(LevelLock::isOpen(c.level, c.cleared), c.open) << c.level << " after " << c.cleared;
}

TEST(LevelLock, TheMenuListOpensClearedMissionsAndThePressedOneIsPlayed)
{
    TestWorld w;
    Globals::reset();
    PlayerPrefs::SetInt("LevelsCleared", 2);
    ASSERT_TRUE(w.engine().scenes().loadSceneNow("MainMenu"));
    w.step();
    for (int level = 1; level <= 7; ++level) {
        const GameObject* button = GameObject::find("Mission " + std::to_string(level));
        ASSERT_TRUE(button) << level;
        EXPECT_EQ(button->getComponent<Selectable>()->interactable, level <= 3) << level;
    }

    // A locked mission does nothing when pressed.
    widgetHooks().press("Mission 5", true);
    widgetHooks().press("Mission 5", false);
    w.step(2);
    EXPECT_EQ(w.engine().scenes().activeSceneName(), "MainMenu");

    widgetHooks().press("Mission 3", true);
    widgetHooks().press("Mission 3", false);
    w.step(3);
    EXPECT_EQ(w.engine().scenes().activeSceneName(), "Gameplay");
    EXPECT_EQ(Globals::currentLevelNumber, 3);
    Globals::reset();
}

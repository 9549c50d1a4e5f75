// A mission opens once the one before it is cleared (the rule the level
// buttons of the menu follow; see main_menu_test.cpp).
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

// Mission 1 teaches the controls on the first play: one hint at a time over
// the mission, each with its NEXT, until the last is taken; from then on the
// mission starts without it. Other missions have none.
#include "test_world.h"

#include "mission/progress_store.h"
#include "platform/core/game_object.h"
#include "platform/input/widget_hooks.h"
#include "platform/store/player_prefs.h"

#include <gtest/gtest.h>

namespace {

bool shows(const char* name) { return GameObject::find(name) != nullptr; }

void tap(TestWorld& w, const char* widget)
{
    ASSERT_TRUE(widgetHooks().press(widget, true)) << widget;
    w.step();
    widgetHooks().press(widget, false);
    w.step();
}

TEST(FirstPlayTutorial, MissionOneWalksThroughItsHintsOnceAndNeverAgain)
{
    TestWorld w;
    Globals::reset();
    ASSERT_TRUE(w.engine().scenes().loadSceneNow("Gameplay"));
    w.step(2);
    EXPECT_EQ(PlayerPrefs::GetString("Tutorial"), "NotDone");
    EXPECT_TRUE(shows("step_1"));
    tap(w, "step_1 Next");
    EXPECT_FALSE(shows("step_1"));
    EXPECT_TRUE(shows("step_2"));
    tap(w, "step_2 Next");
    EXPECT_TRUE(shows("step_3"));
    tap(w, "step_3 Next");
    EXPECT_FALSE(shows("step_3"));
    EXPECT_EQ(PlayerPrefs::GetString("Tutorial"), "Done");

    ASSERT_TRUE(w.engine().scenes().loadSceneNow("Gameplay"));
    w.step(2);
    EXPECT_FALSE(shows("Tutorial")) << "a finished tutorial hides itself";
    EXPECT_FALSE(shows("step_1"));
    Globals::reset();
}

TEST(FirstPlayTutorial, OtherMissionsHaveNone)
{
    TestWorld w;
    Globals::reset();
    Globals::currentLevelNumber = 2;
    ASSERT_TRUE(w.engine().scenes().loadSceneNow("Gameplay"));
    w.step(2);
    EXPECT_FALSE(shows("step_1"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Tutorial"));
    Globals::reset();
}

}  // namespace

// The computer lock, played by watching its columns and pressing their
// buttons: when a stop hacks a column, how the numbers scroll, the one
// result, the skips and the first-time tip.
#include "lock_panel_world.h"

#include "controls/computer_hack.h"
#include "mission/progress_store.h"
#include "platform/data/scene_loader.h"
#include "platform/store/player_prefs.h"
#include "platform/core/time.h"
#include "platform/input/widget_hooks.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class ComputerHackTest : public ::testing::Test {
protected:
    // Each call replaces the world, so a test can open several panels in turn. The old world is
    // gone before the new one is built; the other way round, its destructor's clear of the static
    // event would drop the new subscription.
    LockPanelWorld& open(TestWorld::Options options = {})
    {
        world_.reset();
        world_.emplace("lock_computer", ComputerHack::OnSystemHackCallBack, "", options);
        return *world_;
    }
    LockPanelWorld& lock() { return *world_; }
    ComputerHack& hack() { return *lock().panel().getComponent<ComputerHack>(); }

    // Widget names count columns from 1 and rows from 0, so row 2 is the middle of five. The
    // panel's own members count columns from 0: column 1 here is hacked(0) and Btn[0].
    std::string row(int column, int r) { return lock().text("Column " + std::to_string(column) + " Row " + std::to_string(r)); }
    std::string target(int column) { return lock().text("Target " + std::to_string(column)); }
    std::string label(int column) { return lock().text("Hack Column " + std::to_string(column)); }
    bool press(int column) { return lock().tap("Hack Column " + std::to_string(column)); }
    // Frame by frame, as an eye watches, until the column's target is in the middle row.
    bool waitForTarget(int column)
    {
        return lock().world().stepUntil([&] { return row(column, 2) == target(column); }, 600);
    }
    // A failed ASSERT in here returns from this helper, not from the test that called it.
    void hackColumn(int column)
    {
        ASSERT_TRUE(waitForTarget(column));
        ASSERT_TRUE(press(column));
    }

private:
    std::optional<LockPanelWorld> world_;
};

struct StopCase {
    const char* what;
    float afterTarget;  // seconds after the target reached the middle row
    bool hacked;
};

TEST_F(ComputerHackTest, AStopHacksTheColumnOnlyWithItsTargetInTheMiddleRow)
{
    // A column repeats after five half-second moves. From the middle row, 0.4 s is no move; 0.5 s
    // is one, with the target in row 1; 2.0 s is four, with the target in row 3, one move short of
    // the middle again.
    const StopCase cases[] = {
        {"on the target", 0.0f, true},
        {"late within the same half second", 0.4f, true},
        {"one row late", 0.5f, false},
        {"one row early (four rows late)", 2.0f, false},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        ASSERT_TRUE(waitForTarget(1));
        lock().seconds(c.afterTarget);
        // Throws away what was heard so far, so the list compared below holds just the sounds of
        // this press.
        lock().soundsHeard();
        ASSERT_TRUE(press(1));
        EXPECT_EQ(hack().hacked(0), c.hacked);
        EXPECT_EQ(label(1), c.hacked ? "HACKED" : "START");
        EXPECT_EQ(hack().Access, c.hacked ? 1 : 0);
        EXPECT_EQ(hack().Btn[0]->interactable, !c.hacked) << "a hacked column's button is done";
        EXPECT_EQ(lock().soundsHeard(), (c.hacked ? std::vector<std::string>{"code_ready", "click"}
                                                  : std::vector<std::string>{"access_denied", "click"}));
        const std::string stopped = row(1, 2);
        // Time for two moves: a column still running would show another number, since the same one
        // takes five moves to come back.
        lock().seconds(1.1f);
        EXPECT_EQ(row(1, 2), stopped) << "a stopped column stands still";
        EXPECT_TRUE(lock().results().empty());
    }
}

TEST_F(ComputerHackTest, AMissedColumnStartsAgainAndCanStillBeHacked)
{
    open();
    ASSERT_TRUE(waitForTarget(2));
    lock().seconds(0.5f);
    press(2);
    EXPECT_EQ(label(2), "START");
    press(2);
    EXPECT_EQ(label(2), "STOP");
    hackColumn(2);
    EXPECT_TRUE(hack().hacked(1));
}

TEST_F(ComputerHackTest, NumbersMoveUpOneRowEveryHalfSecondAndWrapRound)
{
    open();
    std::vector<std::string> before;
    for (int r = 0; r < 5; ++r) before.push_back(row(3, r));
    EXPECT_EQ(std::stoi(before[4]) - std::stoi(before[0]), 4) << "five numbers in a row";
    // 0.45 s stops short of the first move and the further 0.1 s crosses it, so one move lies
    // between the two checks.
    lock().seconds(0.45f);
    EXPECT_EQ(row(3, 0), before[0]);
    lock().seconds(0.1f);
    // Row r now shows what row r + 1 held; row 4 takes the old top number, as (4 + 1) % 5 is 0.
    for (int r = 0; r < 5; ++r) EXPECT_EQ(row(3, r), before[static_cast<std::size_t>((r + 1) % 5)]) << r;
}

TEST_F(ComputerHackTest, StoppingAndRestartingQuicklyLeavesOneScrollingColumn)
{
    open();
    lock().seconds(0.3f);
    // Four presses are stop, start, stop, start. A sequence that outlived its stop would move the
    // column as well and push the count below past four.
    press(4);
    press(4);
    press(4);
    press(4);
    EXPECT_EQ(label(4), "STOP");
    // Watch the top row for two seconds: one sequence moves it four times.
    int changes = 0;
    std::string top = row(4, 0);
    std::vector<std::string> seen{top};
    const double until = Time::timeAsDouble() + 2.0;
    while (Time::timeAsDouble() < until) {
        lock().seconds(1.0f / 60.0f);
        if (row(4, 0) != top) {
            top = row(4, 0);
            seen.push_back(top);
            ++changes;
        }
    }
    EXPECT_EQ(changes, 4);
    // Adding 5 before the remainder makes the wrap a step of 1: from 7 back to 3 is -4, and (-4 +
    // 5) % 5 is 1. Two rows moved in one frame would give 2, which the count of changes alone
    // would miss.
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_EQ((std::stoi(seen[i]) - std::stoi(seen[i - 1]) + 5) % 5, 1) << "one row a step";
}

TEST_F(ComputerHackTest, TheFifthHackedColumnPublishesAndClosesInTheSamePress)
{
    open();
    for (int c = 1; c <= 4; ++c) hackColumn(c);
    EXPECT_TRUE(lock().results().empty());
    EXPECT_TRUE(lock().panel().activeSelf());
    ASSERT_TRUE(waitForTarget(5));
    // Pressed by hand because tap() steps one more frame after the release. Without that frame,
    // the result and the closing must come from the release itself.
    widgetHooks().press("Hack Column 5", true);
    lock().world().step();
    widgetHooks().press("Hack Column 5", false);
    EXPECT_EQ(lock().results(), std::vector<bool>{true});
    EXPECT_FALSE(lock().panel().activeSelf());
    EXPECT_TRUE(lock().world().log().contains("InSystemHAckCallBack, HAck:  True"));
    // These calls go straight to the closed panel, past its widgets, and neither may publish
    // again.
    hack().GotAccess();
    hack().Btn1Click();
    EXPECT_EQ(lock().results(), std::vector<bool>{true}) << "published once";
}

TEST_F(ComputerHackTest, ColumnsWithEqualNumbersAreIndependent)
{
    open();
    // Make columns 1 and 2 alike: same numbers, same target, same place.
    for (int r = 0; r < 5; ++r) hack().T2[static_cast<std::size_t>(r)]->text = row(1, r);
    hack().Code2->text = target(1);
    hack().TCode[1] = hack().TCode[0];
    hackColumn(1);
    EXPECT_TRUE(hack().hacked(0));
    EXPECT_FALSE(hack().hacked(1));
    EXPECT_EQ(label(2), "STOP");
    lock().seconds(0.6f);
    EXPECT_NE(row(2, 2), row(1, 2)) << "column 2 scrolls on";
}

TEST_F(ComputerHackTest, ReopeningKeepsTheColumnsAndTheirProgress)
{
    open();
    hackColumn(1);
    const std::string targets = target(1) + target(2) + target(3);
    lock().panel().setActive(false);
    lock().panel().setActive(true);
    EXPECT_EQ(target(1) + target(2) + target(3), targets);
    EXPECT_EQ(hack().Access, 1);
    const std::string middle = row(2, 2);
    lock().seconds(0.55f);
    EXPECT_NE(row(2, 2), middle) << "running columns scroll again";
}

struct SkipCase {
    const char* what;
    int cash;
    const char* button;
    std::vector<bool> results;
    int cashAfter;
    const char* message;
};

TEST_F(ComputerHackTest, SkipsPayOrWatchAVideo)
{
    // The price is 500: with 500 the cash falls to 0 and the panel closes, with 499 nothing is
    // taken. Empty results also mean that the panel stays open.
    const SkipCase cases[] = {
        {"paying the price", 500, "Computer Pay", {true}, 0, ""},
        {"one short", 499, "Computer Pay", {}, 499, "NOT ENOUGH COINS!"},
        {"no video ready", 0, "Computer Video", {}, 0, ""},
    };
    for (const SkipCase& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        PlayerPrefs::SetInt(keys::Cash, c.cash);
        lock().tap(c.button);
        EXPECT_EQ(lock().results(), c.results);
        EXPECT_EQ(PlayerPrefs::GetInt(keys::Cash), c.cashAfter);
        EXPECT_EQ(lock().text("Computer Message"), c.message);
        EXPECT_EQ(lock().panel().activeSelf(), c.results.empty());
    }
}

TEST_F(ComputerHackTest, TheTipShowsOnTheFirstPuzzleOnly)
{
    open();
    EXPECT_TRUE(lock().shown("Tip"));
    // Already stored while the tip is still up, so recording it does not depend on the player
    // dismissing it.
    EXPECT_EQ(PlayerPrefs::GetInt(keys::FirstTime_Hack), 1);
    EXPECT_TRUE(lock().tap("Tip Got It"));
    EXPECT_FALSE(lock().shown("Tip"));

    // lock() keeps looking inside the first panel, so the second one's Tip is read through its own
    // component.
    GameObject* second = SceneLoader::instantiate("lock_computer");
    ASSERT_NE(second, nullptr);
    lock().world().step();
    EXPECT_FALSE(second->getComponent<ComputerHack>()->Tip->activeSelf());
}

}  // namespace

// The built-in player, at the skill of an average player, wins every level of
// the Gameplay scene through the on-screen controls for seeds 1, 2 and 3. It
// sees only what is on screen and aims by hand with a human error, so a level
// a fair player cannot win fails here.
#include "longshot_run.h"
#include "gameplay_levels.h"
#include "test_world.h"

#include "platform/store/sqlite_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <tuple>
#include <vector>

namespace {

// Level numbers 1..N, N read from the scene's GameController, so a new level is tested without naming it.
std::vector<int> gameplayLevels()
{
    const int count = gameplay_levels::count(TestWorld::dataPath("scenes/Gameplay.json"));
    if (count == 0) return {1};  // the level tests fail on the broken scene
    std::vector<int> levels;
    for (int i = 1; i <= count; ++i) levels.push_back(i);
    return levels;
}

// No --autoplay-skill: the default skill.
std::string autoplay(int level, int seed) { return "--headless --scene Gameplay --level " + std::to_string(level) + " --autoplay --seed " + std::to_string(seed); }

class AutoplayWins : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(AutoplayWins, TheLevelIsWonThroughTheControls)
{
    const auto [level, seed] = GetParam();
    TestWorld w;
    const LongshotRun run = runLongshot(autoplay(level, seed), w.dataDir());
    ASSERT_EQ(run.status, 0);
    ASSERT_TRUE(run.report.is_object());
    EXPECT_EQ(run.report["result"], "complete") << run.report.dump();
    EXPECT_EQ(run.report["level"], level);
    EXPECT_GT(run.report["health"].get<double>(), 0.0);
    // A lost run has no key to read: compare a stand-in rather than abort the test.
    const auto& store = run.report["store"];
    EXPECT_EQ(store.contains("LevelsCleared") ? store["LevelsCleared"].get<int>() : -1, level) << "the win is saved";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, AutoplayWins,
                         ::testing::Combine(::testing::ValuesIn(gameplayLevels()), ::testing::Values(1, 2, 3)),
                         [](const auto& param) {
                             return "Level" + std::to_string(std::get<0>(param.param)) + "_Seed" +
                                    std::to_string(std::get<1>(param.param));
                         });

TEST(Autoplay, AGamePausedMidMissionIsResumedFromThePauseMenuAndWon)
{
    // Someone else's finger on the pause button (as a lost focus pauses the game).
    TestWorld w;
    const auto script = w.dataDir() / "pause.json";
    std::ofstream(script) << R"([{"t": 12, "press": "Pause"}])";
    const LongshotRun run = runLongshot(autoplay(1, 1) + " --script " + script.string(), w.dataDir());
    ASSERT_TRUE(run.report.is_object());
    EXPECT_EQ(run.report["result"], "complete") << run.report.dump();
}

TEST(Autoplay, APlayerWithFlashBangsBlindsACrowdInSightAndWins)
{
    // The convoy's escorts come for the player in a bunch: what a flash-bang is for.
    TestWorld w;
    {
        std::filesystem::create_directories(w.dataDir() / "data");
        SqliteStore store(w.dataDir() / "data" / "progress.db");
        store.setInt("Flashbang", 2);
    }
    const LongshotRun run = runLongshot(autoplay(5, 1), w.dataDir());
    ASSERT_TRUE(run.report.is_object());
    EXPECT_EQ(run.report["result"], "complete") << run.report.dump();
    EXPECT_LT(run.report["store"]["Flashbang"].get<int>(), 2) << "a flash-bang was thrown";
}

TEST(Autoplay, TheSameSeedPlaysTheSameRun)
{
    TestWorld w;
    const LongshotRun first = runLongshot(autoplay(2, 9), w.dataDir());
    std::filesystem::remove_all(w.dataDir() / "data");
    const LongshotRun second = runLongshot(autoplay(2, 9), w.dataDir());
    ASSERT_TRUE(first.report.is_object() && second.report.is_object());
    EXPECT_EQ(first.report["frames"], second.report["frames"]);
    EXPECT_EQ(first.report["health"], second.report["health"]);
    EXPECT_EQ(first.report["time"], second.report["time"]);
}

}  // namespace

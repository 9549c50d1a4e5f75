// The longshot executable as a user or a scenario script runs it.
#include "longshot_run.h"
#include "test_world.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

namespace {

TEST(CommandLine, HeadlessRunOfASceneReportsItsSimulatedTime)
{
    TestWorld w;  // for its temporary folder
    const LongshotRun run = runLongshot("--headless --scene Start --seconds 2 --level 3", w.dataDir());
    ASSERT_EQ(run.status, 0);
    ASSERT_TRUE(run.report.is_object());
    // Simulated time, not wall-clock time: the run must stop on the frame that reaches 2 seconds,
    // with no more than rounding error.
    EXPECT_DOUBLE_EQ(run.report["time"].get<double>(), 2.0);
    EXPECT_EQ(run.report["level"], 3);
    // 2 seconds at 60 frames a second.
    EXPECT_EQ(run.report["frames"], 120);
    EXPECT_TRUE(run.report["store"].is_object());
    EXPECT_TRUE(run.report.contains("result"));
}

TEST(CommandLine, UnknownSceneFailsWithStatusOneAndSaysSo)
{
    TestWorld w;
    const LongshotRun run = runLongshot("--headless --scene NoSuchScene --seconds 1", w.dataDir());
    // The line itself is well formed and the scene is missed only on loading, hence 1 and not the
    // usage status 64.
    EXPECT_EQ(run.status, 1);
    std::ifstream log(w.dataDir() / "log.txt");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("NoSuchScene.json: cannot open the file"), std::string::npos) << text;
}

TEST(CommandLine, BrokenScriptIsRefusedBeforeTheRunStarts)
{
    TestWorld w;
    const auto script = w.dataDir() / "script.json";
    // The x of 2.0 is what gets refused; the script in the next test passes with 0.5 and 0.6. The
    // unnamed stream closes at the end of the statement, so the file is complete before the game
    // starts.
    std::ofstream(script) << R"([{"t": 0.5, "touch": "down", "x": 2.0, "y": 0.5}])";
    const LongshotRun run = runLongshot("--headless --scene Start --seconds 1 --script " + script.string(), w.dataDir());
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(run.report.is_object()) << "nothing ran, so no report";
}

TEST(CommandLine, ScriptedRunPlaysItsEventsAndEnds)
{
    TestWorld w;
    const auto script = w.dataDir() / "script.json";
    std::ofstream(script) << R"([{"t": 0.1, "touch": "down", "x": 0.5, "y": 0.5}, {"t": 0.3, "touch": "up", "x": 0.6, "y": 0.5}])";
    const LongshotRun run = runLongshot("--headless --scene Start --seconds 1 --script " + script.string(), w.dataDir());
    EXPECT_EQ(run.status, 0);
    // The last event is at 0.3, so reaching 1.0 shows that --seconds ends the run, not the end of
    // the script.
    EXPECT_DOUBLE_EQ(run.report["time"].get<double>(), 1.0);
}

TEST(CommandLine, TheStartSceneLeadsToTheIntroWhosePlayOpensTheMenu)
{
    TestWorld w;
    const auto script = w.dataDir() / "press.json";
    // A first launch: the ad consent form first; the start scene hands over about 5 s after the splash is ready.
    std::ofstream(script) << R"([{"t": 0.4, "press": "No Ads"}, {"t": 6.6, "press": "Agree"}, {"t": 6.8, "press": "Play"}])";
    // Play is pressed at 6.8, which leaves 1.2 simulated seconds for the menu to come up before
    // the report is written.
    const LongshotRun run = runLongshot("--headless --scene Start --seconds 8 --script " + script.string(), w.dataDir());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.report["scene"], "MainMenu");
    // A refusal is stored as 0 and not left out; the next test tells an unanswered form by the
    // missing key.
    EXPECT_EQ(run.report["store"]["AdConsent"], 0.0) << "the answer to the consent form is kept";
    EXPECT_EQ(run.report["store"]["PolicyAgreed"], 1.0) << "the intro asks for the policy agreement first";
    EXPECT_EQ(run.report["level"], 1);
}

TEST(CommandLine, TheStartSceneHandsOverEvenWithTheConsentFormUnanswered)
{
    TestWorld w;
    // With the handover at about 5 s, 7 seconds reach the intro with time to spare.
    const LongshotRun run = runLongshot("--headless --scene Start --seconds 7", w.dataDir());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.report["scene"], "Intro") << "the game goes on behind the form";
    EXPECT_FALSE(run.report["store"].contains("AdConsent"));
}

TEST(CommandLine, AHeadlessSplashWithTheContentHostOffReachesTheIntroWithoutTheNetwork)
{
    TestWorld w;
    const LongshotRun run = runLongshot("--headless --scene Splash --seconds 1 --content-host off", w.dataDir());
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.report["scene"], "Intro");
    // A downloaded task list would have been left here in the data folder.
    EXPECT_FALSE(std::filesystem::exists(w.dataDir() / "data" / "Tasks.xml"));
}

TEST(CommandLine, BadOptionIsAUsageError)
{
    TestWorld w;
    // In turn: a word for a number, an unknown option, a skill out of range and a skill given as a
    // word.
    EXPECT_EQ(runLongshot("--headless --level zero", w.dataDir()).status, 64);
    EXPECT_EQ(runLongshot("--frobnicate", w.dataDir()).status, 64);
    EXPECT_EQ(runLongshot("--headless --autoplay --autoplay-skill 1.5", w.dataDir()).status, 64);
    EXPECT_EQ(runLongshot("--headless --autoplay --autoplay-skill average", w.dataDir()).status, 64);
    // A wrong scheme, no scheme, a scheme with no host after it, and a bare pair of quotes.
    for (const char* host : {"ftp://example.invalid/", "127.0.0.1:8642", "http://", "\"\""})
        EXPECT_EQ(runLongshot(std::string("--headless --content-host ") + host, w.dataDir()).status, 64) << host;
}

TEST(CommandLine, AScriptedThrowOnTheGameplayHudIsSavedInTheStore)
{
    TestWorld w;
    const auto script = w.dataDir() / "throw.json";
    // The briefing's start button shows after about 4.5 s; the grenade button with the HUD.
    std::ofstream(script) << R"([{"t": 5.5, "press": "Start"}, {"t": 6.5, "press": "Throw"}])";
    const LongshotRun run =
        runLongshot("--headless --scene Gameplay --level 1 --seconds 8 --script " + script.string(), w.dataDir());
    ASSERT_EQ(run.status, 0);
    // The folder is new, so this count comes from this run alone: one throw leaves 2. The throw at
    // 6.5 has 1.5 seconds to reach the store before the run ends.
    EXPECT_EQ(run.report["store"]["Grenades"], 2) << run.report.dump();
}

}  // namespace

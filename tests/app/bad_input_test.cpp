// Bad command lines and data folders: the usage error (exit 64) or the read
// error comes on one line naming what is wrong, nothing runs, nothing saved is lost.
#include "longshot_run.h"
#include "gameplay_levels.h"
#include "test_world.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace {

struct Outcome {
    // Stays -1 when the pipe cannot be opened or the shell did not exit normally, which matches no
    // expected status.
    int status;
    std::string stderrText;
};

// Runs with stderr captured and a short wall-clock guard (a run that would go on for ever fails fast).
Outcome runCaptured(const std::string& args)
{
    // The order of the redirections matters: stderr is pointed at the pipe first, then stdout is
    // thrown away. Swapped, both would go to /dev/null and every message check would fail. When
    // the guard runs out, timeout exits with 124, so a hang shows up as a wrong status.
    const std::string cmd = "timeout 120 " + std::string(LONGSHOT_BINARY_DIR) + "/longshot " + args + " 2>&1 >/dev/null";
    Outcome out{-1, {}};
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return out;
    // A line longer than 511 characters arrives in several pieces, which the loop joins again.
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) out.stderrText += buffer.data();
    // pclose waits for the command and returns a raw wait status, which must be unpacked before it
    // can be compared with 64 or 1.
    const int raw = pclose(pipe);
    out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

struct BadLine {
    const char* name;
    std::string args;  // {dir} is the test's temporary folder
    int status;
    // Text that must appear somewhere in stderr, not the whole message.
    const char* says;
};

// GoogleTest finds this by argument type, so it has to stay in the namespace of BadLine. Failures
// then show the row's name.
void PrintTo(const BadLine& c, std::ostream* out) { *out << c.name; }

class BadCommandLine : public testing::TestWithParam<BadLine> {};

TEST_P(BadCommandLine, FailsAtOnceWithOneLine)
{
    TestWorld w;
    const auto dir = w.dataDir();
    // Both obstacles are made for every row, though a row uses one at most: a plain file where a
    // folder is expected, and a folder with a scene file's name.
    std::ofstream(dir / "a-file") << "not a folder";
    std::filesystem::create_directories(dir / "Scenes.json");
    std::string args = GetParam().args;
    // Each search starts again from the front, so the loop ends only because the folder's path
    // does not itself contain {dir}. The 5 is the length of that marker.
    for (auto at = args.find("{dir}"); at != std::string::npos; at = args.find("{dir}")) args.replace(at, 5, dir.string());
    const Outcome run = runCaptured(args);
    EXPECT_EQ(run.status, GetParam().status) << run.stderrText;
    EXPECT_NE(run.stderrText.find(GetParam().says), std::string::npos) << run.stderrText;
    int errorLines = 0;
    // Stepping one past the last match keeps the search from finding it again.
    for (std::size_t at = 0; (at = run.stderrText.find("longshot:", at)) != std::string::npos; ++at) ++errorLines;
    EXPECT_EQ(errorLines, 1) << "one line (and the usage)";
    EXPECT_FALSE(std::filesystem::exists(dir / "report.json")) << "nothing ran";
}

// Begins with a space because it is appended straight to the last argument. Rows about the data
// folder or the report spell out their own paths instead.
const std::string kData = " --data-dir {dir}/data --report {dir}/report.json";

// Status 64 is for a line refused as such, 1 for a file that could not be read. The scene row
// climbs to the root with ../ and comes back down through {dir}; the loader adds .json to the
// name, so it meets the folder Scenes.json made in the test body.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLine,
    testing::Values(
        BadLine{"SecondsNaN", "--headless --scene Start --seconds nan" + kData, 64, "--seconds takes a positive number"},
        BadLine{"SecondsInfinite", "--headless --scene Start --seconds inf" + kData, 64, "--seconds takes a positive number"},
        BadLine{"SecondsAbsurd", "--headless --scene Start --seconds 1e300" + kData, 64, "at most 86400"},
        BadLine{"SecondsJustOverADay", "--headless --scene Start --seconds 86401" + kData, 64, "at most 86400"},
        BadLine{"SecondsNegative", "--headless --scene Start --seconds -3" + kData, 64, "--seconds takes a positive number"},
        BadLine{"ScriptIsADirectory", "--headless --scene Start --seconds 1 --script {dir}" + kData, 1, "is a directory"},
        BadLine{"SceneFileIsADirectory", "--headless --scene ../../../../../../../../..{dir}/Scenes --seconds 1" + kData, 1,
                "did not load"},
        BadLine{"LevelBeyondTheScene", "--headless --scene Gameplay --level 99 --autoplay" + kData, 64, "levels"},
        BadLine{"MissionWithNoInput", "--headless --scene Gameplay --level 1" + kData, 64, "never starts"},
        BadLine{"DataDirIsAFile", "--headless --scene Start --seconds 1 --data-dir {dir}/a-file --report {dir}/report.json", 64,
                "is not a directory"},
        BadLine{"DataDirUnderAFile", "--headless --scene Start --seconds 1 --data-dir {dir}/a-file/sub --report {dir}/report.json",
                64, "is not a directory"},
        BadLine{"ReportIsADirectory", "--headless --scene Start --seconds 1 --data-dir {dir}/data --report {dir}", 64,
                "is a directory"}),
    [](const testing::TestParamInfo<BadLine>& p) { return std::string(p.param.name); });

// The levels of the shipped Gameplay scene, counted from its GameController (they grow as levels are added).
int gameplayLevelCount() { return gameplay_levels::count(TestWorld::dataPath("scenes/Gameplay.json")); }

// The last valid level still plays; a bad line leaves the saved store as it was.
TEST(BadCommandLineNeighbours, LastLevelPlaysAndARefusedRunKeepsTheStore)
{
    // Levels count from 1, so the count is also the last valid number: with 10 levels, 10 must
    // play and 11 must be refused.
    const int last = gameplayLevelCount();
    ASSERT_GT(last, 0);
    TestWorld w;
    const LongshotRun ok =
        runLongshot("--headless --scene Gameplay --level " + std::to_string(last) + " --seconds 1", w.dataDir());
    EXPECT_EQ(ok.status, 0);
    const auto store = w.dataDir() / "data" / "progress.db";
    ASSERT_TRUE(std::filesystem::exists(store));
    // Measured after the good run has exited, so only the two refused runs below could change it.
    const auto before = std::filesystem::file_size(store);
    EXPECT_EQ(runLongshot("--headless --scene Gameplay --level " + std::to_string(last + 1) + " --autoplay",
                          w.dataDir()).status,
              64);
    EXPECT_EQ(runLongshot("--headless --scene Gameplay --seconds nan", w.dataDir()).status, 64);
    EXPECT_EQ(std::filesystem::file_size(store), before);
    EXPECT_FALSE(std::filesystem::exists(w.dataDir() / "data" / "progress.db.corrupt-1"));
}

}  // namespace

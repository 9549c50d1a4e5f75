// The executable from launch: the built-in player gets from the Start scene
// through the menus into mission 1 by touches alone, and settings changed in
// the menu are kept across a restart even when the process is killed right
// after the change.
#include "longshot_run.h"
#include "test_world.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

TEST(Launch, AutoplayFromTheStartSceneTapsThroughTheMenusAndWinsMissionOne)
{
    TestWorld w;
    const LongshotRun run = runLongshot("--headless --autoplay --seed 5", w.dataDir());
    ASSERT_EQ(run.status, 0);
    ASSERT_TRUE(run.report.is_object());
    EXPECT_EQ(run.report["scene"], "Gameplay");
    EXPECT_EQ(run.report["level"], 1);
    EXPECT_EQ(run.report["result"], "complete") << run.report.dump();
    const auto& store = run.report["store"];
    EXPECT_EQ(store["StartCashAwarded"], 1) << "it took the welcome's cash on the way";
    EXPECT_EQ(store["LevelsCleared"], 1);
    EXPECT_EQ(store["Dollars"], 300 + run.report["reward"].get<int>());
}

std::string readAll(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Launch, MenuSettingsSurviveAKillRightAfterTheChange)
{
    TestWorld w;
    const auto script = w.dataDir() / "settings.json";
    // The slider track spans x 340..940 px at y 293 px of the 1280x720 screen; 490 px is 0.25.
    std::ofstream(script) << R"([
      {"t": 2.3, "press": "Sound"},
      {"t": 4.3, "press": "Name Field"}, {"t": 4.5, "text": "Raven"}, {"t": 4.7, "press": "Take Cash"},
      {"t": 6.0, "press": "Settings"}, {"t": 6.3, "press": "Male"},
      {"t": 6.6, "touch": "down", "x": 0.3828, "y": 0.4074}, {"t": 6.7, "touch": "up"},
      {"t": 7.0, "press": "Back"}, {"t": 7.5, "press": "Privacy"}])";
    const auto log = w.dataDir() / "killed.txt";
    const std::string binary = std::string(LONGSHOT_BINARY_DIR) + "/longshot";
    const std::string data = (w.dataDir() / "data").string();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        execl(binary.c_str(), binary.c_str(), "--headless", "--scene", "MainMenu", "--seconds", "86400", "--script",
              script.c_str(), "--data-dir", data.c_str(), "--log", log.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The privacy button's log line comes after the last change; the kill follows at once.
    bool sawLast = false;
    for (int i = 0; i < 6000 && !sawLast; ++i) {
        sawLast = readAll(log).find("Open address: ") != std::string::npos;
        if (!sawLast) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(sawLast) << readAll(log);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the run was killed, not ended";

    const LongshotRun again = runLongshot("--headless --scene MainMenu --seconds 2.5", w.dataDir());
    ASSERT_EQ(again.status, 0);
    const auto& store = again.report["store"];
    EXPECT_EQ(store["Sound"], 0);
    EXPECT_EQ(store["PlayerName"], "Raven");
    EXPECT_EQ(store["male"], 1);
    EXPECT_NEAR(store["Sensitivity"].get<double>(), 0.25, 0.01);
    EXPECT_EQ(store["Dollars"], 300);
}

}  // namespace

// Runs the longshot executable as a user or a scenario script would, with its
// data folder, report and log in a test's temporary folder.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>

struct LongshotRun {
    int status;
    nlohmann::json report;
};

inline LongshotRun runLongshot(const std::string& args, const std::filesystem::path& dir)
{
    const auto reportPath = dir / "report.json";
    std::filesystem::remove(reportPath);
    const std::string cmd = std::string(LONGSHOT_BINARY_DIR) + "/longshot " + args + " --data-dir " + (dir / "data").string() +
                            " --report " + reportPath.string() + " --log " + (dir / "log.txt").string() + " >/dev/null 2>&1";
    const int raw = std::system(cmd.c_str());
    LongshotRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, {}};
    std::ifstream in(reportPath);
    if (in) run.report = nlohmann::json::parse(in, nullptr, false);
    return run;
}


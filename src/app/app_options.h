// The command line of the longshot executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct AppOptions {
    bool headless = false;
    std::string scene = "Start";
    std::optional<int> level;
    std::optional<double> seconds;
    std::string script;
    bool autoplay = false;
    float autoplaySkill = 0.5f;  // 0 a beginner, 0.5 an average player, 1 a very good one
    std::uint64_t seed = 1;
    std::string dataDir;
    std::string report;
    std::string log;
    std::string screenshot;
    // --content-host URL (or "off"): where remote content comes from for this run;
    // unset: data/settings/content.json for windowed runs, offline for headless ones.
    std::optional<std::string> contentHost;
    bool help = false;
};

// --seconds beyond a day of simulated time is a typo, not a run.
inline constexpr double kMaxSeconds = 86400.0;

// Parses argv; on a bad option returns false with the reason in error.
bool parseAppOptions(int argc, char** argv, AppOptions& out, std::string& error);
// The paths given must be usable as what they are for (a data folder, files to write).
bool checkAppPaths(const AppOptions& options, std::string& error);
const char* appUsage();

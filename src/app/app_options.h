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
    bool help = false;
};

// Parses argv; on a bad option returns false with the reason in error.
bool parseAppOptions(int argc, char** argv, AppOptions& out, std::string& error);
const char* appUsage();

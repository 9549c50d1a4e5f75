// Command line of the w1 program.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace w1 {

struct Options {
    bool raw = false;
    bool check = false;
    bool help = false;
    std::vector<int> soldierCounts{10, 50, 200};
    int runs = 3;
    int measuredFrames = 1000;
    int warmupFrames = 100;
    int tileCells = 250;   // navmesh bake tiles (50 m a side), both variants; 0: one tile for the level
    std::string jsonPath;  // empty: no JSON file
};

extern const char* const kUsage;

// Empty on a malformed command line; `error` then says why.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);

}  // namespace w1

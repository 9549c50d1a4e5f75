// The W1 report: check values, workload counters, bake time and frame/logic
// figures per soldier count, as a table on stdout and as JSON.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "w1_check.h"
#include "w1_machine.h"
#include "w1_runner.h"

namespace w1 {

struct SeriesResult {
    int soldiers = 0;
    std::vector<RunResult> runs;
};

struct Report {
    std::string variant;
    int warmupFrames = 0;
    int measuredFrames = 0;
    int tileCells = 0;  // navmesh bake tiles; 0: one tile
    std::vector<std::string> deviations;  // how this variant's workload differs from W1's text
    MachineInfo machine;
    std::vector<CheckLine> checks;
    std::vector<SeriesResult> series;
};

// One line per check value; false when any differs from the published one.
bool printCheckLines(std::FILE* out, const std::vector<CheckLine>& checks);

void printReport(std::FILE* out, const Report& report);

// Empty when every run did the asked-for work (one ray per soldier per frame,
// one physics step per frame, no cut-short search, the same counters in
// every run of a soldier count); otherwise what went wrong.
std::string workInconsistency(const Report& report);

nlohmann::json reportJson(const Report& report);

}  // namespace w1

// w1: runs the W1 "busy sniper level" workload and reports its figures.
// The layout, measurement, counters and report are shared by every variant.
#include <cstdio>
#include <exception>
#include <fstream>

#include "w1_check.h"
#include "w1_engine.h"
#include "w1_machine.h"
#include "w1_options.h"
#include "w1_raw.h"
#include "w1_report.h"
#include "w1_runner.h"

namespace {

// Exit status of a failed run.
constexpr int kFailed = 1;

}  // namespace

// Standard output carries the check lines and the report, or the usage text when help is asked
// for; progress and errors go to standard error, so a redirected report stays free of them.
int main(int argc, char** argv)
{
    std::string error;
    const std::optional<w1::Options> parsed = w1::parseOptions(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "w1: %s\n%s", error.c_str(), w1::kUsage);
        return kFailed;
    }
    const w1::Options& options = *parsed;
    if (options.help) {
        std::fputs(w1::kUsage, stdout);
        return 0;
    }

    w1::Report report;
    report.checks = w1::computeCheckLines();
    const bool checksMatch = w1::printCheckLines(stdout, report.checks);
    // Check mode ends before any variant is built, with the exit status telling whether the values
    // matched.
    if (options.check) return checksMatch ? 0 : kFailed;
    if (!checksMatch) {
        std::fprintf(stderr, "w1: the layout does not reproduce the check values; not running frames\n");
        return kFailed;
    }

    const int tileCells = options.tileCells;
    // Copies the two options it needs and builds a new variant at each call, so a run can start
    // from a fresh world.
    const w1::VariantFactory makeVariant = [raw = options.raw, tileCells]() {
        return raw ? w1::makeRawVariant(tileCells) : w1::makeEngineVariant(tileCells);
    };
    report.variant = options.raw ? "raw" : "engine";
    report.tileCells = tileCells;
    if (!options.raw) report.deviations = w1::engineDeviations();
    report.warmupFrames = options.warmupFrames;
    report.measuredFrames = options.measuredFrames;
    report.machine = w1::describeMachine();

    try {
        for (int n : options.soldierCounts) {
            // The reference stays valid through the inner loop because report.series grows only
            // here, once per soldier count.
            w1::SeriesResult& series = report.series.emplace_back();
            series.soldiers = n;
            for (int run = 0; run < options.runs; ++run) {
                const w1::RunSettings settings{n, options.warmupFrames, options.measuredFrames};
                series.runs.push_back(w1::runOnce(makeVariant, settings));
                const w1::RunResult& r = series.runs.back();
                std::fprintf(stderr, "w1: N=%d run %d/%d: bake %.1f ms (CPU %.1f ms), frame mean %.1f us, logic mean %.1f us\n", n, run + 1,
                             options.runs, r.bakeMs, r.bakeCpuMs, r.frameMeanUs, r.logicMeanUs);
            }
        }
    } catch (const std::exception& e) {
        // A throw from any run drops the whole report, including series that had already finished.
        std::fprintf(stderr, "w1: %s\n", e.what());
        return kFailed;
    }

    w1::printReport(stdout, report);
    // A mismatch in the work done does not hold back the report or the JSON file; it shows on
    // standard error and in the final exit status.
    const std::string inconsistency = w1::workInconsistency(report);
    if (!inconsistency.empty()) std::fprintf(stderr, "w1: the workload was not the one asked for: %s\n", inconsistency.c_str());
    if (!options.jsonPath.empty()) {
        std::ofstream file(options.jsonPath);
        file << w1::reportJson(report).dump(2) << '\n';
        // Output to a file that failed to open leaves the stream failed, so this test also covers
        // a bad path.
        if (!file) {
            std::fprintf(stderr, "w1: cannot write %s\n", options.jsonPath.c_str());
            return kFailed;
        }
    }
    return inconsistency.empty() ? 0 : kFailed;
}

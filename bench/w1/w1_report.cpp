/*
 * Turns a finished Report into a text table, a JSON document and a verdict on whether the runs did
 * the intended work. The helpers at the top reduce the runs of one soldier count to medians and
 * spreads, compare counters and polygon counts between runs, and derive a cost per soldier; table
 * and JSON both draw on them, so they show the same figures. Nothing here changes the report or
 * keeps state between calls. The table reads the first run of a series directly, so each series
 * handed to it needs at least one run.
 */
#include "w1_report.h"

#include <algorithm>

#include "w1_machine.h"
#include "w1_stats.h"

namespace w1 {

namespace {

// One timing, with a pointer to the RunResult member that holds it, so that a single loop can
// handle them all. `key` names it in the JSON, `heading` in the table.
struct Figure {
    const char* key;
    const char* heading;
    double RunResult::*value;
};

// A row added here shows up both as a table column and as a JSON entry; the table's columns follow
// this order.
constexpr Figure kFigures[] = {
    {"bake_ms", "bake ms", &RunResult::bakeMs},
    {"bake_cpu_ms", "bake CPU ms", &RunResult::bakeCpuMs},
    {"frame_mean_us", "frame mean us", &RunResult::frameMeanUs},
    {"frame_p99_us", "frame p99 us", &RunResult::frameP99Us},
    {"logic_mean_us", "logic mean us", &RunResult::logicMeanUs},
    {"logic_p99_us", "logic p99 us", &RunResult::logicP99Us},
    {"window_cpu_ms", "window CPU ms", &RunResult::windowCpuMs},
};

Spread spreadOf(const SeriesResult& series, double RunResult::*value)
{
    std::vector<double> values;
    for (const RunResult& run : series.runs) values.push_back(run.*value);
    // The qualifier is needed: in here the two-argument spreadOf hides the one in w1 that takes a
    // vector.
    return w1::spreadOf(values);
}

// Compares each run with the first. A series without runs agrees, since all_of then never calls
// the lambda and front() is not reached.
bool countersAgree(const SeriesResult& series)
{
    return std::all_of(series.runs.begin(), series.runs.end(),
                       [&](const RunResult& run) { return sameWork(run.counters, series.runs.front().counters); });
}

// The reference is the first run of the first series, so the count has to match across soldier
// counts too, not just within one.
bool polygonsAgree(const Report& report)
{
    for (const SeriesResult& series : report.series)
        for (const RunResult& run : series.runs)
            if (run.polygons != report.series.front().runs.front().polygons) return false;
    return true;
}

// Per-soldier cost: slope of the median mean between the lowest and highest N.
struct PerSoldier {
    bool known = false;
    int low = 0;
    int high = 0;
    double frameUs = 0;
    double logicUs = 0;
};

// Example: a median frame mean of 200 us at N=10 and 700 us at N=110 gives (700 - 200) / (110 -
// 10) = 5 us per soldier; the part of a frame that does not depend on N cancels out. `known` stays
// false when there is no slope to take.
PerSoldier perSoldier(const Report& report)
{
    PerSoldier cost;
    if (report.series.size() < 2) return cost;
    // Picks the ends by soldier count, so the series may come in any order.
    auto [lo, hi] = std::minmax_element(report.series.begin(), report.series.end(),
                                        [](const SeriesResult& a, const SeriesResult& b) { return a.soldiers < b.soldiers; });
    // Equal counts would make the span zero and the divisions below meaningless, and a series
    // without runs has no median.
    if (lo->soldiers == hi->soldiers || lo->runs.empty() || hi->runs.empty()) return cost;
    const double span = hi->soldiers - lo->soldiers;
    cost.known = true;
    cost.low = lo->soldiers;
    cost.high = hi->soldiers;
    cost.frameUs = (spreadOf(*hi, &RunResult::frameMeanUs).median - spreadOf(*lo, &RunResult::frameMeanUs).median) / span;
    cost.logicUs = (spreadOf(*hi, &RunResult::logicMeanUs).median - spreadOf(*lo, &RunResult::logicMeanUs).median) / span;
    return cost;
}

std::string bakeDescription(const Report& report)
{
    if (report.tileCells <= 0) return "one tile for the whole level, as W1 describes";
    // Asked from the machine when the text is made, not read from the report, so report on the
    // machine that did the bake.
    const int threads = usableCores();
    return "tiles of " + std::to_string(report.tileCells) + " x " + std::to_string(report.tileCells) +
           " cells (the W1 cell parameters), built on up to " + std::to_string(threads) +
           " threads at once; polygons split at tile edges, so paths may take other corridors than one tile's";
}

nlohmann::json countersJson(const Counters& c)
{
    return {{"rays_cast", c.raysCast},         {"rays_saw_player", c.raysSawPlayer}, {"path_queries", c.pathQueries},
            {"empty_paths", c.emptyPaths},     {"alerts_entered", c.alertsEntered},  {"metres_walked", c.metresWalked},
            {"physics_steps", c.physicsSteps}, {"truncated_queries", c.truncatedQueries}};
}

}  // namespace

bool printCheckLines(std::FILE* out, const std::vector<CheckLine>& checks)
{
    bool all = true;
    std::fprintf(out, "check values:\n");
    // Goes on after a mismatch, so that one call shows every value that differs.
    for (const CheckLine& line : checks) {
        std::fprintf(out, "  %s  %s\n", line.matches() ? "ok      " : "MISMATCH", line.actual.c_str());
        if (!line.matches()) {
            std::fprintf(out, "            expected %s\n", line.expected.c_str());
            all = false;
        }
    }
    std::fprintf(out, "check values: %s\n", all ? "all match" : "MISMATCH");
    return all;
}

void printReport(std::FILE* out, const Report& report)
{
    // The heading takes its run count from the first series alone.
    const std::size_t runs = report.series.empty() ? 0 : report.series.front().runs.size();
    std::fprintf(out, "\nW1 %s: %zu run(s) per N, %d warm-up + %d measured frames, dt 1/60 s\n", report.variant.c_str(), runs,
                 report.warmupFrames, report.measuredFrames);
    std::fprintf(out, "machine: %s, %u CPUs, load average at start %s\n", report.machine.cpuModel.c_str(), report.machine.cpus,
                 report.machine.loadAverage.c_str());
    // With no series the heading and machine lines still come out; everything below needs a first
    // series.
    if (report.series.empty()) return;
    std::fprintf(out, "navmesh bake: %s\n", bakeDescription(report).c_str());
    for (const std::string& d : report.deviations) std::fprintf(out, "deviation from W1: %s\n", d.c_str());
    std::fprintf(out, "navmesh polygons: %d%s\n", report.series.front().runs.front().polygons,
                 polygonsAgree(report) ? "" : " (DIFFERS between runs)");

    std::fprintf(out, "\nworkload counters over the measured frames\n");
    std::fprintf(out, "%6s %9s %11s %13s %12s %8s %14s %14s %10s %s\n", "N", "rays", "saw player", "path queries",
                 "empty paths", "alerts", "metres walked", "physics steps", "truncated", "runs agree");
    for (const SeriesResult& series : report.series) {
        // The row shows the first run's counters; the last column tells whether they hold for the
        // other runs as well.
        const Counters& c = series.runs.front().counters;
        std::fprintf(out, "%6d %9lld %11lld %13lld %12lld %8lld %14.3f %14lld %10lld %s\n", series.soldiers,
                     static_cast<long long>(c.raysCast), static_cast<long long>(c.raysSawPlayer),
                     static_cast<long long>(c.pathQueries), static_cast<long long>(c.emptyPaths),
                     static_cast<long long>(c.alertsEntered), c.metresWalked, static_cast<long long>(c.physicsSteps),
                     static_cast<long long>(c.truncatedQueries), countersAgree(series) ? "yes" : "NO");
    }

    std::fprintf(out, "\ntimings: median [min - max] over the runs\n%6s", "N");
    for (const Figure& f : kFigures) std::fprintf(out, " %26s", f.heading);
    std::fprintf(out, "\n");
    for (const SeriesResult& series : report.series) {
        std::fprintf(out, "%6d", series.soldiers);
        for (const Figure& f : kFigures) {
            const Spread s = spreadOf(series, f.value);
            char cell[64];
            // Formatted into a buffer first, so that median and range are right-aligned as one
            // cell, 26 wide like the headings.
            std::snprintf(cell, sizeof cell, "%.1f [%.1f - %.1f]", s.median, s.min, s.max);
            std::fprintf(out, " %26s", cell);
        }
        std::fprintf(out, "\n");
    }

    const PerSoldier cost = perSoldier(report);
    if (cost.known)
        std::fprintf(out, "\nper-soldier cost (N=%d vs N=%d): frame %.3f us, logic %.3f us per soldier per frame\n", cost.high,
                     cost.low, cost.frameUs, cost.logicUs);
}

// Checks run from the general to the particular and stop at the first problem, so the text names
// one fault even when there are several. A report without series passes.
std::string workInconsistency(const Report& report)
{
    for (const SeriesResult& series : report.series) {
        const std::string at = "N=" + std::to_string(series.soldiers) + ": ";
        if (!countersAgree(series)) return at + "runs did different work";
        for (const RunResult& run : series.runs) {
            const Counters& c = run.counters;
            // 10 soldiers over 1000 measured frames must give exactly 10000 rays. The cast comes
            // before the multiplication so that the product is formed in 64 bits.
            if (c.raysCast != static_cast<std::int64_t>(series.soldiers) * report.measuredFrames)
                return at + std::to_string(c.raysCast) + " rays cast";
            if (c.physicsSteps != report.measuredFrames) return at + std::to_string(c.physicsSteps) + " physics steps";
            if (c.truncatedQueries != 0) return at + std::to_string(c.truncatedQueries) + " path searches cut short";
        }
    }
    if (!polygonsAgree(report)) return "navmesh polygon count differs between runs";
    return {};
}

nlohmann::json reportJson(const Report& report)
{
    nlohmann::json j;
    j["workload"] = "W1";
    j["variant"] = report.variant;
    j["warmup_frames"] = report.warmupFrames;
    j["measured_frames"] = report.measuredFrames;
    j["navmesh_tile_cells"] = report.tileCells;
    j["navmesh_bake"] = bakeDescription(report);
    j["deviations"] = report.deviations;
    j["machine"] = {{"cpu", report.machine.cpuModel}, {"cpus", report.machine.cpus}, {"load_average", report.machine.loadAverage}};

    // Stays true when the report has no check lines.
    bool allMatch = true;
    // Made an array explicitly: with nothing pushed, a default json value would be written as null
    // instead of [].
    nlohmann::json checks = nlohmann::json::array();
    for (const CheckLine& line : report.checks) {
        checks.push_back({{"value", line.actual}, {"expected", line.expected}, {"match", line.matches()}});
        allMatch = allMatch && line.matches();
    }
    j["check_values"] = checks;
    j["check_values_match"] = allMatch;

    nlohmann::json series = nlohmann::json::array();
    for (const SeriesResult& s : report.series) {
        nlohmann::json entry;
        entry["n"] = s.soldiers;
        entry["polygons"] = s.runs.empty() ? 0 : s.runs.front().polygons;
        // Without runs the counters are null, which a reader can tell apart from counters that are
        // all zero.
        entry["counters"] = s.runs.empty() ? nlohmann::json() : countersJson(s.runs.front().counters);
        entry["counters_agree"] = countersAgree(s);
        nlohmann::json runs = nlohmann::json::array();
        for (const RunResult& run : s.runs) {
            nlohmann::json r;
            for (const Figure& f : kFigures) r[f.key] = run.*f.value;
            r["counters"] = countersJson(run.counters);
            runs.push_back(r);
        }
        entry["runs"] = runs;
        for (const Figure& f : kFigures) {
            const Spread spread = spreadOf(s, f.value);
            // Indexing the still-null "median" value turns it into an object on first use; "min"
            // and "max" work the same way.
            entry["median"][f.key] = spread.median;
            entry["min"][f.key] = spread.min;
            entry["max"][f.key] = spread.max;
        }
        series.push_back(entry);
    }
    j["series"] = series;

    const PerSoldier cost = perSoldier(report);
    // The key is left out when there is no slope, so readers must not count on it.
    if (cost.known)
        j["per_soldier"] = {{"low_n", cost.low}, {"high_n", cost.high}, {"frame_us", cost.frameUs}, {"logic_us", cost.logicUs}};
    return j;
}

}  // namespace w1

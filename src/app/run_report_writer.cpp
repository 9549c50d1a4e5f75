/*
 * Gathers the run's outcome into one JSON object and puts it at the given path. Default values go
 * in first so that RunReport::fill can replace them, while time, frames and store are set after it
 * and therefore stand. Each failure to open, write or rename is logged and returned as false.
 */
#include "app/run_report_writer.h"

#include "mission/progress_store.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/runtime/run_report.h"
#include "platform/runtime/runtime.h"
#include "platform/store/key_value_store.h"

#include <filesystem>
#include <fstream>

bool writeRunReport(const std::string& path, Runtime& runtime, long long frames)
{
    nlohmann::json report;
    report["result"] = RunReport::endResult().empty() ? "none" : RunReport::endResult();
    report["level"] = Globals::currentLevelNumber;
    report["kills"] = 0;
    report["headShots"] = 0;
    // null lets a reader tell a run that reported no health from one that ended with health 0.
    report["health"] = nullptr;
    report["scene"] = runtime.engine().scenes().activeSceneName();
    report["seed"] = runtime.options().seed;
    RunReport::fill(report);  // the game's own figures
    // Simulated time is the run's clock; rounded to the microsecond so 2 s reads 2.
    report["time"] = std::round(Time::timeAsDouble() * 1e6) / 1e6;
    report["frames"] = frames;
    nlohmann::json store = nlohmann::json::object();
    for (const StoreEntry& e : runtime.store().entries())
        std::visit([&](const auto& v) { store[e.key] = v; }, e.value);
    report["store"] = store;

    // Temporary file then rename: a reader never sees half a report.
    const std::string tmp = path + ".tmp";
    {
        // The enclosing block ends the stream's life, which flushes and closes the file before the
        // rename below.
        std::ofstream out(tmp, std::ios::trunc);
        if (!out) {
            Log::error("Cannot write the report \"", path, "\"");
            return false;
        }
        out << report.dump(2) << "\n";
        if (!out.good()) {
            Log::error("Cannot write the report \"", path, "\"");
            return false;
        }
    }
    // With an error_code the rename reports failure here instead of throwing.
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        Log::error("Cannot write the report \"", path, "\": ", ec.message());
        return false;
    }
    return true;
}

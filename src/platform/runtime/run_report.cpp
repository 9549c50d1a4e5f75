/*
 * Gathers a finished run's figures into one JSON object and puts it in place of the report file.
 * Defaults come first, the game's provider may then overwrite them, and the engine's values and
 * the store's entries are added last.
 */
#include "platform/runtime/run_report.h"

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/runtime/runtime.h"
#include "platform/store/key_value_store.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

bool RunReport::write(const std::string& path, Runtime& runtime, int level, long long frames)
{
    nlohmann::json report;
    report["result"] = endResult().empty() ? "none" : endResult();
    report["level"] = level;
    report["kills"] = 0;
    report["headShots"] = 0;
    // Null tells a run without mission figures apart from one that ended with zero health.
    report["health"] = nullptr;
    if (const std::optional<MissionFigures> mission = figures()) {
        report["result"] = mission->result;
        report["level"] = mission->level;
        report["kills"] = mission->kills;
        report["headShots"] = mission->headShots;
        report["health"] = mission->health;
        report["reward"] = mission->reward;
    }
    report["scene"] = runtime.engine().scenes().activeSceneName();
    report["seed"] = runtime.options().seed;
    // Simulated time is the run's clock; rounded to the microsecond so 2 s reads 2.
    report["time"] = std::round(Time::timeAsDouble() * 1e6) / 1e6;
    report["frames"] = frames;
    nlohmann::json store = nlohmann::json::object();
    for (const StoreEntry& e : runtime.store().entries())
        std::visit([&](const auto& v) { store[e.key] = v; }, e.value);
    report["store"] = store;

    const std::string tmp = path + ".tmp";
    {
        // The inner scope closes the stream before the rename, so buffered text has been handed
        // over by then.
        std::ofstream out(tmp, std::ios::trunc);
        out << report.dump(2) << "\n";
        if (!out.good()) {
            Log::error("Cannot write the report \"", path, "\"");
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        Log::error("Cannot write the report \"", path, "\": ", ec.message());
        return false;
    }
    return true;
}

// longshot: parse the command line, set up the runtime, load the first scene,
// run the frame loop, write the report.
#include "app/app_options.h"
#include "app/run_report_writer.h"
#include "mission/progress_store.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/runtime/run_report.h"
#include "platform/runtime/runtime.h"

#include <cstdio>

namespace {

// A headless run with no --seconds stops at the end of the mission; this cap
// keeps a scene without a mission from running forever.
constexpr double kHeadlessSafetyCapSeconds = 3600.0;
// After the mission ends, let the result screen play out a little.
constexpr double kAfterEndSeconds = 8.0;

int runHeadless(Runtime& runtime, const AppOptions& options, long long& frames)
{
    Engine& engine = runtime.engine();
    constexpr float kFrame = 1.0f / 60.0f;
    double endedAt = -1;
    while (!engine.quitRequested()) {
        engine.step(kFrame);
        ++frames;
        const double now = Time::unscaledTimeAsDouble();
        if (options.seconds) {
            if (Time::timeAsDouble() >= *options.seconds - 1e-6) break;
            // A frozen game (time scale 0) never reaches the mark in scaled time.
            if (now >= *options.seconds + 600.0) break;
        } else {
            if (!RunReport::endResult().empty() && endedAt < 0) endedAt = now;
            if (endedAt >= 0 && now - endedAt >= kAfterEndSeconds) break;
            if (now >= kHeadlessSafetyCapSeconds) {
                Log::warning("Headless run stopped after ", kHeadlessSafetyCapSeconds, " s with no mission end");
                break;
            }
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    AppOptions options;
    std::string error;
    if (!parseAppOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "longshot: %s\n%s", error.c_str(), appUsage());
        return 64;
    }
    if (options.help) {
        std::fputs(appUsage(), stdout);
        return 0;
    }
    if (!options.log.empty() && !Log::setFile(options.log)) {
        std::fprintf(stderr, "longshot: cannot write the log file %s\n", options.log.c_str());
        return 1;
    }
    if (!options.headless) {
        std::fputs("longshot: the window is not built yet; run with --headless\n", stderr);
        return 2;
    }
    if (!options.script.empty() || options.autoplay || !options.screenshot.empty()) {
        std::fputs("longshot: --script, --autoplay and --screenshot are not available in this build yet\n", stderr);
        return 2;
    }

    RuntimeOptions ro;
    ro.headless = options.headless;
    ro.dataDir = options.dataDir;
    ro.seed = options.seed;
    Runtime runtime(ro);
    if (options.level) Globals::currentLevelNumber = *options.level;

    if (!runtime.engine().scenes().loadSceneNow(options.scene)) {
        std::fprintf(stderr, "longshot: scene \"%s\" did not load (see the log)\n", options.scene.c_str());
        return 1;
    }
    Log::info("Scene \"", options.scene, "\" loaded");

    long long frames = 0;
    const int status = runHeadless(runtime, options, frames);
    if (!options.report.empty() && !writeRunReport(options.report, runtime, frames)) return 1;
    return status;
}

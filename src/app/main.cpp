// longshot: parse the command line, set up the runtime, load the first scene,
// run the frames, write the report and the screenshot.
#include "app/app_options.h"
#include "app/frame_loop.h"
#include "autoplay/auto_player.h"
#include "mission/game_controller.h"
#include "mission/progress_store.h"
#include "platform/core/log.h"
#include "platform/input/input_service.h"
#include "platform/input/script_player.h"
#include "platform/nav/navigation_service.h"
#include "platform/render/renderer.h"
#include "platform/system/app_paths.h"
#include "platform/runtime/run_report.h"
#include "platform/runtime/runtime.h"

#include <chrono>
#include <cstdio>

namespace {

// steady_clock never runs backwards, so a change of the system time during start-up cannot spoil
// the figure.
double msSince(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

}  // namespace

// Exits with 64 when the command line cannot be used and with 1 when the run itself fails. Checks
// that need only the arguments and files come first; those that need the mission wait for the
// scene.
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
    if (!checkAppPaths(options, error)) {
        std::fprintf(stderr, "longshot: %s\n", error.c_str());
        return 64;
    }
    if (!options.log.empty() && !Log::setFile(options.log)) {
        std::fprintf(stderr, "longshot: cannot write the log file %s\n", options.log.c_str());
        return 1;
    }

    // The script is checked before anything starts, so a typo costs nothing.
    ScriptPlayer script;
    if (!options.script.empty() && !script.loadFile(options.script)) {
        std::fprintf(stderr, "longshot: %s\n", script.error().c_str());
        return 1;
    }

    const auto startedAt = std::chrono::steady_clock::now();
    RuntimeOptions ro;
    ro.headless = options.headless;
    // A headless run asks for offscreen drawing only when a screenshot is wanted, since the
    // picture at the end needs a renderer that draws frames.
    ro.offscreen = options.headless && !options.screenshot.empty();
    ro.audio = !options.headless;
    ro.dataDir = options.dataDir;
    ro.seed = options.seed;
    Runtime runtime(ro);
    // Headless runs (tests, tools) never reach for the network unless told to.
#ifdef NDEBUG
    constexpr bool kDevelopment = false;
#else
    constexpr bool kDevelopment = true;
#endif
    // An explicit --content-host wins, off included; without one a headless run gets no host and a
    // windowed run the configured one. This is set before the scene loads, so the load already
    // runs with the final choice.
    AppPaths::setContentHost(options.contentHost ? *options.contentHost
                             : options.headless  ? std::string()
                                                 : AppPaths::configuredContentHost(kDevelopment));
    if (!AppPaths::contentHost().empty()) Log::info("Remote content from ", AppPaths::contentHost());
    // Stored ahead of the load, though whether the scene has that many levels can be told only
    // afterwards.
    if (options.level) Globals::currentLevelNumber = *options.level;
    const double runtimeMs = msSince(startedAt);

    const auto loadAt = std::chrono::steady_clock::now();
    if (!runtime.engine().scenes().loadSceneNow(options.scene)) {
        std::fprintf(stderr, "longshot: scene \"%s\" did not load (see the log)\n", options.scene.c_str());
        return 1;
    }
    Log::info("Scene \"", options.scene, "\" loaded");
    {
        const NavigationService* nav = runtime.engine().service<NavigationService>();
        const NavigationService::Stats none;
        // Without a navigation service the figures come from none, so the log line needs no null
        // case. none must live as long as bake, which may refer to it.
        const NavigationService::Stats& bake = nav ? nav->stats() : none;
        Log::info("Start-up: runtime ", runtimeMs, " ms, scene load ", msSince(loadAt), " ms (navmesh ",
                  bake.lastRebuildMs, " ms, ", bake.cacheHits > 0 ? "from the cache" : bake.bakes > 0 ? "baked" : "none", ")");
    }
    // Both checks need the loaded mission; a scene without a GameController skips them.
    if (const GameController* mission = findObjectOfType<GameController>()) {
        const int levels = static_cast<int>(mission->levels.size());
        // Levels count from 1, so the size is itself the last valid number: with 5 levels, 5
        // passes and 6 is refused.
        if (options.level && *options.level > levels) {
            std::fprintf(stderr, "longshot: --level %d: the scene \"%s\" has %d levels\n", *options.level,
                         options.scene.c_str(), levels);
            return 64;
        }
        // The briefing waits for START: with nobody to press it the run would idle to the safety cap.
        if (options.headless && !options.autoplay && options.script.empty() && !options.seconds) {
            std::fprintf(stderr, "longshot: a headless mission with no input never starts (the briefing waits for START): "
                                 "give --autoplay, --script or --seconds\n");
            return 64;
        }
    }
    if (!options.script.empty()) {
        // script was declared before runtime and so is destroyed after it; keep that order, as the
        // input service is handed to it here.
        if (auto* input = runtime.engine().service<InputService>()) script.start(*input);
    }
    // The built-in player plays through the same touches a person makes.
    AutoPlayer autoPlayer(options.seed, options.autoplaySkill);
    if (options.autoplay) {
        if (auto* input = runtime.engine().service<InputService>()) input->addSource(&autoPlayer);
        Log::info("Autoplayer on, seed ", options.seed, ", skill ", options.autoplaySkill);
    }

    const LoopResult loop = options.headless ? runHeadless(runtime, options) : runWindowed(runtime, options);
    // autoPlayer was declared after runtime and is destroyed first, so it is taken out here,
    // before the input service could be left with a dangling pointer.
    if (auto* input = runtime.engine().service<InputService>()) input->removeSource(&autoPlayer);

    int status = loop.status;
    if (!options.screenshot.empty()) {
        Renderer* renderer = runtime.engine().service<Renderer>();
        // Tested left to right: a null renderer is never dereferenced, and no save is tried when
        // nothing draws.
        if (!renderer || !renderer->drawsFrames() || !renderer->saveScreenshot(options.screenshot)) {
            Log::error("No screenshot: nothing draws frames in this run (no OpenGL context)");
            // An earlier failure code is kept, and the run goes on so that a report can still be
            // written.
            status = status ? status : 1;
        }
    }
    // The level is read from the global after the run, not from --level, so the report has the
    // value the game left there.
    if (!options.report.empty() && !RunReport::write(options.report, runtime, Globals::currentLevelNumber, loop.frames)) status = status ? status : 1;
    return status;
}

// Loading the Gameplay scene from the menu the way the mission start does it:
// the menu's loading panel runs a background load, one stage a frame (read
// the file, synthesise its sounds, build its objects unborn), then the switch
// brings the level to life and bakes its navmesh. Reported: the wall time of
// the whole load, the frames the bar moved in, and the longest single frame
// (the one a player sees stall). Baking is measured cold (the navmesh caches
// emptied), warm (a mission played again) and as a new process finds it (the
// sounds and the in-memory navmesh gone, the navmesh file on disk kept).
#include "mission/progress_store.h"
#include "platform/audio/audio_clips.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/scene_loader.h"
#include "platform/nav/nav_bake_cache.h"
#include "platform/runtime/runtime.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include <unistd.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

enum class Start { Cold, Warm, NewProcess };

void loadGameplayFromMenu(benchmark::State& state, Start start)
{
    Log::setConsole(false);
    Log::setMinimumLevel(LogLevel::Warning);
    SceneLoader::setDataRoot(LONGSHOT_DATA_DIR);
    const auto folder = std::filesystem::temp_directory_path() / ("longshot-menu-load-bench-" + std::to_string(::getpid()));
    double longest = 0, frames = 0, stageMs[4] = {0, 0, 0, 0};
    for (auto _ : state) {
        state.PauseTiming();
        Globals::reset();
        RuntimeOptions options;
        options.headless = true;
        options.memoryStore = true;
        options.dataDir = folder.string();
        auto runtime = std::make_unique<Runtime>(options);
        Engine& engine = runtime->engine();
        engine.scenes().loadSceneNow("MainMenu");
        engine.step(kFrame);
        if (start != Start::Warm) {
            NavBakeCache::clearMemory();
            AudioClips::clear();
        }
        if (start == Start::Cold) std::filesystem::remove_all(folder / "navmesh");
        state.ResumeTiming();

        auto load = engine.scenes().loadSceneAsync("Gameplay");
        int n = 0;
        while (!load->isDone()) {
            // parse, sounds, build, then the switch: 0.3 of the bar per stage before it.
            const int stage = std::min(3, static_cast<int>(load->progress() / 0.3f + 0.01f));
            const auto t0 = std::chrono::steady_clock::now();
            engine.step(kFrame);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            longest = std::max(longest, ms);
            stageMs[stage] += ms;
            ++n;
        }
        frames += n;

        state.PauseTiming();
        runtime.reset();
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["frames"] = frames / runs;
    state.counters["longest_frame_ms"] = longest;
    state.counters["parse_ms"] = stageMs[0] / runs;
    state.counters["sounds_ms"] = stageMs[1] / runs;
    state.counters["build_ms"] = stageMs[2] / runs;
    state.counters["activate_bake_ms"] = stageMs[3] / runs;
    std::filesystem::remove_all(folder);
}

void BM_GameplayLoadFromMenuCold(benchmark::State& state) { loadGameplayFromMenu(state, Start::Cold); }
void BM_GameplayLoadFromMenuWarm(benchmark::State& state) { loadGameplayFromMenu(state, Start::Warm); }
void BM_GameplayLoadFromMenuNewProcess(benchmark::State& state) { loadGameplayFromMenu(state, Start::NewProcess); }

}  // namespace

BENCHMARK(BM_GameplayLoadFromMenuCold)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GameplayLoadFromMenuWarm)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GameplayLoadFromMenuNewProcess)->Unit(benchmark::kMillisecond)->Iterations(5);

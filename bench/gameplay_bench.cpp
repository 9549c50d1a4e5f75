// One frame of game logic in a real mission of the Gameplay scene while the
// built-in player plays it through the touch controls: the HUD and its
// layout, the touch look, the reticle ray, the weapon kit, the soldiers and
// their routines, physics and navigation; only drawing is left out (null
// renderer). Measured over the first 5 s after the briefing, while the
// soldiers are alerted and firing back. Goal: a small fraction of a phone's
// 16.7 ms frame.
#include "autoplay/auto_player.h"
#include "gameplay_levels.h"
#include "mission/game_controller.h"
#include "mission/progress_store.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/scene_loader.h"
#include "platform/input/input_service.h"
#include "platform/runtime/runtime.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMeasuredFrames = 300;
constexpr double kFrameBudgetUs = 1e6 / 60.0;  // a 60 Hz phone's frame
constexpr int kBusyFrames = 60 * 40;            // 40 s of play after the briefing

// The number of the level at this place ("Level<N> <Place>" objects, in the
// mission controller's order); 0 when there is none.
int levelNumberOf(const std::string& place)
{
    return gameplay_levels::numberOf(std::string(LONGSHOT_DATA_DIR) + "/scenes/Gameplay.json", place);
}

class PlayedMission {
public:
    explicit PlayedMission(int levelNumber) : player_(1)
    {
        Log::setConsole(false);
        Log::setMinimumLevel(LogLevel::Warning);
        SceneLoader::setDataRoot(LONGSHOT_DATA_DIR);
        Globals::reset();
        Globals::currentLevelNumber = levelNumber;
        folder_ = std::filesystem::temp_directory_path() / ("longshot-gameplay-bench-" + std::to_string(::getpid()));
        RuntimeOptions options;
        options.headless = true;
        options.memoryStore = true;
        options.dataDir = folder_.string();
        runtime_ = std::make_unique<Runtime>(options);
        if (!engine().scenes().loadSceneNow("Gameplay")) return;
        input_ = engine().service<InputService>();
        if (input_) input_->addSource(&player_);
        // The briefing, read and dismissed by the player's own tap.
        for (int i = 0; i < 60 * 20 && !started(); ++i) engine().step(kFrame);
    }
    ~PlayedMission()
    {
        if (input_) input_->removeSource(&player_);
        runtime_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    bool started() const
    {
        const GameController* gc = GameController::Instance.get();
        return gc && gc->isMissionStarted;
    }
    bool ended() const
    {
        const GameController* gc = GameController::Instance.get();
        return !gc || gc->missionEnded();
    }
    Engine& engine() { return runtime_->engine(); }
    void frame() { engine().step(kFrame); }

private:
    AutoPlayer player_;
    std::filesystem::path folder_;
    std::unique_ptr<Runtime> runtime_;
    InputService* input_ = nullptr;
};

void BM_GameplayFrame(benchmark::State& state)
{
    PlayedMission mission(static_cast<int>(state.range(0)));
    if (!mission.started()) {
        state.SkipWithError("the mission did not start (scene missing, or the briefing was never dismissed)");
        return;
    }
    int playing = 0;
    for (auto _ : state) {
        mission.frame();
        if (!mission.ended()) ++playing;
    }
    state.counters["frames_in_play"] = playing;
}
// Level 3: the checkpoint with its waves; level 7: the depot's riflemen fighting from cover.
BENCHMARK(BM_GameplayFrame)->Arg(1)->Arg(3)->Arg(7)->Iterations(kMeasuredFrames)->Repetitions(3)
    ->Unit(benchmark::kMicrosecond);

// The busiest levels (the most soldiers, civilians and props moving at once),
// played by the built-in player for 40 s after the briefing, or until the
// mission ends: the mean and the worst frame against a 60 Hz frame. The
// worst is in this thread's CPU time: on a shared machine a wall-clock worst
// is mostly another process's 4 ms time slice.
double threadCpuUs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

void BM_BusyLevelFrame(benchmark::State& state, const char* place)
{
    const int level = levelNumberOf(place);
    if (level == 0) {
        state.SkipWithError("no level at this place in the Gameplay scene");
        return;
    }
    PlayedMission mission(level);
    if (!mission.started()) {
        state.SkipWithError("the mission did not start (scene missing, or the briefing was never dismissed)");
        return;
    }
    int playing = 0;
    double totalUs = 0, worstUs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadCpuUs();
        mission.frame();
        worstUs = std::max(worstUs, threadCpuUs() - cpuStart);
        totalUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        if (!mission.ended()) ++playing;
    }
    const double meanUs = totalUs / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["level"] = level;
    state.counters["frames_in_play"] = playing;
    state.counters["worst_cpu_frame_us"] = worstUs;
    state.counters["budget_pct"] = 100.0 * meanUs / kFrameBudgetUs;
    state.counters["worst_budget_pct"] = 100.0 * worstUs / kFrameBudgetUs;
}
BENCHMARK_CAPTURE(BM_BusyLevelFrame, Bridge, "Bridge")->Iterations(kBusyFrames)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BusyLevelFrame, Market, "Market")->Iterations(kBusyFrames)->Repetitions(3)->Unit(benchmark::kMicrosecond);

}  // namespace

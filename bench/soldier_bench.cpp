// One frame of a level with N alerted soldiers made from the soldier
// template: their behaviour and alert routines, shot ticks with their rays
// to the player, navmesh agents running between alert points, animators,
// tracers, and the physics that follows their animated hit zones. Goal: at
// most 0.5 ms a frame for 50 soldiers on one core.
#include "characters/terrorist_controller.h"
#include "mission/game_controller.h"
#include "mission/progress_store.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/data/scene_loader.h"
#include "platform/runtime/runtime.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
const char* const kClasses[] = {"Soldier", "Commandor", "Chief", "Ranger"};

std::string vec(float x, float y, float z)
{
    std::ostringstream s;
    s << "[" << x << ", " << y << ", " << z << "]";
    return s.str();
}

// A 200 m ground with a few walls to hide behind, the mission controller
// with a started level, the player 60 m back and the soldiers in rows in
// front of it, each running between two alert points of its own.
std::string levelJson(int soldiers)
{
    std::string objects = R"(
      {"name": "GameController", "components": [{"type": "GameController", "levels": [{"ref": "L1"}],
         "ui": {"ref": "hud"}, "mainPlayer": {"ref": "player"}}]},
      {"id": "hud", "name": "HUD", "components": [{"type": "NullGameplayHud"}, {"type": "NullAdRequests"}]},
      {"id": "L1", "name": "Level1", "active": false, "components": [
         {"type": "LevelController", "levelTimer": 100000},
         {"type": "LevelMeta", "levelConditions": {"isKillEnemies": true, "totalEnemies": 1000}}]},
      {"name": "Ground", "position": [0, -0.5, 0], "layer": "Static",
       "components": [{"type": "BoxCollider", "size": [200, 1, 200]}, {"type": "NavMeshSource"}]},
      {"id": "player", "name": "Player", "tag": "Player", "layer": "Player", "position": [0, 0, -60],
       "components": [{"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.4, "height": 1.8},
                      {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                      {"type": "PlayerBody"}],
       "children": [{"name": "BulletPoint", "tag": "BulletPoint", "position": [0, 1.6, 0]}]})";
    for (int i = 0; i < 12; ++i) {
        const float x = -66.0f + 12.0f * static_cast<float>(i);
        objects += R"(, {"name": "Wall", "layer": "Static", "position": )" + vec(x, 1.0f, -30.0f + 7.0f * static_cast<float>(i % 3)) +
                   R"(, "components": [{"type": "BoxCollider", "size": [3, 2, 0.6]}, {"type": "NavMeshSource", "walkable": false}]})";
    }
    const int perRow = 20;
    for (int i = 0; i < soldiers; ++i) {
        const float x = -57.0f + 6.0f * static_cast<float>(i % perRow);
        const float z = -10.0f + 6.0f * static_cast<float>(i / perRow);
        const std::string id = std::to_string(i);
        objects += R"(, {"id": "a)" + id + R"(", "name": "Alert", "position": )" + vec(x - 2.0f, 0, z) + "}";
        objects += R"(, {"id": "b)" + id + R"(", "name": "Alert", "position": )" + vec(x + 2.0f, 0, z - 2.0f) + "}";
        objects += R"(, {"name": "Soldier", "template": "soldier", "position": )" + vec(x, 0, z) +
                   R"(, "overrides": {"TerroristController": {"TypeOfEnemies": ")" + kClasses[i % 4] +
                   R"(", "alertInStart": true, "PingPong": true, "AlertPoints": [{"ref": "a)" + id + R"("}, {"ref": "b)" + id +
                   R"("}]}}})";
    }
    return "{\"objects\": [" + objects + "]}";
}

class SoldierLevel {
public:
    explicit SoldierLevel(int soldiers)
    {
        Log::setConsole(false);
        Log::setMinimumLevel(LogLevel::Warning);
        SceneLoader::setDataRoot(LONGSHOT_DATA_DIR);
        Globals::reset();
        folder_ = std::filesystem::temp_directory_path() / ("longshot-soldier-bench-" + std::to_string(::getpid()));
        RuntimeOptions options;
        options.headless = true;
        options.memoryStore = true;
        options.dataDir = folder_.string();
        runtime_ = std::make_unique<Runtime>(options);
        std::vector<GameObject*> built;
        if (!SceneLoader::build(levelJson(soldiers), "soldier_bench.json", built)) {
            ok_ = false;
            return;
        }
        engine().bringToLife(built);
        engine().step(kFrame);
        GameController::Instance->startMissionOnClick();
        // Past every set-up (1 s) and into the alert routines.
        for (int i = 0; i < 240; ++i) frame();
    }
    ~SoldierLevel()
    {
        runtime_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    bool ok() const { return ok_; }
    Engine& engine() { return runtime_->engine(); }

    void frame()
    {
        // The player is kept alive, or the mission would end and time stop.
        GameController::Instance->playerHP = 100.0f;
        engine().step(kFrame);
    }

    int alerted() const
    {
        int n = 0;
        for (const GameObject* o : Engine::get().objects())
            if (const auto* s = o->getComponent<TerroristController>(); s && !s->canAlertOther && !s->MyName.empty()) ++n;
        return n;
    }
    int shooting() const
    {
        int n = 0;
        for (const GameObject* o : Engine::get().objects())
            if (const auto* s = o->getComponent<TerroristController>(); s && s->isShooting()) ++n;
        return n;
    }

private:
    std::filesystem::path folder_;
    std::unique_ptr<Runtime> runtime_;
    bool ok_ = true;
};

void BM_FrameWithAlertedSoldiers(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    SoldierLevel level(n);
    if (!level.ok()) {
        state.SkipWithError(SceneLoader::lastError().c_str());
        return;
    }
    if (level.alerted() != n) {
        state.SkipWithError("not every soldier was alerted");
        return;
    }
    for (auto _ : state) level.frame();
    // Outside the timing: how many were firing, sampled over a second.
    int shooting = 0;
    for (int i = 0; i < 60; ++i) {
        level.frame();
        shooting += level.shooting();
    }
    state.counters["shooting"] = shooting / 60.0;
    state.counters["per_soldier"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithAlertedSoldiers)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

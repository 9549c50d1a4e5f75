// The headless test world: a live engine with the null back-ends and the data
// loader, a temporary data folder, a captured log, and frame stepping at a
// fixed 1/60 s, the same loop the game runs.
#pragma once

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"

#include <filesystem>
#include <memory>
#include <string>

class TestWorld {
public:
    struct Options {
        bool fileStore = true;   // a fresh SQLite store in the temporary data folder (else in memory)
        std::uint64_t seed = 1;
    };
    TestWorld();
    explicit TestWorld(Options options);
    ~TestWorld();

    Engine& engine() { return runtime_->engine(); }
    Runtime& runtime() { return *runtime_; }
    LogCapture& log() { return log_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    static constexpr float kFrame = 1.0f / 60.0f;
    void step(int frames = 1, float dt = kFrame);
    // Steps whole frames until at least this much simulated (scaled) time passed.
    void stepSeconds(float seconds, float dt = kFrame);
    // Frames until the condition holds; false when maxFrames ran out.
    template <class F> bool stepUntil(F condition, int maxFrames = 6000, float dt = kFrame)
    {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            step(1, dt);
        }
        return condition();
    }

    // Scene files: a path, or JSON text written in the test.
    bool loadSceneFile(const std::string& path);
    bool loadSceneJson(const std::string& json, const std::string& fileName = "test_scene.json");

    GameObject* create(const std::string& name, Transform* parent = nullptr) { return engine().createObject(name, parent); }

    // Where the project's data lives (data/ at the source root).
    static std::string dataPath(const std::string& relative);

private:
    std::filesystem::path dataDir_;
    LogCapture log_;
    std::unique_ptr<Runtime> runtime_;
};

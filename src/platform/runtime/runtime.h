// The runtime: one engine with its services, the data folder and the store,
// set up the same way for the game, its headless runs and the tests. Each
// service registers a factory once (LONGSHOT_SERVICE at the bottom of its
// source file); the runtime creates them in order and each factory decides
// whether it applies (a window needs a display, a null back-end does not).
#pragma once

#include "platform/core/engine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct RuntimeOptions {
    bool headless = true;      // null renderer, null audio, no window
    std::string dataDir;       // store and downloads; empty: the user's data folder
    bool memoryStore = false;  // keep the store in memory (tests that do not need a file)
    std::uint64_t seed = 1;
    int width = 1280, height = 720;
    bool audio = false;        // open the audio device (windowed runs)
    bool offscreen = false;    // headless, but draw with offscreen GL (screenshots)
};

using ServiceFactory = std::function<std::unique_ptr<EngineService>(const RuntimeOptions&, Engine&)>;

class ServiceRegistry {
public:
    // Lower orders run first in every frame hook (input 10, physics 20, nav 30,
    // animation 40, audio 50, ui 60, render 90).
    static void add(const char* name, int order, ServiceFactory factory);
    struct Entry {
        std::string name;
        int order;
        ServiceFactory factory;
    };
    static std::vector<Entry> entries();  // sorted by order
};

#define LONGSHOT_SERVICE(Name, Order, ...)                                          \
    [[maybe_unused]] static const bool longshotService_##Name = [] {                \
        ServiceRegistry::add(#Name, Order, __VA_ARGS__);                            \
        return true;                                                                \
    }()

class KeyValueStore;

class Runtime {
public:
    explicit Runtime(RuntimeOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Engine& engine() { return *engine_; }
    const RuntimeOptions& options() const { return options_; }
    const std::string& dataDir() const { return dataDir_; }
    KeyValueStore& store() { return *store_; }

    // The user's data folder ($XDG_DATA_HOME/longshot or ~/.local/share/longshot).
    static std::string defaultDataDir();

private:
    RuntimeOptions options_;
    std::string dataDir_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<Engine> engine_;
};

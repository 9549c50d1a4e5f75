// Runs one variant through one W1 run: build, timed bake, spawn, warm-up,
// then the measured frames with frame and logic times and the counters.
#pragma once

#include <functional>
#include <memory>

#include "w1_counters.h"
#include "w1_variant.h"

namespace w1 {

struct RunSettings {
    int soldiers = 10;
    int warmupFrames = 100;
    int measuredFrames = 1000;
};

struct RunResult {
    int soldiers = 0;
    int polygons = 0;
    double bakeMs = 0;
    double bakeCpuMs = 0;    // user + system CPU of the process over the bake: on a shared core, its own share
    double frameMeanUs = 0;
    double frameP99Us = 0;
    double logicMeanUs = 0;
    double logicP99Us = 0;
    double windowCpuMs = 0;  // user + system CPU of the process over the measured frames
    Counters counters;
};

using VariantFactory = std::function<std::unique_ptr<Variant>()>;

// A fresh variant and a fresh level for every run.
RunResult runOnce(const VariantFactory& makeVariant, const RunSettings& settings);

}  // namespace w1

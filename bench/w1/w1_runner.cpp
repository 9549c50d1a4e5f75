/*
 * Takes a new variant through one complete run and returns its timings and counters. Build and
 * spawn stay outside the timed spans; the bake and the measured frames each get wall-clock and
 * process CPU time.
 */
#include "w1_runner.h"

#include <sys/resource.h>

#include <vector>

#include "w1_clock.h"
#include "w1_layout.h"
#include "w1_stats.h"

namespace w1 {

namespace {

// CPU time of all the process's threads, so a bake on several threads can show more CPU than wall
// time.
std::int64_t processCpuNs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ns = [](const timeval& t) { return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_usec * 1000; };
    return ns(usage.ru_utime) + ns(usage.ru_stime);
}

}  // namespace

RunResult runOnce(const VariantFactory& makeVariant, const RunSettings& settings)
{
    RunResult result;
    result.soldiers = settings.soldiers;

    // Declared before the variant and so destroyed after it, which matters to a variant that keeps
    // a pointer to the level.
    const Layout layout = makeLayout(settings.soldiers);
    std::unique_ptr<Variant> variant = makeVariant();
    variant->build(layout.level);

    const std::int64_t bakeStart = nowNs(), bakeCpuStart = processCpuNs();
    result.polygons = variant->bake();
    result.bakeMs = static_cast<double>(nowNs() - bakeStart) / 1e6;
    result.bakeCpuMs = static_cast<double>(processCpuNs() - bakeCpuStart) / 1e6;

    variant->spawn(layout.spawns);

    // Warm-up work is counted apart and dropped, so the result's counters cover the measured
    // frames alone.
    Counters warmup;
    for (int k = 0; k < settings.warmupFrames; ++k) variant->frame(warmup);

    // Sized before the window: the measured loop itself allocates nothing.
    const auto frames = static_cast<std::size_t>(settings.measuredFrames);
    std::vector<std::int64_t> frameNs(frames);
    std::vector<std::int64_t> logicNs(frames);
    const std::int64_t cpuStart = processCpuNs();
    // One timestamp ends frame k and starts frame k + 1.
    std::int64_t tickStart = nowNs();
    for (std::size_t k = 0; k < frames; ++k) {
        logicNs[k] = variant->frame(result.counters);
        const std::int64_t nextTick = nowNs();
        frameNs[k] = nextTick - tickStart;
        tickStart = nextTick;
    }
    result.windowCpuMs = static_cast<double>(processCpuNs() - cpuStart) / 1e6;

    // Nanoseconds to microseconds.
    result.frameMeanUs = mean(frameNs) / 1e3;
    result.frameP99Us = static_cast<double>(p99(frameNs)) / 1e3;
    result.logicMeanUs = mean(logicNs) / 1e3;
    result.logicP99Us = static_cast<double>(p99(logicNs)) / 1e3;
    return result;
}

}  // namespace w1

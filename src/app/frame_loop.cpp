#include "app/frame_loop.h"

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/runtime/run_report.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui_service.h"

#include <algorithm>

namespace {

// A headless run with no --seconds stops at the end of the mission; this cap
// keeps a scene without a mission from running forever.
constexpr double kHeadlessSafetyCapSeconds = 3600.0;
// After the mission ends, let the result screen count up and save.
constexpr double kAfterEndSeconds = 12.0;
// A long stall (a debugger, a dragged window) must not become one huge step.
constexpr float kMaxFrameSeconds = 0.1f;

// Whether the run has done what it was asked to; unscaled time, so a frozen
// game (time scale 0 after game over) still ends.
class StopRule {
public:
    explicit StopRule(const AppOptions& options) : options_(options) {}
    bool done()
    {
        const double now = Time::unscaledTimeAsDouble();
        if (options_.seconds) return Time::timeAsDouble() >= *options_.seconds - 1e-6 || now >= *options_.seconds + 600.0;
        if (!RunReport::endResult().empty() && endedAt_ < 0) endedAt_ = now;
        if (endedAt_ >= 0 && now - endedAt_ >= kAfterEndSeconds) return true;
        if (options_.headless && now >= kHeadlessSafetyCapSeconds) {
            Log::warning("Headless run stopped after ", kHeadlessSafetyCapSeconds, " s with no mission end");
            return true;
        }
        return false;
    }
    // A window stays open after the mission; only a headless run stops on its own.
    bool stopsAtMissionEnd() const { return options_.headless || options_.seconds.has_value(); }

private:
    const AppOptions& options_;
    double endedAt_ = -1;
};

}  // namespace

LoopResult runHeadless(Runtime& runtime, const AppOptions& options)
{
    Engine& engine = runtime.engine();
    constexpr float kFrame = 1.0f / 60.0f;
    StopRule stop(options);
    LoopResult result;
    // The game and the built-in player read the UI through the service alone.
    if (UiService* ui = engine.service<UiService>()) ui->putOffDrawing(true);
    while (!engine.quitRequested()) {
        engine.step(kFrame);
        ++result.frames;
        if (stop.done()) break;
    }
    return result;
}

LoopResult runWindowed(Runtime& runtime, const AppOptions& options)
{
    Engine& engine = runtime.engine();
    LoopResult result;
    Renderer* renderer = engine.service<Renderer>();
    Window* window = renderer ? renderer->window() : nullptr;
    if (!window) {
        Log::error("No window could be opened (no display, or no OpenGL 3.3); try --headless");
        result.status = 1;
        return result;
    }
    StopRule stop(options);
    window->secondsSinceLastFrame();  // the clock starts with the first frame
    while (!engine.quitRequested()) {
        if (!window->pumpEvents()) break;
        const float dt = std::min(kMaxFrameSeconds, static_cast<float>(window->secondsSinceLastFrame()));
        engine.step(dt);  // draws and swaps in its render step
        ++result.frames;
        // Nothing may pace the swap (the offscreen driver, an X server that ignores vsync): hold the rate.
        window->waitUntilFrameTime(window->frameSeconds());
        if (stop.stopsAtMissionEnd() && stop.done()) break;
    }
    return result;
}

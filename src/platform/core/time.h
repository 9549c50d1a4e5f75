// Game time. The engine advances it once per frame; everything reads it here.
// The time scale is process-wide and survives scene loads.
#pragma once

#include <cstdint>

struct TimeState {
    double time = 0, unscaledTime = 0, fixedTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0, smoothDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float time() { return static_cast<float>(s_.time); }
    static double timeAsDouble() { return s_.time; }
    static float unscaledTime() { return static_cast<float>(s_.unscaledTime); }
    static double unscaledTimeAsDouble() { return s_.unscaledTime; }
    static float realtimeSinceStartup() { return static_cast<float>(s_.unscaledTime); }
    // Inside the fixed step this is the fixed step length, as physics code expects.
    static float deltaTime() { return s_.inFixedStep ? s_.fixedDeltaTime : s_.deltaTime; }
    static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
    static float smoothDeltaTime() { return s_.smoothDeltaTime; }
    static float fixedDeltaTime() { return s_.fixedDeltaTime; }
    static float fixedTime() { return static_cast<float>(s_.fixedTime); }
    static float timeScale() { return s_.timeScale; }
    static void setTimeScale(float scale) { s_.timeScale = scale < 0 ? 0 : scale; }
    // The fixed step's length (0.02 s unless changed; a new engine starts at 0.02 s again).
    static void setFixedDeltaTime(float step)
    {
        if (step > 0) s_.fixedDeltaTime = step;
    }
    static std::int64_t frameCount() { return s_.frameCount; }
    static bool inFixedStep() { return s_.inFixedStep; }

private:
    friend class Engine;
    using State = TimeState;
    static inline TimeState s_{};
};

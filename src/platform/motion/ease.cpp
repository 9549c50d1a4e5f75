/*
 * Maps tween progress to eased progress with one stateless closed-form function, and registers the
 * curves' names with the numbers that stand for them.
 */
#include "platform/motion/ease.h"

#include "platform/data/component_registration.h"

#include <algorithm>
#include <cmath>

float ease::evaluate(Ease curve, float t)
{
    // Late or early progress is pinned to the ends, so 1.2 gives the same result as 1.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (curve) {
    case Ease::Linear: return t;
    case Ease::OutBack: {
        // The usual 10 % overshoot before settling.
        constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
        if (t >= 1.0f) return 1.0f;
        const float u = t - 1.0f;
        return 1.0f + c3 * u * u * u + c1 * u * u;
    }
    case Ease::PingPong: return t < 0.5f ? 2.0f * t : 2.0f - 2.0f * t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InBack: {
        // Pulls back a little before it leaves.
        constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
        // Dips below zero first: t = 0.5 gives about -0.088, so callers must accept values outside
        // 0..1.
        return c3 * t * t * t - c1 * t * t;
    }
    case Ease::InOutSine: return t >= 1.0f ? 1.0f : 0.5f - 0.5f * std::cos(t * 3.14159265358979f);
    }
    return t;
}

// Each number must equal the enumerator's position in Ease, so a new curve goes at the end of
// both.
LONGSHOT_ENUM_NAMES(Ease, {{"Linear", 0}, {"OutBack", 1}, {"PingPong", 2}, {"InQuad", 3}, {"OutQuad", 4}, {"InOutQuad", 5}, {"InOutSine", 6}, {"InBack", 7}});

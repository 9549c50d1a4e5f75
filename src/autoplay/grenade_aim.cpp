#include "autoplay/grenade_aim.h"

#include "platform/core/math.h"

#include <algorithm>
#include <cmath>

namespace {
// The rule of thumb: looking this far up a lob carries this far, and each
// degree higher lands it this much shorter. A lob is always thrown high, so
// higher is always shorter and the corrections never change their sense.
constexpr float kThumbPitch = 50.0f;
constexpr float kThumbCarry = 20.0f;
constexpr float kThumbMetresPerDegree = -0.45f;
constexpr float kLowest = 35.0f, kHighest = 80.0f;
}  // namespace

float GrenadeAim::pitchFor(float distance) const
{
    float pitch = kThumbPitch + (distance - kThumbCarry) / kThumbMetresPerDegree;
    if (count_ == 1) {
        // One lob seen: move from it by the rule's slope.
        pitch = lobs_[0].pitch + (distance - lobs_[0].carried) / kThumbMetresPerDegree;
    } else if (count_ >= 2) {
        // The two lobs that came nearest this distance give the slope.
        int a = -1, b = -1;
        for (int i = 0; i < count_; ++i) {
            const float miss = std::abs(lobs_[static_cast<std::size_t>(i)].carried - distance);
            if (a < 0 || miss < std::abs(lobs_[static_cast<std::size_t>(a)].carried - distance)) {
                b = a;
                a = i;
            } else if (b < 0 || miss < std::abs(lobs_[static_cast<std::size_t>(b)].carried - distance)) {
                b = i;
            }
        }
        const Lob& p = lobs_[static_cast<std::size_t>(a)];
        const Lob& q = lobs_[static_cast<std::size_t>(b)];
        float slope = std::abs(p.pitch - q.pitch) > 0.5f ? (p.carried - q.carried) / (p.pitch - q.pitch)
                                                         : kThumbMetresPerDegree;
        // Higher lobs land shorter on the arcs a player throws; anything else is a misreading.
        if (slope > -0.05f || slope < -3.0f) slope = kThumbMetresPerDegree;
        pitch = p.pitch + (distance - p.carried) / slope;
    }
    return std::clamp(pitch, kLowest, kHighest);
}

void GrenadeAim::landed(float pitch, float carried)
{
    // Past the last slot the newest lob takes the place of the oldest.
    if (count_ == static_cast<int>(lobs_.size())) {
        for (std::size_t i = 1; i < lobs_.size(); ++i) lobs_[i - 1] = lobs_[i];
        --count_;
    }
    lobs_[static_cast<std::size_t>(count_++)] = Lob{pitch, carried};
}

/*
 * Derives the pose from the elapsed time on each frame, not from the previous frame's pose, so
 * frame rate adds no drift. Start() has to record the rest pose before it applies the first
 * offset. Update() then adds both curves to that stored pose.
 */
#include "controls/trap_motion.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/component_registration.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kTwoPi = 6.2831853f;
}

void TrapMotion::Start()
{
    restPosition_ = transform().localPosition();
    restRotation_ = transform().localRotation();
    start_ = Time::unscaledTimeAsDouble();
    transform().setLocalPosition(restPosition_ + offsetAt(0.0f));
}

Vec3 TrapMotion::offsetAt(float t) const
{
    if (settleSeconds <= 0.0f || t >= settleSeconds) return Vec3(0.0f);
    // With settleSeconds 0.4 and t 0.2, left is 0.5, so a quarter of fromOffset remains.
    const float left = 1.0f - std::max(t, 0.0f) / settleSeconds;
    return fromOffset * (left * left);  // quick at first, easing in to rest
}

float TrapMotion::swingAt(float t) const
{
    // Counting from the end of settling makes the sine begin at zero, so the rotation does not
    // jump.
    const float since = t - std::max(settleSeconds, 0.0f);
    if (swingDegrees == 0.0f || since <= 0.0f) return 0.0f;
    return swingDegrees * std::exp(-swingDamping * since) * std::sin(kTwoPi * swingHz * since);
}

void TrapMotion::Update()
{
    const float t = static_cast<float>(Time::unscaledTimeAsDouble() - start_);
    transform().setLocalPosition(restPosition_ + offsetAt(t));
    transform().setLocalRotation(restRotation_ * math::fromEuler({0.0f, 0.0f, swingAt(t)}));
}

LONGSHOT_COMPONENT(TrapMotion)
{
    r.field("fromOffset", &TrapMotion::fromOffset);
    r.field("settleSeconds", &TrapMotion::settleSeconds);
    r.field("swingDegrees", &TrapMotion::swingDegrees);
    r.field("swingHz", &TrapMotion::swingHz);
    r.field("swingDamping", &TrapMotion::swingDamping);
}

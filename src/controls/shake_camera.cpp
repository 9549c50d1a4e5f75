/*
 * Turns the object by a random pitch and yaw that shrink as shakeDuration decays. ShakeCameraMine
 * sets the starting values and launches the shake routine unless one is running. A running routine
 * picks up the new values from the shared members when it next resumes.
 */
#include "controls/shake_camera.h"

#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/component_registration.h"

void ShakeCamera::OnEnable()
{
    if (!instance) instance.reset(this);
    if (debugMode) ShakeCameraMine();
}

void ShakeCamera::ShakeCameraMine(float amount, float duration)
{
    // With 2 degrees left, adding 3 restarts the decay from 5.
    shakeAmount += amount;
    shakeDuration += duration;
    ShakeCameraMine();
}

void ShakeCamera::ShakeCameraMine()
{
    startAmount = shakeAmount;
    startDuration = shakeDuration;
    if (!isRunning) startRoutine(shake());
}

Routine ShakeCamera::shake()
{
    isRunning = true;
    while (shakeDuration > 0.01f) {
        // A random point inside the unit sphere.
        Vec3 p;
        do {
            p = {Random::range(-1.0f, 1.0f), Random::range(-1.0f, 1.0f), Random::range(-1.0f, 1.0f)};
        } while (glm::dot(p, p) > 1.0f);
        const float amount = shakeAmount;
        shakePercentage = startDuration > 0.0f ? shakeDuration / startDuration : 0.0f;
        shakeAmount = startAmount * shakePercentage;
        // Takes off a share, not a fixed amount, so the value is no count of seconds: from 1 it
        // needs about ln(100) = 4.6 s to reach 0.01.
        shakeDuration = math::lerp(shakeDuration, 0.0f, Time::deltaTime());
        const Quat target = math::fromEuler({p.x * amount, p.y * amount, 0.0f});
        if (smooth) transform().setLocalRotation(glm::slerp(transform().localRotation(), target,
                                                            math::clamp01(Time::deltaTime() * smoothAmount)));
        else transform().setLocalRotation(target);
        co_await NextFrame{};
    }
    // The rest pose is the identity rotation, so another local rotation set beforehand is not
    // restored.
    transform().setLocalRotation(Quat(1, 0, 0, 0));
    isRunning = false;
}

LONGSHOT_COMPONENT(ShakeCamera)
{
    r.field("debugMode", &ShakeCamera::debugMode);
    r.field("shakeAmount", &ShakeCamera::shakeAmount);
    r.field("shakeDuration", &ShakeCamera::shakeDuration);
    r.field("smooth", &ShakeCamera::smooth);
    r.field("smoothAmount", &ShakeCamera::smoothAmount);
    r.op("ShakeCameraMine", static_cast<void (ShakeCamera::*)()>(&ShakeCamera::ShakeCameraMine));
}

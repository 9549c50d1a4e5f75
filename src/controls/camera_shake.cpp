/*
 * Turns blast events into a fading tilt of the camera's drawn view. One enabled shake at a time
 * holds the kit's blast hook; a blast goes through strengthOf into shake, which restarts the
 * timer, and Update writes the tilt until the time is up. Disabling straightens the view and, for
 * the owner, frees the hook.
 */
#include "controls/camera_shake.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/component_registration.h"
#include "platform/kit/kit_hooks.h"
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kTwoPi = 6.2831853f;

// The kit has one blast hook; the first live shake owns it.
Ref<CameraShake>& hookOwner()
{
    static Ref<CameraShake> owner;
    return owner;
}
}  // namespace

void CameraShake::OnEnable()
{
    if (hookOwner()) return;
    hookOwner().reset(this);
    KitHooks::onBlast = [](const BlastEvent& blast) {
        if (CameraShake* s = hookOwner().get()) s->shake(s->strengthOf(blast));
    };
}

void CameraShake::OnDisable()
{
    if (Camera* cam = camera()) cam->shake = Quat(1, 0, 0, 0);
    strength_ = 0.0f;
    // A shake that does not own the hook must leave it alone, or the owner would stop hearing
    // blasts.
    if (hookOwner().get() != this) return;
    hookOwner().reset(nullptr);
    KitHooks::onBlast = nullptr;
}

float CameraShake::strengthOf(const BlastEvent& blast) const
{
    const float distance = glm::distance(transform().position(), blast.center);
    const float falloff = std::max(reach, 1.0f);
    // Full strength within the blast radius, then falling to zero over reach. With reach 45 and
    // radius 5, a blast 27.5 m away gives 0.5, squared to 0.25, and a flash half of that.
    const float near = 1.0f - std::clamp((distance - blast.radius) / falloff, 0.0f, 1.0f);
    return near * near * (blast.isFlash ? flashShare : 1.0f);
}

void CameraShake::shake(float strength)
{
    if (strength <= 0.0f) return;
    // A second blast during a shake starts it again if it is the stronger one now.
    const float now = strength_ * (1.0f - std::min(elapsed_ / std::max(seconds, 1e-3f), 1.0f));
    // At half time a 0.8 shake counts as 0.4 here, so a new 0.3 is ignored and a 0.5 takes over.
    if (strength < now) return;
    strength_ = std::min(strength, 1.0f);
    elapsed_ = 0.0f;
}

Vec3 CameraShake::tilt() const
{
    if (strength_ <= 0.0f || elapsed_ >= seconds) return Vec3(0.0f);
    const float left = 1.0f - elapsed_ / seconds;
    const float a = maxDegrees * strength_ * left * left;
    const float t = elapsed_ * kTwoPi * hz;
    // Three unrelated rates, so the shake does not trace a line.
    return {a * std::sin(t), 0.7f * a * std::sin(1.31f * t + 1.7f), 0.5f * a * std::sin(0.77f * t + 0.4f)};
}

void CameraShake::Update()
{
    if (strength_ <= 0.0f) return;
    elapsed_ += Time::deltaTime();
    // Zeroed before the tilt is read, so the last write levels the view; after that Update returns
    // early.
    if (elapsed_ >= seconds) strength_ = 0.0f;
    if (Camera* cam = camera()) cam->shake = math::fromEuler(tilt());
}

Camera* CameraShake::camera() const { return getComponent<Camera>(); }

LONGSHOT_COMPONENT(CameraShake)
{
    r.field("maxDegrees", &CameraShake::maxDegrees);
    r.field("seconds", &CameraShake::seconds);
    r.field("reach", &CameraShake::reach);
    r.field("flashShare", &CameraShake::flashShare);
    r.field("hz", &CameraShake::hz);
}

/*
 * Poses a gun each frame from the state of the Weapon above it. Start stores the rest pose and the
 * current shot count; LateUpdate then keeps one value for the kick and one for the reload, and
 * builds the pose from the rest pose again, so offsets never add up over frames. The weapon is
 * only read, never changed.
 */
#include "platform/kit/gun_model.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/component_registration.h"
#include "platform/kit/weapon.h"
#include "platform/render/mesh_renderer.h"

#include <algorithm>
#include <cmath>

void GunModel::Start()
{
    weapon_ = gameObject().getComponentInParent<Weapon>();
    gameObject().getComponentsInChildren<MeshRenderer>(renderers_, true);
    restPosition_ = transform().localPosition();
    restRotation_ = transform().localRotation();
    // Starting from the current count keeps shots fired earlier from causing a kick.
    shotsSeen_ = weapon_ ? weapon_->shotsFired() : 0;
}

void GunModel::show(bool on)
{
    if (on == shown_) return;
    shown_ = on;
    for (MeshRenderer* r : renderers_) r->setEnabled(on);
}

void GunModel::LateUpdate()
{
    const Weapon* weapon = weapon_;
    if (!weapon) return;
    const float dt = Time::deltaTime();
    // Any change in the count sets the kick to full instead of adding to it, so rapid fire cannot
    // push the gun further and further back.
    if (weapon->shotsFired() != shotsSeen_) {
        shotsSeen_ = weapon->shotsFired();
        kick_ = 1.0f;
    } else {
        // Exponential decay settles equally fast at any frame rate: at a recovery of 14, about
        // half is left after 0.05 seconds.
        kick_ *= std::exp(-kickRecovery * dt);
        if (kick_ < 1e-3f) kick_ = 0.0f;
    }
    // Down, hold, up: the reload's pose follows its own clock so it ends with the reload.
    if (weapon->isReloading()) {
        // A negative start means no reload is being timed, so only the first frame of a reload
        // sets the clock.
        if (reloadStart_ < 0.0) reloadStart_ = Time::timeAsDouble();
        const float length = std::max(weapon->reloadTime, 0.1f);
        const float t = std::clamp(static_cast<float>(Time::timeAsDouble() - reloadStart_) / length, 0.0f, 1.0f);
        // The factor 1.6 with the clamp flattens the top of the sine: the pose is full from about
        // t = 0.21 to 0.79.
        reloadPose_ = std::clamp(std::sin(t * 3.14159265f) * 1.6f, 0.0f, 1.0f);
    } else {
        reloadStart_ = -1.0;
        // A reload that is cut short eases out within a sixth of a second instead of snapping
        // back.
        reloadPose_ = std::max(0.0f, reloadPose_ - dt * 6.0f);
    }
    show(!(weapon->isZoomed() && weapon->scopeOverlay));

    const Vec3 offset{0.0f, 0.2f * kickBack * kick_ - reloadDip * reloadPose_, -kickBack * kick_};
    transform().setLocalPosition(restPosition_ + offset);
    const Vec3 euler{-kickPitch * kick_ - reloadPitch * reloadPose_, 0.0f, reloadRoll * reloadPose_};
    transform().setLocalRotation(restRotation_ * math::fromEuler(euler));
}

LONGSHOT_COMPONENT(GunModel)
{
    r.field("kickBack", &GunModel::kickBack);
    r.field("kickPitch", &GunModel::kickPitch);
    r.field("kickRecovery", &GunModel::kickRecovery);
    r.field("reloadDip", &GunModel::reloadDip);
    r.field("reloadPitch", &GunModel::reloadPitch);
    r.field("reloadRoll", &GunModel::reloadRoll);
}

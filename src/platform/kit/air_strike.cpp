/*
 * Runs a strike as one routine that places shells and then waits for them to report back. callAt
 * resets the counters and starts the routine; strike creates the shells and gives each an impact
 * point and a pointer to this object, through which the shell calls shellLanded. The routine
 * finishes once landed_ has caught up with dropped_.
 */
#include "platform/kit/air_strike.h"

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/data/component_registration.h"
#include "platform/data/scene_loader.h"
#include "platform/kit/air_strike_shell.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

void AirStrike::Start()
{
    // A callAt made before Start wins over the aimed point.
    if (targetFromAim && !called_) callAt(aimedPoint());
}

void AirStrike::callAt(const Vec3& target)
{
    called_ = true;
    target_ = target;
    dropped_ = 0;
    landed_ = 0;
    // Two routines at once would both drop shells and share the same counters.
    if (routine_) stopRoutine(routine_);
    running_ = true;
    routine_ = startRoutine(strike());
}

Vec3 AirStrike::aimedPoint() const
{
    const Camera* cam = aimCamera.get();
    if (!cam) cam = Camera::main();
    if (!cam) return transform().position();
    RaycastHit hit;
    const Transform& t = cam->transform();
    if (Physics::raycast(t.position(), t.forward(), aimRange, hit, aimLayers.bits)) return hit.point;
    return transform().position();
}

Vec3 AirStrike::impactPointNear(const Vec3& point) const
{
    // The ground under the point; the target's own height when there is none.
    RaycastHit hit;
    // The ray starts dropHeight above the point and is twice that long: with 60 it finds ground
    // from 60 m above the point to 60 m below it.
    const Vec3 above = point + math::kUp * dropHeight;
    if (Physics::raycast(above, -math::kUp, dropHeight * 2.0f, hit, aimLayers.bits)) return hit.point;
    return point;
}

Routine AirStrike::strike()
{
    co_await WaitForSeconds(delay);
    for (int i = 0; i < shellCount; ++i) {
        // Waiting before each later shell, not after each one, leaves no idle gap at the end. With
        // the defaults the fifth shell drops at 2 + 4 * 0.35 = 3.4 s.
        if (i > 0) co_await WaitForSeconds(shellInterval);
        Vec3 point = target_;
        if (i > 0) {
            const Vec2 offset = Random::insideUnitCircle() * spreadRadius;
            // The random offset is horizontal: its second component goes to z, and the height
            // comes from the ground search.
            point += Vec3(offset.x, 0.0f, offset.y);
        }
        // The first shell skips the ground search, so it hits the exact target even when that is a
        // point on a wall.
        const Vec3 impact = i == 0 ? target_ : impactPointNear(point);
        const Vec3 start = impact + math::kUp * dropHeight;
        // The shell looks straight down, so forward serves as its up vector; kUp would be parallel
        // to the view direction and define no rotation.
        GameObject* shell = SceneLoader::instantiate(shellTemplate, start, math::lookRotation(-math::kUp, math::kForward));
        ++dropped_;
        if (!shell) continue;  // the loader said why
        if (AirStrikeShell* s = shell->getComponent<AirStrikeShell>()) {
            s->speed = shellSpeed;
            s->aimAt(impact, this);
        }
    }
    // Every shell is on its way; wait for the last one before going.
    co_await WaitUntil([this] { return landed_ >= dropped_; });
    running_ = false;
    if (destroyWhenDone) destroy(&gameObject());
}

LONGSHOT_COMPONENT(AirStrike)
{
    r.field("shellTemplate", &AirStrike::shellTemplate);
    r.field("shellCount", &AirStrike::shellCount);
    r.field("delay", &AirStrike::delay);
    r.field("shellInterval", &AirStrike::shellInterval);
    r.field("spreadRadius", &AirStrike::spreadRadius);
    r.field("dropHeight", &AirStrike::dropHeight);
    r.field("shellSpeed", &AirStrike::shellSpeed);
    r.field("aimRange", &AirStrike::aimRange);
    r.field("aimLayers", &AirStrike::aimLayers);
    r.field("targetFromAim", &AirStrike::targetFromAim);
    r.field("destroyWhenDone", &AirStrike::destroyWhenDone);
    r.field("aimCamera", &AirStrike::aimCamera);
}

/*
 * Places and turns an object relative to a target, either at once (snap) or by a share of the
 * remaining gap per frame (LateUpdate). Both work out the position first and then the rotation as
 * seen from that new position. Without a target they leave the object alone.
 */
#include "platform/motion/follow_camera.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/data/component_registration.h"

#include <algorithm>

// Needs a target; the callers check for one.
Vec3 FollowCamera::wantedPosition() const
{
    const Transform& t = target->transform();
    return t.position() + (offsetInTargetSpace ? t.rotation() * offset : offset);
}

Quat FollowCamera::wantedRotation(const Vec3& from) const
{
    const Transform& t = target->transform();
    if (!lookAtTarget) return t.rotation();
    const Vec3 d = t.position() + lookOffset - from;
    // A target at the same spot gives no direction to look in, so the current rotation stays.
    return glm::dot(d, d) > 1e-10f ? math::lookRotation(d) : transform().rotation();
}

void FollowCamera::Start()
{
    if (snapOnStart) snap();
}

void FollowCamera::snap()
{
    if (!target) return;
    const Vec3 p = wantedPosition();
    transform().setPositionAndRotation(p, wantedRotation(p));
}

void FollowCamera::LateUpdate()
{
    if (!target) return;
    const float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    const Vec3 here = transform().position();
    // At moveSpeed 3 and a frame of 0.02 s this closes 6 % of the gap. The clamp keeps a long
    // frame from overshooting.
    const float m = moveSpeed <= 0.0f ? 1.0f : std::clamp(moveSpeed * dt, 0.0f, 1.0f);
    const Vec3 p = here + (wantedPosition() - here) * m;
    const float r = turnSpeed <= 0.0f ? 1.0f : std::clamp(turnSpeed * dt, 0.0f, 1.0f);
    const Quat q = glm::normalize(glm::slerp(transform().rotation(), wantedRotation(p), r));
    transform().setPositionAndRotation(p, q);
}

LONGSHOT_COMPONENT(FollowCamera)
{
    r.field("target", &FollowCamera::target);
    r.field("moveSpeed", &FollowCamera::moveSpeed);
    r.field("turnSpeed", &FollowCamera::turnSpeed);
    r.field("offset", &FollowCamera::offset);
    r.field("offsetInTargetSpace", &FollowCamera::offsetInTargetSpace);
    r.field("lookAtTarget", &FollowCamera::lookAtTarget);
    r.field("lookOffset", &FollowCamera::lookOffset);
    r.field("unscaledTime", &FollowCamera::unscaledTime);
    r.field("snapOnStart", &FollowCamera::snapOnStart);
    r.op("snap", &FollowCamera::snap);
}

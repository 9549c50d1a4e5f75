/*
 * Turns objects to face a target, by a partial slerp each frame or by a direct look-at; an empty
 * target leaves the rotation alone.
 */
#include "characters/look_at.h"

#include "platform/core/time.h"
#include "platform/data/component_registration.h"

#include <algorithm>

void LookAtPlayer::Awake() { mTrans.reset(&transform()); }

void LookAtPlayer::LateUpdate()
{
    const Transform* to = target.get();
    Transform* own = mTrans.get();
    if (!to || !own) return;
    const Vec3 dir = to->position() - own->position();
    // Too short a vector gives no usable direction to look along.
    if (glm::length(dir) <= 0.001f) return;
    // The clamp keeps a long frame from turning past the target.
    const float t = std::clamp(speed * Time::deltaTime(), 0.0f, 1.0f);
    own->setRotation(glm::slerp(own->rotation(), math::lookRotation(dir), t));
}

void LookAtPoint::Update()
{
    if (const Transform* to = target.get()) transform().lookAt(*to);
}

LONGSHOT_COMPONENT(LookAtPlayer)
{
    r.field("target", &LookAtPlayer::target);
    r.field("speed", &LookAtPlayer::speed);
}

LONGSHOT_COMPONENT(LookAtPoint) { r.field("target", &LookAtPoint::target); }

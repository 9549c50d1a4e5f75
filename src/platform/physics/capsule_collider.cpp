/*
 * Turns the capsule's scene fields into a plain, unscaled shape and registers them after the
 * inherited collider fields.
 */
#include "platform/physics/capsule_collider.h"

#include "platform/data/component_registration.h"

#include <algorithm>

ColliderShape CapsuleCollider::localShape() const
{
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius;
    s.height = height;
    // Clamped as in hasShape(): a direction of 5 gives axis 2 in both, so the shape does not look
    // changed at every sync.
    s.axis = std::clamp(direction, 0, 2);
    return s;
}

LONGSHOT_COMPONENT(CapsuleCollider)
{
    r.inherit<Collider>();
    r.field("radius", &CapsuleCollider::radius);
    r.field("height", &CapsuleCollider::height);
    r.field("direction", &CapsuleCollider::direction);
}

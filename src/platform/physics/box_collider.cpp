/*
 * Builds a box shape from half the edge lengths and registers the size field beside the inherited
 * Collider ones.
 */
#include "platform/physics/box_collider.h"

#include "platform/data/component_registration.h"

ColliderShape BoxCollider::localShape() const
{
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.halfExtents = size * 0.5f;
    return s;
}

LONGSHOT_COMPONENT(BoxCollider)
{
    r.inherit<Collider>();
    r.field("size", &BoxCollider::size);
}

/*
 * Describes a sphere by its unscaled radius and registers that radius next to the fields inherited
 * from Collider.
 */
#include "platform/physics/sphere_collider.h"

#include "platform/data/component_registration.h"

ColliderShape SphereCollider::localShape() const
{
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius;
    return s;
}

LONGSHOT_COMPONENT(SphereCollider)
{
    r.inherit<Collider>();
    r.field("radius", &SphereCollider::radius);
}

// A sphere collider.
#pragma once

#include "platform/physics/collider.h"

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  // scene field, before scale

    ColliderShape localShape() const override;
    bool hasShape(const ColliderShape& s) const override { return s.radius == radius; }
};

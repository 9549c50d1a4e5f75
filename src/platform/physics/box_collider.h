// An oriented box collider.
#pragma once

#include "platform/physics/collider.h"

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};  // scene field: full edge lengths before scale

    ColliderShape localShape() const override;
    bool hasShape(const ColliderShape& s) const override { return s.halfExtents == size * 0.5f; }
};

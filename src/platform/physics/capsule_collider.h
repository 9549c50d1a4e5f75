// A capsule collider: a cylinder with half-sphere caps along one local axis.
#pragma once

#include "platform/physics/collider.h"

class CapsuleCollider : public Collider {
public:
    // Scene fields, before scale.
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included
    int direction = 1;    // axis: 0 X, 1 Y, 2 Z

    ColliderShape localShape() const override;
    bool hasShape(const ColliderShape& s) const override
    {
        return s.radius == radius && s.height == height && s.axis == (direction < 0 ? 0 : direction > 2 ? 2 : direction);
    }
};

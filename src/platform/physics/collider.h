// Collider: the base of every collision shape on a game object. The shape
// sits at `center` in the object's local space and takes the transform's
// world scale; its layer is the object's layer. Without a rigidbody on the
// object or a parent it is static, yet it follows its transform when that
// moves. A disabled collider or an inactive object is not in the world.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/physics/collider_shape.h"

#include <vector>

class Rigidbody;
struct ColliderBinding;

class Collider : public Component {
public:
    // Scene fields.
    Vec3 center{0, 0, 0};
    bool isTrigger = false;

    Collider() = default;
    ~Collider() override;

    // The shape in the object's local units, before the transform's scale.
    virtual ColliderShape localShape() const = 0;
    // Whether localShape() would still give this (checked every sync, so cheap).
    virtual bool hasShape(const ColliderShape& shape) const { return localShape() == shape; }
    // The shape in world units, and where it sits.
    ColliderShape worldShape() const { return localShape().scaled(transform().lossyScale()); }
    Vec3 worldCenter() const { return transform().transformPoint(center); }
    Quat worldRotation() const { return transform().rotation(); }

    // The rigidbody that moves this collider (on this object or a parent), or null.
    Rigidbody* attachedRigidbody() const;

    // World-space triangles of the shape (navmesh input, debug drawing).
    void appendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class BulletWorld;
    ColliderBinding* binding_ = nullptr;  // set while the collider is in the physics world
};

// The geometry of a collider as plain values: what the physics back-end turns
// into its own shapes and what the navmesh bake turns into triangles. Sizes
// are in world units once scaled() has applied the transform's scale.
#pragma once

#include "platform/core/math.h"
#include "platform/physics/triangle_mesh.h"

#include <memory>
#include <vector>

struct ColliderShape {
    enum class Kind : unsigned char { Box, Sphere, Capsule, Mesh };

    Kind kind = Kind::Box;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};  // box
    float radius = 0.5f;                 // sphere, capsule
    float height = 2.0f;                 // capsule, end to end (caps included)
    int axis = 1;                        // capsule: 0 X, 1 Y, 2 Z
    std::shared_ptr<const TriangleMesh> mesh;
    Vec3 meshScale{1, 1, 1};

    bool operator==(const ColliderShape&) const = default;

    // The same shape under a world scale: boxes and meshes per axis, spheres
    // by the largest axis, capsules by their own axis along and the larger of
    // the other two across.
    ColliderShape scaled(const Vec3& scale) const;

    // Triangles of the shape placed at (position, rotation), appended with
    // outward winding; spheres and capsules are coarse polyhedra.
    void appendTriangles(const Vec3& position, const Quat& rotation, std::vector<Vec3>& vertices,
                         std::vector<int>& indices) const;
};

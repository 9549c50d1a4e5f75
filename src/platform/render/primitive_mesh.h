// The built-in meshes every model is made of. Unit sizes: box 1 m cube,
// sphere 1 m across, capsule and cylinder 1 m across and 2 m tall (along Y),
// plane 10 x 10 m facing +Y, quad 1 x 1 m facing -Z (towards a camera that
// looks along +Z). All are centred on their object's origin.
#pragma once

#include "platform/core/math.h"

#include <cstdint>
#include <vector>

enum class MeshKind { Box = 0, Sphere = 1, Capsule = 2, Cylinder = 3, Plane = 4, Quad = 5 };
inline constexpr int kMeshKindCount = 6;

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
};

class PrimitiveMesh {
public:
    static MeshData build(MeshKind kind);
    // Half sizes of the local bounding box (centred on the origin).
    static Vec3 halfExtents(MeshKind kind);
};

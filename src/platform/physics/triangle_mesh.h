// A triangle mesh for mesh colliders and navmesh input: vertices and index
// triples in the object's local space, plus the built-in primitives scene
// files can name.
#pragma once

#include "platform/core/math.h"

#include <memory>
#include <string_view>
#include <vector>

struct TriangleMesh {
    std::vector<Vec3> vertices;
    std::vector<int> indices;  // three per triangle, wound so cross(b - a, c - a) points outwards

    int triangleCount() const { return static_cast<int>(indices.size() / 3); }

    // "box": the unit cube centred on the origin; "plane": 10 x 10 in XZ at
    // y = 0, facing +Y. Null for any other name. Shared, never modified.
    static std::shared_ptr<const TriangleMesh> primitive(std::string_view name);
};

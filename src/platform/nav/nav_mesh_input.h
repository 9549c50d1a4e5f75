// The geometry a navmesh is baked from, as plain arrays: triangles (with
// whether each may be walked on) and vertical prisms whose inside is cut out
// of the mesh (obstacles, and the hollow inside of closed solids).
#pragma once

#include "platform/core/math.h"

#include <cstdint>
#include <vector>

struct NavMeshInput {
    struct Volume {
        std::vector<float> hull;  // convex outline in XZ as x, y, z per corner (y unused)
        float minY = 0, maxY = 0;
        int corners() const { return static_cast<int>(hull.size() / 3); }
    };

    std::vector<float> vertices;   // x, y, z per vertex
    std::vector<int> triangles;    // three vertex indices per triangle
    std::vector<unsigned char> walkable;  // per triangle: 1 may be walked on (slope permitting), 0 never
    std::vector<Volume> volumes;

    int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    bool empty() const { return triangles.empty(); }
    void bounds(float min[3], float max[3]) const;

    // Adds triangles in world space, all walkable or none.
    void addTriangles(const std::vector<Vec3>& verts, const std::vector<int>& indices, bool walkableSurface);
    // A prism over the convex hull of these points' XZ, between minY and maxY.
    void addVolume(const std::vector<Vec3>& points, float minY, float maxY);

    // Identifies the geometry (with the settings it is baked for) for the bake cache.
    std::uint64_t hash(std::uint64_t seed) const;
};

// Navmesh bake inputs built from boxes, as the level's box colliders give them.
#pragma once

#include "platform/nav/nav_mesh_input.h"

#include <utility>
#include <vector>

// An axis-aligned box as 12 triangles facing out (Recast's winding).
inline void addBox(NavMeshInput& input, Vec3 centre, Vec3 size, bool walkable)
{
    const Vec3 h = size * 0.5f;
    std::vector<Vec3> verts;
    for (int i = 0; i < 8; ++i)
        verts.push_back(centre + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    std::vector<int> indices;
    for (const auto& f : faces) {
        const Vec3 mid = (verts[f[0]] + verts[f[1]] + verts[f[2]] + verts[f[3]]) * 0.25f;
        for (int k = 0; k < 2; ++k) {
            int a = f[0], b = f[k + 1], c = f[k + 2];
            const Vec3 n = glm::cross(verts[b] - verts[a], verts[c] - verts[a]);
            if (glm::dot(n, mid - centre) < 0) std::swap(b, c);
            indices.insert(indices.end(), {a, b, c});
        }
    }
    input.addTriangles(verts, indices, walkable);
    if (!walkable) {
        input.addVolume(verts, centre.y - h.y - 0.4f, centre.y + h.y + 0.2f);
    } else if (size.y >= 1.8f) {
        input.addVolume(verts, centre.y - h.y - 0.2f, centre.y + h.y - 0.3f);
    }
}

// 24 x 24 m of ground with blocks of several heights, one of them an
// obstacle, some across tile edges, two overlapping.
inline NavMeshInput blocksOnGround()
{
    NavMeshInput input;
    addBox(input, {0, -0.5f, 0}, {24, 1, 24}, true);
    addBox(input, {-6.4f, 1.0f, 3.0f}, {2, 2, 5}, true);
    addBox(input, {2.5f, 1.5f, -4.0f}, {3, 3, 3}, true);
    addBox(input, {3.5f, 1.25f, -2.8f}, {2, 2.5f, 2}, true);
    addBox(input, {7.0f, 0.5f, 7.0f}, {4, 1, 1}, false);
    addBox(input, {-3.0f, 2.0f, -8.0f}, {6, 4, 1}, true);
    return input;
}


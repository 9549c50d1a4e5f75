// NavMesh: path and position queries on the baked navigation mesh for game
// code (the agents use the same mesh). With no mesh baked every query fails.
#pragma once

#include "platform/core/math.h"

#include <vector>

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshHit {
    Vec3 position{0, 0, 0};
    float distance = 0.0f;
    bool hit = false;
};

class NavMesh {
public:
    // The nearest point on the mesh within maxDistance of source.
    static bool samplePosition(const Vec3& source, float maxDistance, NavMeshHit& hit);
    static bool samplePosition(const Vec3& source, float maxDistance, Vec3& position);

    // The corner points of the way from `from` to `to` (both snapped onto the
    // mesh), first and last included. A point that cannot be reached gives the
    // way to the nearest reachable point and PathPartial. True when a path
    // was found, complete or partial.
    static bool calculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners,
                              NavMeshPathStatus* status = nullptr);

    // A navmesh is baked and loaded.
    static bool available();
};

// Exact ray tests against the round and boxy shapes colliders use, in the
// shape's own frame (centred at the origin). Double precision: rays are long
// (1.5 km) next to half-metre heads. Each gives the entry distance along a
// unit direction and the outward normal there, or Miss. A ray starting
// inside (or on) a shape gives Inside and no hit: the caller decides.
#pragma once

#include <glm/vec3.hpp>

struct RayShapeHit {
    double t = 0;
    glm::dvec3 normal{0, 1, 0};
};

namespace RayShapes {

enum Result { Miss, Hit, Inside };

Result sphere(const glm::dvec3& origin, const glm::dvec3& dir, double radius, double maxT, RayShapeHit& hit);
// A capsule around the segment a..b.
Result capsule(const glm::dvec3& origin, const glm::dvec3& dir, const glm::dvec3& a, const glm::dvec3& b, double radius,
             double maxT, RayShapeHit& hit);
// A box of these half extents whose edges and corners are rounded by `margin`
// (the margin lies inside the half extents, as the physics back-end keeps it).
Result box(const glm::dvec3& origin, const glm::dvec3& dir, const glm::dvec3& half, double margin, double maxT,
         RayShapeHit& hit);

}  // namespace RayShapes

#include "platform/physics/ray_shapes.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

RayShapes::Result accept(double t, double maxT, const glm::dvec3& normal, RayShapeHit& hit)
{
    if (!(t >= 0) || !(t <= maxT)) return RayShapes::Miss;
    hit.t = t;
    hit.normal = normal;
    return RayShapes::Hit;
}

}  // namespace

namespace RayShapes {

Result sphere(const glm::dvec3& origin, const glm::dvec3& dir, double radius, double maxT, RayShapeHit& hit)
{
    const double r2 = radius * radius;
    const double oo = glm::dot(origin, origin);
    if (oo <= r2) return Inside;
    const double b = glm::dot(origin, dir);
    if (b >= 0) return Miss;  // heading away
    // The closest approach, found without subtracting two large squares.
    const glm::dvec3 q = origin - b * dir;
    const double h = r2 - glm::dot(q, q);
    if (h < 0) return Miss;
    const double t = -b - std::sqrt(h);
    return accept(t, maxT, (origin + dir * t) / radius, hit);
}

Result capsule(const glm::dvec3& origin, const glm::dvec3& dir, const glm::dvec3& a, const glm::dvec3& b, double radius,
             double maxT, RayShapeHit& hit)
{
    const glm::dvec3 ba = b - a, oa = origin - a;
    const double baba = glm::dot(ba, ba);
    const double r2 = radius * radius;
    // Inside: nearer the segment than the radius.
    const double s0 = baba > 0 ? std::clamp(glm::dot(oa, ba) / baba, 0.0, 1.0) : 0.0;
    const glm::dvec3 off = oa - ba * s0;
    if (glm::dot(off, off) <= r2) return Inside;
    if (baba <= 1e-18) return sphere(oa, dir, radius, maxT, hit);

    // Across the axis: the ray and the origin's offset from the axis line,
    // solved from the closest approach (no difference of large squares).
    const double len = std::sqrt(baba);
    const glm::dvec3 axis = ba / len;
    const glm::dvec3 w = oa - axis * glm::dot(oa, axis), v = dir - axis * glm::dot(dir, axis);
    const double vv = glm::dot(v, v);
    if (vv > 1e-18) {
        const double t0 = -glm::dot(w, v) / vv;
        const glm::dvec3 q = w + v * t0;
        const double h = r2 - glm::dot(q, q);
        if (h < 0) return Miss;  // misses the infinite cylinder, so the capsule too
        const double t = t0 - std::sqrt(h / vv);
        const double y = glm::dot(oa + dir * t, axis);
        if (y > 0 && y < len) {
            const glm::dvec3 p = oa + dir * t;
            return accept(t, maxT, (p - axis * y) / radius, hit);
        }
    }
    // Through an end cap: the nearer of the two spheres.
    RayShapeHit ha, hb;
    const bool hitA = sphere(oa, dir, radius, maxT, ha) == Hit;
    const bool hitB = sphere(origin - b, dir, radius, maxT, hb) == Hit;
    if (!hitA && !hitB) return Miss;
    hit = (hitA && (!hitB || ha.t <= hb.t)) ? ha : hb;
    return Hit;
}

Result box(const glm::dvec3& origin, const glm::dvec3& dir, const glm::dvec3& half, double margin, double maxT,
         RayShapeHit& hit)
{
    // The sharp outer box first: it holds the rounded one.
    double tNear = -1e300, tFar = 1e300;
    int axis = -1;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(origin[i]) > half[i]) inside = false;
        if (std::abs(dir[i]) < 1e-300) {
            if (std::abs(origin[i]) > half[i]) return Miss;
            continue;
        }
        const double inv = 1.0 / dir[i];
        double t0 = (-half[i] - origin[i]) * inv, t1 = (half[i] - origin[i]) * inv;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > tNear) {
            tNear = t0;
            axis = i;
        }
        tFar = std::min(tFar, t1);
        if (tNear > tFar) return Miss;
    }
    const glm::dvec3 inner = glm::max(half - glm::dvec3(margin), glm::dvec3(0));
    if (inside) {
        // Inside the rounded box: not hit. In a corner's cut-away: outside it, so go on.
        const glm::dvec3 beyond = glm::max(glm::abs(origin) - inner, glm::dvec3(0));
        if (glm::dot(beyond, beyond) <= margin * margin) return Inside;
    } else {
        if (axis < 0 || tNear > maxT) return Miss;
        const glm::dvec3 p = origin + dir * tNear;
        bool onFace = true;
        for (int i = 0; i < 3; ++i)
            if (i != axis && std::abs(p[i]) > inner[i]) onFace = false;
        if (onFace || margin <= 0) {
            glm::dvec3 n(0);
            n[axis] = p[axis] >= 0 ? 1 : -1;
            return accept(tNear, maxT, n, hit);
        }
    }
    // Near an edge or a corner: the rounded box is three slabs of the core
    // grown along one axis each, and twelve edge capsules.
    bool found = false;
    RayShapeHit best;
    best.t = maxT;
    for (int grown = 0; grown < 3; ++grown) {
        glm::dvec3 h = inner;
        h[grown] += margin;
        RayShapeHit s;
        if (box(origin, dir, h, 0.0, best.t, s) == Hit && (!found || s.t < best.t)) {
            best = s;
            found = true;
        }
    }
    for (int along = 0; along < 3; ++along) {
        const int u = (along + 1) % 3, v = (along + 2) % 3;
        for (int corner = 0; corner < 4; ++corner) {
            glm::dvec3 a(0), b(0);
            a[u] = b[u] = (corner & 1) ? inner[u] : -inner[u];
            a[v] = b[v] = (corner & 2) ? inner[v] : -inner[v];
            a[along] = -inner[along];
            b[along] = inner[along];
            RayShapeHit s;
            if (capsule(origin, dir, a, b, margin, best.t, s) == Hit && (!found || s.t < best.t)) {
                best = s;
                found = true;
            }
        }
    }
    if (found) hit = best;
    return found ? Hit : Miss;
}

}  // namespace RayShapes

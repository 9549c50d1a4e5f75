/*
 * Turns one seeded number stream into the boxes and then the soldier spawns. Each draw moves the
 * stream on, so the number and order of draws decide every later value, and a changed draw moves
 * everything after it.
 */
#include "w1_layout.h"

#include <cmath>

namespace w1 {

// Zero maps to zero, but waypointSeed() passes the index plus one: soldier 0 gets fmix32(1) =
// 1364076727.
std::uint32_t fmix32(std::uint32_t h)
{
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

bool isBlocked(const Level& level, double x, double z)
{
    for (const Box& b : level.boxes) {
        // The comparison is strict, so a point exactly on the grown edge is free. A box 2 m wide
        // blocks x distances below 2 / 2 + 0.5 = 1.5.
        if (std::abs(x - b.centre.x) < b.size.x / 2 + kBlockMargin && std::abs(z - b.centre.z) < b.size.z / 2 + kBlockMargin)
            return true;
    }
    return false;
}

Point2d drawFreePoint(Lcg& stream, const Level& level)
{
    for (;;) {
        // Two separate statements: the draw order x then z is part of the layout.
        const double x = stream.uniform(-kPlacementHalfRange, kPlacementHalfRange);
        const double z = stream.uniform(-kPlacementHalfRange, kPlacementHalfRange);
        if (!isBlocked(level, x, z)) return {x, z};
    }
}

Layout makeLayout(int soldierCount)
{
    Layout layout;
    Lcg level(kLevelSeed);
    layout.level.boxes.reserve(kBoxCount);
    for (int k = 0; k < kBoxCount; ++k) {
        // Size before position, one draw per statement: reordering these lines would change the
        // level.
        const double sx = level.uniform(1, 4);
        const double sy = level.uniform(1, 4);
        const double sz = level.uniform(1, 4);
        const double cx = level.uniform(-kPlacementHalfRange, kPlacementHalfRange);
        const double cz = level.uniform(-kPlacementHalfRange, kPlacementHalfRange);
        // Half the height as centre y stands the box on the ground: 2.107812 high gives 1.053906.
        layout.level.boxes.push_back({{cx, sy / 2, cz}, {sx, sy, sz}});
    }
    layout.spawns.reserve(static_cast<std::size_t>(soldierCount));
    for (int i = 0; i < soldierCount; ++i) {
        const Point2d p = drawFreePoint(level, layout.level);
        layout.spawns.push_back({p.x, 0.0, p.z});
    }
    return layout;
}

}  // namespace w1

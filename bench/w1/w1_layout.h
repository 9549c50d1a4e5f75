// The W1 benchmark layout: the seeded level (ground, 300 boxes, player point),
// the soldier spawns and the per-soldier waypoint streams. Engine-neutral and
// generated in double precision, so every engine builds the same level.
#pragma once

#include <cstdint>
#include <vector>

namespace w1 {

// The one generator everything is drawn from (numerical recipes constants, mod 2^32).
class Lcg {
public:
    explicit Lcg(std::uint32_t seed) : state_(seed) {}

    std::uint32_t nextU32()
    {
        state_ = 1664525u * state_ + 1013904223u;
        return state_;
    }
    double u() { return nextU32() / 4294967296.0; }
    double uniform(double a, double b) { return a + (b - a) * u(); }

private:
    std::uint32_t state_;
};

// murmur3's 32-bit finaliser: decorrelates neighbouring soldier indices.
std::uint32_t fmix32(std::uint32_t h);

struct Vec3d {
    double x = 0, y = 0, z = 0;
};

struct Point2d {
    double x = 0, z = 0;
};

// Axis-aligned box: centre and full size.
struct Box {
    Vec3d centre;
    Vec3d size;
};

constexpr std::uint32_t kLevelSeed = 1;
constexpr int kBoxCount = 300;
constexpr double kPlacementHalfRange = 95.0;  // spawns, waypoints and box centres lie in [-95, 95]
constexpr double kBlockMargin = 0.5;          // agent radius 0.4 + 0.1
constexpr Vec3d kPlayerPoint{0.0, 1.6, -110.0};
constexpr double kPlayerRadius = 0.5;
constexpr double kSoldierRadius = 0.4;
constexpr double kSoldierHeight = 1.8;

struct Level {
    Box ground{{0.0, -0.5, 0.0}, {200.0, 1.0, 200.0}};
    std::vector<Box> boxes;
};

// Everything the generator decides: the level and the feet of the first
// `soldierCount` soldiers (spawns continue the level stream after the boxes).
struct Layout {
    Level level;
    std::vector<Vec3d> spawns;
};

Layout makeLayout(int soldierCount);

// A point is blocked when it lies within a box's footprint grown by the margin.
bool isBlocked(const Level& level, double x, double z);

// Draws (x, z) pairs in [-95, 95]^2 from the stream until one is not blocked.
Point2d drawFreePoint(Lcg& stream, const Level& level);

// Soldier i's own waypoint stream, independent of N and of other soldiers.
inline std::uint32_t waypointSeed(int soldierIndex) { return fmix32(static_cast<std::uint32_t>(soldierIndex) + 1u); }

}  // namespace w1

// The game's one random source (seedable, so a seeded run repeats exactly).
// Whole numbers come from [a, b) (a when b <= a); floats from [a, b].
#pragma once

#include "platform/core/math.h"

#include <cstdint>

class Random {
public:
    static void seed(std::uint64_t seed);
    static int range(int minInclusive, int maxExclusive);
    static float range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]
    static Vec3 insideUnitSphere();
    static Vec3 onUnitSphere();
    static Vec2 insideUnitCircle();
    static std::uint32_t nextU32();
};

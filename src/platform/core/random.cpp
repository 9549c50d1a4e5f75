/*
 * Produces all random values from one file-wide generator, so each draw shifts the results of
 * later calls of every kind. Repeating a run needs the same seed and the same sequence of calls.
 * The float and vector helpers build on value(), and the integer ones use the raw 32-bit output.
 */
#include "platform/core/random.h"

#include <cmath>

namespace {

// PCG32: small, fast and identical on every platform (unlike std distributions).
struct Pcg32 {
    std::uint64_t state = 0x853c49e6748fea9bULL;
    std::uint64_t inc = 0xda3e39cb94b95bdbULL;
    std::uint32_t next()
    {
        const std::uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        // The output comes from the state before the step; its top five bits choose the rotation.
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        // The mask keeps the left shift below 32 when rot is 0, where a shift by 32 would be
        // undefined.
        return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
    }
};

Pcg32 rng;

}  // namespace

void Random::seed(std::uint64_t seed)
{
    rng.state = 0;
    // The increment must be odd for the generator to reach its full period.
    rng.inc = (seed << 1u) | 1u;
    rng.next();
    rng.state += seed ^ 0x9E3779B97F4A7C15ULL;
    rng.next();
}

std::uint32_t Random::nextU32() { return rng.next(); }

int Random::range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Scales the draw by multiply and shift: for range(10, 20), a draw of 2^31 gives 2^31 * 10 >>
    // 32 = 5, so 15. The 64-bit types hold even the full int span.
    return static_cast<int>(minInclusive + static_cast<std::int64_t>((static_cast<std::uint64_t>(rng.next()) * span) >> 32));
}

float Random::value() { return static_cast<float>(rng.next() / 4294967295.0); }

float Random::range(float minInclusive, float maxInclusive)
{
    return minInclusive + (maxInclusive - minInclusive) * value();
}

Vec3 Random::onUnitSphere()
{
    // Equal height bands of a sphere have equal area, so uniform z and angle cover it evenly.
    const float z = range(-1.0f, 1.0f);
    const float a = range(0.0f, 2.0f * math::kPi);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

// Volume grows with the cube of the radius; the cube root prevents crowding at the centre.
Vec3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Vec2 Random::insideUnitCircle()
{
    const float a = range(0.0f, 2.0f * math::kPi);
    // Area grows with the square of the radius, so a draw of 0.25 maps to radius 0.5.
    const float r = std::sqrt(value());
    return {r * std::cos(a), r * std::sin(a)};
}

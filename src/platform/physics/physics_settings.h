// Process-wide physics settings the world reads: the layer collision table
// and gravity. Reset whenever a physics world starts, so runs and tests do
// not inherit each other's switches.
#pragma once

#include "platform/core/math.h"

#include <array>
#include <cstdint>

class PhysicsSettings {
public:
    static void reset();

    // Bit b of row a: layer a meets layer b.
    static std::uint32_t collisionMask(int layer) { return table()[static_cast<std::size_t>(layer & 31)]; }
    static void setCollision(int layerA, int layerB, bool collide);

    static const Vec3& gravity() { return gravity_(); }
    static void setGravity(const Vec3& g) { gravity_() = g; }

private:
    static std::array<std::uint32_t, 32>& table();
    static Vec3& gravity_();
};

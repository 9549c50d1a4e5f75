/*
 * Holds the layer table and gravity as function-local statics, so both are initialised on first
 * use, whatever the start-up order of other files. Switches write both layers' rows, which keeps
 * the table symmetric.
 */
#include "platform/physics/physics_settings.h"

std::array<std::uint32_t, 32>& PhysicsSettings::table()
{
    static std::array<std::uint32_t, 32> rows = [] {
        std::array<std::uint32_t, 32> all{};
        all.fill(0xFFFFFFFFu);
        return all;
    }();
    return rows;
}

Vec3& PhysicsSettings::gravity_()
{
    static Vec3 g{0.0f, -9.81f, 0.0f};
    return g;
}

void PhysicsSettings::reset()
{
    table().fill(0xFFFFFFFFu);
    gravity_() = {0.0f, -9.81f, 0.0f};
}

void PhysicsSettings::setCollision(int layerA, int layerB, bool collide)
{
    auto& rows = table();
    // Masking wraps layers into 0..31, so 33 addresses row 1.
    const auto a = static_cast<std::size_t>(layerA & 31), b = static_cast<std::size_t>(layerB & 31);
    if (collide) {
        rows[a] |= 1u << b;
        rows[b] |= 1u << a;
    } else {
        rows[a] &= ~(1u << b);
        rows[b] &= ~(1u << a);
    }
}

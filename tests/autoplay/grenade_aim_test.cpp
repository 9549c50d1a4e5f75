// Lobbing grenades by eye: each one seen landing corrects the next, whatever
// the throw's speed (which the player is never told).
#include "autoplay/grenade_aim.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// How far a lob carries when the view looks `pitch` up: thrown 10 degrees
// above the view at `speed`, from `height` above the ground, no drag.
float carry(float pitch, float speed, float height)
{
    constexpr float g = 9.81f;
    const float a = (pitch + 10.0f) * 3.14159265f / 180.0f;
    const float vx = speed * std::cos(a), vy = speed * std::sin(a);
    const float t = (vy + std::sqrt(vy * vy + 2.0f * g * height)) / g;
    return vx * t;
}

struct LobCase {
    float speed, height, distance;
    int lobs;  // by this lob it lands within a metre
};

class LobsCorrect : public ::testing::TestWithParam<LobCase> {};

TEST_P(LobsCorrect, EachLobLandsNearerUntilOneLandsAmongThem)
{
    const LobCase c = GetParam();
    GrenadeAim aim;
    float last = 1e9f;
    for (int lob = 1; lob <= c.lobs; ++lob) {
        const float pitch = aim.pitchFor(c.distance);
        const float landed = carry(pitch, c.speed, c.height);
        const float miss = std::abs(landed - c.distance);
        aim.landed(pitch, landed);
        if (lob == c.lobs) {
            EXPECT_LT(miss, 1.0f) << "lob " << lob;
        } else if (miss > 1.0f) {
            EXPECT_LT(miss, last) << "lob " << lob << " lands nearer than the one before";
        }
        last = miss;
    }
}

// Throws of the harbour's kind (a crane deck 5 m up, targets 15 to 25 m out)
// within three lobs, and a faster, farther one within four.
INSTANTIATE_TEST_SUITE_P(Throws, LobsCorrect,
                         ::testing::Values(LobCase{15.0f, 5.0f, 16.0f, 3}, LobCase{15.0f, 5.0f, 24.0f, 3},
                                           LobCase{11.0f, 2.0f, 10.0f, 3}, LobCase{19.0f, 8.0f, 30.0f, 4}));

}  // namespace

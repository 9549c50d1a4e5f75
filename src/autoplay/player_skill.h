// How a person of a given skill plays: how soon he answers what he sees, how
// far his aim strays, how long and how exact his swipes are. Skill runs from
// 0 (a beginner) through 0.5 (an average player) to 1 (a very good one).
#pragma once

#include <cstdint>
#include <cmath>
#include <random>

struct PlayerTraits {
    float reactionSeconds = 0.4f;      // mean time from a new sight to acting on it
    float aimErrorPixels = 8.0f;       // spread of where he believes the crosshair rests (at 720 lines)
    float swipeError = 0.15f;          // spread of a swipe's length, as a share of it
    float correctionSeconds = 0.15f;   // mean pause before correcting a swipe that missed
    float swipePixelsPerFrame = 40.0f; // how fast the thumb moves
    float hearingErrorDegrees = 25.0f; // spread of the direction a sound seems to come from

    static constexpr float kDefaultSkill = 0.5f;
    static PlayerTraits forSkill(float skill);
};

// The player's own seeded chance: every decision that varies draws from it,
// so a seed plays the same game every time.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : rng_(seed ^ 0x9e3779b97f4a7c15ull) {}
    float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }
    float normal(float spread) { return spread > 0.0f ? std::normal_distribution<float>(0.0f, spread)(rng_) : 0.0f; }
    bool chance(float p) { return uniform(0.0f, 1.0f) < p; }
    // A human delay around `mean`: never instant, now and then slow (log-normal).
    float delay(float mean)
    {
        return mean * std::exp(std::normal_distribution<float>(-0.045f, 0.3f)(rng_));
    }

private:
    std::mt19937_64 rng_;
};

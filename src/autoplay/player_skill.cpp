#include "autoplay/player_skill.h"

#include <algorithm>

namespace {
float mix(float atZero, float atOne, float skill) { return atZero + (atOne - atZero) * skill; }
}  // namespace

PlayerTraits PlayerTraits::forSkill(float skill)
{
    const float s = std::clamp(skill, 0.0f, 1.0f);
    PlayerTraits t;
    // Seeing a soldier and starting to turn at him: 0.7 s for a beginner, 0.2 s for the best.
    t.reactionSeconds = mix(0.7f, 0.2f, s);
    t.aimErrorPixels = mix(14.0f, 3.0f, s);
    t.swipeError = mix(0.3f, 0.08f, s);
    t.correctionSeconds = mix(0.3f, 0.08f, s);
    t.swipePixelsPerFrame = mix(25.0f, 55.0f, s);
    t.hearingErrorDegrees = mix(35.0f, 12.0f, s);
    return t;
}

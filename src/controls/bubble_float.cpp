/*
 * Moves an object along a path worked out afresh each frame from its start position and the
 * unscaled time since Start, so frame length adds no error.
 */
#include "controls/bubble_float.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/component_registration.h"

#include <cmath>

namespace {
constexpr float kTwoPi = 6.2831853f;
}

void BubbleFloat::Start()
{
    if (!skin)
        if (Transform* child = transform().find("Bubble")) skin.reset(&child->gameObject());
    origin_ = transform().position();
    if (const GameObject* s = skin.get()) skinScale_ = s->transform().localScale();
    start_ = Time::unscaledTimeAsDouble();
}

void BubbleFloat::Update()
{
    // Subtracted as doubles first, so the float keeps its precision however long the game has run.
    const float t = static_cast<float>(Time::unscaledTimeAsDouble() - start_);
    const float sway = swayMetres * std::sin(kTwoPi * swayHz * t);
    transform().setPosition(origin_ + Vec3(sway, riseSpeed * t, 0.5f * sway));
    if (GameObject* s = skin.get()) {
        const float w = wobble * std::sin(kTwoPi * wobbleHz * t);
        // Height moves against width and depth: at w = 0.06 the skin is 1.06 times as wide and
        // 0.94 times as high as its starting scale.
        s->transform().setLocalScale(Vec3(skinScale_.x * (1.0f + w), skinScale_.y * (1.0f - w), skinScale_.z * (1.0f + w)));
    }
}

LONGSHOT_COMPONENT(BubbleFloat)
{
    r.field("skin", &BubbleFloat::skin);
    r.field("riseSpeed", &BubbleFloat::riseSpeed);
    r.field("swayMetres", &BubbleFloat::swayMetres);
    r.field("swayHz", &BubbleFloat::swayHz);
    r.field("wobble", &BubbleFloat::wobble);
    r.field("wobbleHz", &BubbleFloat::wobbleHz);
}

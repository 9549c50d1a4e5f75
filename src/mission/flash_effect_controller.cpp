#include "mission/flash_effect_controller.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/data/component_registration.h"
#include "platform/ui/image.h"

namespace {
constexpr float kFadeInRate = 100.0f;  // alpha per second: white within a frame or two
constexpr float kHold = 0.7f;          // seconds before the fade-out starts
constexpr float kFadeOutRate = 2.0f;   // alpha per second
}  // namespace

void FlashEffectController::OnEnable()
{
    stopAllRoutines();
    if (!getComponent<Image>()) {
        Log::warning("FlashEffectController on \"", gameObject().name, "\" has no Image to whiten");
        return;
    }
    startRoutine(fadeIn());
    startRoutine(fadeOut());
}

Routine FlashEffectController::fadeIn()
{
    Image* image = getComponent<Image>();
    Color col = image->color;
    while (col.a != 1.0f) {
        col.a = math::moveTowards(col.a, 1.0f, Time::deltaTime() * kFadeInRate);
        image->color = col;
        if (col.a == 1.0f) co_return;
        co_await NextFrame{};
    }
}

Routine FlashEffectController::fadeOut()
{
    co_await WaitForSeconds(kHold);
    Image* image = getComponent<Image>();
    Color col = image->color;
    while (col.a != 0.0f) {
        col.a = math::moveTowards(col.a, 0.0f, Time::deltaTime() * kFadeOutRate);
        image->color = col;
        if (col.a == 0.0f) break;
        co_await NextFrame{};
    }
    // The flash screen is the image's parent; switching it off ends this flash.
    if (Transform* parent = transform().parent()) parent->gameObject().setActive(false);
    else gameObject().setActive(false);
}

LONGSHOT_COMPONENT(FlashEffectController) {}

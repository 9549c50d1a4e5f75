/*
 * Two coroutines hand over to each other: the fade down ends by starting the fade up and the other
 * way round, so the pulse runs until disabling the component stops it.
 */
#include "menus/level_btn_animation_controller.h"

#include "platform/core/time.h"
#include "platform/data/component_registration.h"
#include "platform/ui/graphic.h"

#include <algorithm>

void LevelBtnAnimationController::OnEnable() { startRoutine(fadeDown()); }
void LevelBtnAnimationController::OnDisable() { stopAllRoutines(); }

Routine LevelBtnAnimationController::fadeDown()
{
    Graphic* g = getComponent<Graphic>();
    if (!g) co_return;
    while (g->color.a > kLowAlpha) {
        // The clamp lands exactly on the bound, which ends the loop; one way takes 0.7 / 1.5,
        // about 0.47 seconds.
        g->color.a = std::max(kLowAlpha, g->color.a - kSpeed * Time::deltaTime());
        co_await NextFrame{};
    }
    startRoutine(fadeUp());
}

Routine LevelBtnAnimationController::fadeUp()
{
    Graphic* g = getComponent<Graphic>();
    if (!g) co_return;
    while (g->color.a < 1.0f) {
        g->color.a = std::min(1.0f, g->color.a + kSpeed * Time::deltaTime());
        co_await NextFrame{};
    }
    startRoutine(fadeDown());
}

LONGSHOT_COMPONENT(LevelBtnAnimationController) {}

/*
 * Switches burst objects on by name and times some of them off again. Show sets a mark beside the
 * object; Update passes mark and timer to tick, which turns the object off and resets both.
 */
#include "menus/ui_effects.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/data/component_registration.h"

namespace {
void play(const Ref<GameObject>& effect, bool on)
{
    if (GameObject* e = effect.get()) e->setActive(on);
}

// Adds up frame time while marked and stops at the first frame that reaches 1.0: frames of 0.4 s
// end it on the third, at 1.2. A Show during play does not restart the timer.
void tick(const Ref<GameObject>& effect, bool& marked, float& timer)
{
    if (!marked) return;
    timer += Time::deltaTime();
    if (timer < 1.0f) return;
    play(effect, false);
    timer = 0.0f;
    marked = false;
}
}  // namespace

void UIEffects::OnEnable()
{
    play(CashEffect, false);
    play(GoldEffect, false);
    play(EnergyEffect, false);
}

void UIEffects::Show(const std::string& typeOfEffect)
{
    if (typeOfEffect == "gold") {
        play(GoldEffect, true);
        isGoldEffect = true;
    } else if (typeOfEffect == "cash") {
        play(CashEffect, true);
        isCashEffect = true;
    } else if (typeOfEffect == "energy") {
        play(EnergyEffect, true);
    }
}

void UIEffects::Update()
{
    tick(GoldEffect, isGoldEffect, timerGold);
    tick(CashEffect, isCashEffect, timerCash);
}

void TimeScaleSetter::Start() { Time::setTimeScale(1.0f); }

LONGSHOT_COMPONENT(UIEffects)
{
    r.field("CashEffect", &UIEffects::CashEffect);
    r.field("GoldEffect", &UIEffects::GoldEffect);
    r.field("EnergyEffect", &UIEffects::EnergyEffect);
    r.op("Show", &UIEffects::Show);
}

LONGSHOT_COMPONENT(TimeScaleSetter) {}

/*
 * Hides the bomb whenever the hurdle is enabled; an unset bomb is skipped.
 */
#include "mission/hurdle_behaviour.h"

#include "platform/core/game_object.h"
#include "platform/data/component_registration.h"

void HurdleBehaviour::OnEnable()
{
    if (GameObject* b = bomb.get()) b->setActive(false);
}

LONGSHOT_COMPONENT(HurdleBehaviour) { r.field("bomb", &HurdleBehaviour::bomb); }

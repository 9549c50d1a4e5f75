/*
 * Schedules the removal once, in Start, with the value seconds has at that moment.
 */
#include "characters/remove_after.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/data/component_registration.h"

void RemoveAfter::Start() { destroy(&gameObject(), seconds); }

LONGSHOT_COMPONENT(RemoveAfter) { r.field("seconds", &RemoveAfter::seconds); }

/*
 * Registers the recording HUD without any fields or operations.
 */
#include "mission/null_gameplay_hud.h"

#include "platform/data/component_registration.h"

LONGSHOT_COMPONENT(NullGameplayHud) {}

/*
 * Closes the current level's wave lock at start; without a current level, nothing happens.
 */
#include "mission/lock_system.h"

#include "mission/level_controller.h"
#include "platform/data/component_registration.h"

void LockSystem::Start()
{
    if (LevelController* level = LevelController::current()) level->isLock = false;
}

LONGSHOT_COMPONENT(LockSystem) {}

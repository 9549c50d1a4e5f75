/*
 * On enable the button becomes pressable or not by comparing its level with the stored cleared
 * count; a level below 1 is never open.
 */
#include "menus/level_lock.h"

#include "mission/progress_store.h"
#include "platform/data/component_registration.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/selectable.h"

bool LevelLock::isOpen(int level) { return isOpen(level, PlayerPrefs::GetInt(keys::LevelsCleared, defaults::LevelsCleared)); }

void LevelLock::OnEnable()
{
    if (Selectable* button = getComponent<Selectable>()) button->interactable = isOpen(level);
}

LONGSHOT_COMPONENT(LevelLock) { r.field("level", &LevelLock::level); }

/*
 * Each time the button is enabled it compares its level with the stored count of cleared levels
 * and becomes locked, open or next to play. With 4 levels cleared, button 5 is next, 6 is locked
 * and 3 is open with its ring off.
 */
#include "menus/level_btn_controller.h"

#include "mission/progress_store.h"
#include "platform/core/game_object.h"
#include "platform/data/component_registration.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/selectable.h"

bool LevelBtnController::isLocked() const
{
    return levelNumber > PlayerPrefs::GetInt(keys::LevelsCleared, defaults::LevelsCleared) + 1;
}

void LevelBtnController::setSelected(bool on)
{
    if (GameObject* ring = selectedCircle.get()) ring->setActive(on);
}

void LevelBtnController::OnEnable()
{
    const int cleared = PlayerPrefs::GetInt(keys::LevelsCleared, defaults::LevelsCleared);
    Selectable* button = getComponent<Selectable>();
    const bool locked = levelNumber > cleared + 1;
    if (button) button->interactable = !locked;
    // The lock picture shows on locked levels, so the player sees why the button does nothing.
    if (GameObject* lock = lockImage.get()) lock->setActive(locked);
    if (locked) {
        setSelected(false);
        return;
    }
    const bool next = levelNumber == cleared + 1;
    setSelected(next);
    // Only the next level writes the shared choice, so showing its button again replaces what the
    // player had picked before.
    if (next) Globals::currentLevelNumber = levelNumber;
}

LONGSHOT_COMPONENT(LevelBtnController)
{
    r.field("levelNumber", &LevelBtnController::levelNumber);
    r.field("selectedCircle", &LevelBtnController::selectedCircle);
    r.field("lockImage", &LevelBtnController::lockImage);
}

/*
 * Fills the briefing's task rows from the level's task flags and counts. Enabling registers the
 * instance, and Start then asks the current level for its pop-up before writing the greeting.
 * SetTaskUI turns each flag and count into a sentence and passes it to showRow, which decides
 * whether that row is visible. The component keeps no task data of its own, so calling SetTaskUI
 * again simply overwrites the rows.
 */
#include "mission/show_level_tasks_in_ui.h"

#include "mission/level_controller.h"
#include "mission/progress_store.h"
#include "platform/core/game_object.h"
#include "platform/data/component_registration.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/text.h"

namespace {
// Row and text are separate references, and either may be empty without stopping the other. A
// hidden row keeps its old text, because the method returns before writing it.
void showRow(const Ref<GameObject>& row, const Ref<Text>& text, bool shown, const std::string& sentence)
{
    if (GameObject* o = row.get()) o->setActive(shown);
    if (!shown) return;
    if (Text* t = text.get()) t->text = sentence;
}
}  // namespace

void ShowLevelTasksInUI::OnEnable() { registerInstance(*this); }

void ShowLevelTasksInUI::Start()
{
    if (LevelController* level = LevelController::current()) level->SetPopUi();
    if (Text* title = titleText.get())
        title->text = "Hey Agent, " + PlayerPrefs::GetString(keys::PlayerName, defaults::PlayerName);
}

void ShowLevelTasksInUI::SetTaskUI(bool isBombPlant, int bombCount, bool isTotalEnemies, int enemiesCount,
                                   bool isHeadShot, int headShotCount, bool isGunProperties, int gunKillCount,
                                   const std::string& gunName, bool isGrenade, int grenadeCount)
{
    using std::to_string;
    showRow(plantbombObj, plantBombText, isBombPlant, "plant " + to_string(bombCount) + " bombs.");
    showRow(totalEnemiesObj, totalEnemiesText, isTotalEnemies, "kill " + to_string(enemiesCount) + " enemies.");
    showRow(headShotObj, headShotText, isHeadShot, "kill " + to_string(headShotCount) + " with headShot.");
    // The sentences are built even for hidden rows. With isGunProperties set, a count of 5 and the
    // name "M4", this row reads "shoot 5 with M4 gun."
    showRow(gunPropertiesObj, gunPropertiesText, isGunProperties,
            "shoot " + to_string(gunKillCount) + " with " + gunName + " gun.");
    showRow(grenadePropertiesObj, grenadePropertiesText, isGrenade, "kill " + to_string(grenadeCount) + " with grenade.");
}

LONGSHOT_COMPONENT(ShowLevelTasksInUI)
{
    r.field("titleText", &ShowLevelTasksInUI::titleText);
    r.field("plantbombObj", &ShowLevelTasksInUI::plantbombObj);
    r.field("plantBombText", &ShowLevelTasksInUI::plantBombText);
    r.field("totalEnemiesObj", &ShowLevelTasksInUI::totalEnemiesObj);
    r.field("totalEnemiesText", &ShowLevelTasksInUI::totalEnemiesText);
    r.field("headShotObj", &ShowLevelTasksInUI::headShotObj);
    r.field("headShotText", &ShowLevelTasksInUI::headShotText);
    r.field("gunPropertiesObj", &ShowLevelTasksInUI::gunPropertiesObj);
    r.field("gunPropertiesText", &ShowLevelTasksInUI::gunPropertiesText);
    r.field("grenadePropertiesObj", &ShowLevelTasksInUI::grenadePropertiesObj);
    r.field("grenadePropertiesText", &ShowLevelTasksInUI::grenadePropertiesText);
}

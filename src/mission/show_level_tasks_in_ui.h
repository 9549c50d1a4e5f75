// ShowLevelTasksInUI: the briefing's task list, one sentence per task of the
// level under a greeting with the player's name. The level fills it on the
// list's first frame.
#pragma once

#include "mission/briefing_task_list.h"

class Text;

class ShowLevelTasksInUI : public BriefingTaskList {
public:
    // Scene fields.
    Ref<Text> titleText;
    Ref<GameObject> plantbombObj, totalEnemiesObj, headShotObj, gunPropertiesObj, grenadePropertiesObj;
    Ref<Text> plantBombText, totalEnemiesText, headShotText, gunPropertiesText, grenadePropertiesText;

    void OnEnable() override;
    void Start() override;

    void SetTaskUI(bool isBombPlant, int bombCount, bool isTotalEnemies, int enemiesCount, bool isHeadShot,
                   int headShotCount, bool isGunProperties, int gunKillCount, const std::string& gunName,
                   bool isGrenade, int grenadeCount) override;
};

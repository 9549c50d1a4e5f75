// The briefing's task list as the level objectives fill it. It registers
// itself when enabled (the first live one wins).
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene_instance.h"

#include <string>

class BriefingTaskList : public Component, public SceneInstance<BriefingTaskList> {
public:
    virtual void SetTaskUI(bool isBombPlant, int bombCount, bool isTotalEnemies, int enemiesCount, bool isHeadShot,
                           int headShotCount, bool isGunProperties, int gunKillCount, const std::string& gunName,
                           bool isGrenade, int grenadeCount) = 0;
};

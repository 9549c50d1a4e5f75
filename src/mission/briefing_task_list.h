// The briefing's task list as the level objectives fill it. It registers
// itself when enabled (the first live one wins).
#pragma once

#include "platform/core/component.h"

#include <string>

class BriefingTaskList : public Component {
public:
    static BriefingTaskList* instance() { return instance_.get(); }
    static void registerInstance(BriefingTaskList& list)
    {
        if (!instance_) instance_.reset(&list);
    }

    virtual void SetTaskUI(bool isBombPlant, int bombCount, bool isTotalEnemies, int enemiesCount, bool isHeadShot,
                           int headShotCount, bool isGunProperties, int gunKillCount, const std::string& gunName,
                           bool isGrenade, int grenadeCount) = 0;

private:
    static inline Ref<BriefingTaskList> instance_;
};

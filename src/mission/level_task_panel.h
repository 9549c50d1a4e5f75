// The live task panel of the HUD as the level objectives reach it. The panel
// registers itself when enabled (the first live one wins); a level without a
// panel still counts, it only skips the display.
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene_instance.h"

#include <string>

class LevelTaskPanel : public Component, public SceneInstance<LevelTaskPanel> {
public:
    virtual void SetLevelTaskUI(bool isBombPlant, bool isTotalEnemies, bool isHeadShot, bool isSpecialGun,
                                bool isGrenade) = 0;
    virtual void UpdateTaskUI() = 0;
    virtual void ShowTaskCompletedAnim(const std::string& taskName) = 0;
    // Slides the panel in at mission start.
    virtual void ShowTaskPanelAnim() {}
};

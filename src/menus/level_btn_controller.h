// LevelBtnController: one level button of the level selection. Each time it
// shows it locks itself when its level is not open yet and preselects itself
// (ring on, the chosen level) when its level is the next one to play.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

class LevelBtnController : public Component {
public:
    // Scene fields.
    int levelNumber = 1;
    Ref<GameObject> selectedCircle;
    Ref<GameObject> lockImage;

    void OnEnable() override;
    void setSelected(bool on);
    bool isLocked() const;
};

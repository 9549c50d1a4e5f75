// The hold-to-plant controller as the mission controller reaches it.
#pragma once

#include "platform/core/component.h"

class BombPlanting : public Component {
public:
    // Shows the animated hands in place of the first-person player, or back.
    virtual void EnableBombScenerio(bool isEnable) = 0;
    // Press (true) and release of the hold-to-plant button, with the spot it acts on.
    virtual void StartBombPlanting(bool isStartPlant, GameObject* triggerObj) = 0;
};

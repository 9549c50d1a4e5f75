// The hold-to-plant controller as the mission controller reaches it.
#pragma once

#include "platform/core/component.h"

class BombPlanting : public Component {
public:
    // Shows the animated hands in place of the first-person player, or back.
    virtual void EnableBombScenerio(bool isEnable) = 0;
};

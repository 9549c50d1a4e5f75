// What a level asks of the mission that plays it: the ending once it has
// judged its tasks, the bomb buttons, the HUD and the death sound near the
// player. The mission controller takes this role when it activates the
// level, so the level never needs the controller's type; the controller
// reaches the level directly, as its owner.
#pragma once

#include "platform/core/component.h"

class LevelHost : public Component {
public:
    // Both are ignored once the mission has ended one way or the other.
    virtual void setMissionCompleted() = 0;
    virtual void setGameOver() = 0;

    virtual void enablePlantBomb() = 0;
    virtual void showBombBtn() = 0;
    // A bomb picked up and not yet planted (the plant button is up): only then
    // does a plant zone answer the player.
    virtual bool bombInHand() const = 0;
    virtual void setHudVisible(bool visible) = 0;
    // An enemy died there: one of the death clips plays near the player.
    virtual void playDeathClip(const Transform* enemy) = 0;
};

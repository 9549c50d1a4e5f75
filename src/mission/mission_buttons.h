// MissionButtons: the HUD template's buttons reach the mission controller
// through this relay, so the template needs no reference into the scene
// that instantiates it: each operation forwards to GameController::Instance.
#pragma once

#include "platform/core/component.h"

class GameController;

class MissionButtons : public Component {
public:
    void startMissionOnClick();
    void pauseGameOnClick();
    void resumeGameOnclick();
    void showHintOnClick();
    void hintGotItOnClick();
    void doubltTheReward();
    void doubleRewardOnClick();
    void reloadWeapon();
    void Zoom();
    void plantBombOnClick();

private:
    GameController* gc() const;
};

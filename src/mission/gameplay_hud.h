// The gameplay HUD and its screens as the mission reaches them: values to
// show, panels to open and close. Presentation only; the mission decides.
#pragma once

#include "mission/mission_reward.h"
#include "platform/core/component.h"

#include <string>

class GameObject;

class GameplayHud : public Component {
public:
    // In-play values.
    virtual void setTimerText(const std::string& text) = 0;
    virtual void UpdateAirStrikeCounter(int val) = 0;
    virtual void updateGrenadeCounter(int val) = 0;
    virtual void updateFlashbangCounter(int) {}
    virtual void updateAmmoInfo(int bulletsLeft, int totalBullets) = 0;
    virtual void updateHealth(float health) = 0;
    virtual void showHeadShotEffect() = 0;
    virtual void setFlameWarning(bool visible) = 0;
    virtual void playButtonClick() = 0;

    // Panels.
    virtual void setHudVisible(bool visible) = 0;
    virtual void setHealthPanelVisible(bool visible) = 0;
    virtual void showLevelStartDetails(const std::string& message) = 0;  // the briefing sequence
    virtual void showHud() = 0;                                          // mission start
    virtual void showHintAndTimer() = 0;
    virtual void showHintDetails(const std::string& hintText) = 0;
    virtual void hideHint() = 0;
    virtual void showPauseMenu() = 0;
    virtual void hidePauseMenu() = 0;

    // Endings.
    virtual void showMissionCompleteUI(const MissionReward& reward) = 0;
    virtual void doubleReward() = 0;
    virtual void showGameOver() = 0;
    virtual void showHostageLevelComplete() = 0;
    virtual void showBombLevelComplete() = 0;

    // Bomb levels.
    virtual void showBombBtn() = 0;
    virtual void enableBombBtn() = 0;
    virtual void hideBombBtn() = 0;
    // The plant button is up (pressable or not): a picked-up bomb not yet planted.
    virtual bool bombBtnShown() const = 0;
    virtual void ShowNewBombButton(bool isShow, GameObject* bombTriggerObject) = 0;
    virtual void showBombCountdown(int totalSeconds, const std::string& additionalText) = 0;
    virtual void hideCountdown() = 0;

    // Reached by the touch controls and the hold-to-plant bomb spots; a HUD
    // without these widgets ignores them.
    virtual void showGrenadeBtns() {}
    virtual void hideGrenadeBtns() {}
    virtual void OutOfGrenades() {}
    virtual void OutOfAirStrikes() {}
    virtual void WaitForPress() {}  // the transition overlay of air strikes and bomb hands
    virtual void FillBombTimer(float totalTime, float currentTime, float timeToShow) {}
    virtual void EnableBombFiller(bool isEnable) {}
    virtual void EnableBombHands(bool isEnable) {}
};

// A HUD with no widgets: it keeps what it was last asked to show, so headless
// runs and tests can read the screen state without a canvas.
#pragma once

#include "mission/gameplay_hud.h"

// Each override only writes public fields, so a caller can read the effect as soon as the call
// returns. Some fields hold the latest value, which the next call overwrites; others count calls,
// so two equal requests can be told from one. Several calls share hudVisible: the hint, the pause
// menu, the mission-complete and the game-over screens lower it, and showHud, hidePauseMenu or
// setHudVisible(true) raise it again.
class NullGameplayHud : public GameplayHud {
public:
    std::string timerText;
    // The -1 here and below means nothing has been reported yet, which keeps a reported 0
    // distinct.
    int airStrikes = -1, grenades = -1;
    int bulletsLeft = -1, totalBullets = -1;
    float health = -1.0f;
    int headShotEffects = 0;
    bool flameWarning = false;
    int buttonClicks = 0;
    bool hudVisible = false;
    bool healthPanelVisible = true;
    std::string briefing;
    int briefings = 0;
    bool hintShown = false;
    std::string hintDetails;
    bool pauseMenuShown = false;
    // All zeros until the first screen, so check missionCompleteScreens to tell that from a
    // mission that paid nothing.
    MissionReward missionComplete;
    int missionCompleteScreens = 0;
    int rewardDoublings = 0;
    int gameOverScreens = 0;
    int hostageCompleteScreens = 0;
    int bombCompleteScreens = 0;
    int bombButton = 0;  // 0 hidden, 1 shown, 2 pressable
    bool newBombButton = false;
    int countdownSeconds = -1;  // -1 while hidden
    std::string countdownText;

    void setTimerText(const std::string& text) override { timerText = text; }
    void UpdateAirStrikeCounter(int val) override { airStrikes = val; }
    void updateGrenadeCounter(int val) override { grenades = val; }
    void updateAmmoInfo(int left, int total) override
    {
        bulletsLeft = left;
        totalBullets = total;
    }
    void updateHealth(float value) override { health = value; }
    void showHeadShotEffect() override { ++headShotEffects; }
    void setFlameWarning(bool visible) override { flameWarning = visible; }
    void playButtonClick() override { ++buttonClicks; }

    void setHudVisible(bool visible) override { hudVisible = visible; }
    void setHealthPanelVisible(bool visible) override { healthPanelVisible = visible; }
    void showLevelStartDetails(const std::string& message) override
    {
        briefing = message;
        ++briefings;
    }
    void showHud() override { hudVisible = true; }
    void showHintAndTimer() override
    {
        hintShown = true;
        hudVisible = false;
    }
    void showHintDetails(const std::string& text) override { hintDetails = text; }
    // Leaves hudVisible false, as showHintAndTimer set it; the HUD comes back only through a
    // separate call.
    void hideHint() override { hintShown = false; }
    void showPauseMenu() override
    {
        pauseMenuShown = true;
        hudVisible = false;
    }
    // Raises the HUD even if it was hidden before the pause, since no earlier state is kept.
    void hidePauseMenu() override
    {
        pauseMenuShown = false;
        hudVisible = true;
    }

    void showMissionCompleteUI(const MissionReward& reward) override
    {
        missionComplete = reward;
        ++missionCompleteScreens;
        hudVisible = false;
    }
    // The amounts in missionComplete stay undoubled; only the request is counted.
    void doubleReward() override { ++rewardDoublings; }
    void showGameOver() override
    {
        ++gameOverScreens;
        hudVisible = false;
    }
    void showHostageLevelComplete() override { ++hostageCompleteScreens; }
    void showBombLevelComplete() override { ++bombCompleteScreens; }

    // After enableBombBtn this drops 2 back to 1: the button stays shown but can no longer be
    // pressed.
    void showBombBtn() override { bombButton = 1; }
    void enableBombBtn() override { bombButton = 2; }
    void hideBombBtn() override { bombButton = 0; }
    bool bombBtnShown() const override { return bombButton != 0; }
    void ShowNewBombButton(bool isShow, GameObject*) override { newBombButton = isShow; }
    void showBombCountdown(int totalSeconds, const std::string& additionalText) override
    {
        countdownSeconds = totalSeconds;
        countdownText = additionalText;
    }
    // countdownText keeps its last text, so it is current only while countdownSeconds is not -1.
    void hideCountdown() override { countdownSeconds = -1; }
};

// UIController: the gameplay scene's screen layer. In play it shows what the
// mission controller, the touch controls and the bomb spots hand it (ammo,
// health, countdown, stock, warnings, bomb progress); around play it runs
// the briefing, the hint and pause screens and the three endings, and leaves
// the scene. It decides nothing about the mission itself.
#pragma once

#include "mission/gameplay_hud.h"
#include "mission/reward_count_up.h"
#include "platform/core/math.h"
#include "platform/ui/sprite_set.h"

#include <string>
#include <vector>

class AudioSource;
class BombPlanting;
class Button;
class GameController;
class Image;
class InputControl;
class LevelController;
class PlayerBody;
class Slider;
class Text;

class UIController : public GameplayHud {
public:
    // In-play widgets.
    Ref<GameObject> hudParent, hpParent;
    Ref<Text> ammoText;
    Ref<Image> ammoFillImage;
    Ref<Text> HPText, timerTxt;
    Ref<Text> airStrikeCountText, grenadeCountText, flashbangCountText;
    Ref<GameObject> grenadeBtn, flashbangBtn, flashBangInstructionPopup;
    Ref<GameObject> headShotEffect;
    Ref<GameObject> outOfGranadesText, outOfGrenades, outOfAirStriketext, outOfAirStrike;
    Ref<Button> bombBtn, newBombButton;
    Ref<GameObject> bombTrigger;  // the spot the hold-to-plant button acts on
    Ref<GameObject> bombHUD;
    Ref<Image> bombTimer;
    Ref<Text> bombTimeText;
    Ref<GameObject> timerObj;  // the countdown display (TimerController)
    Ref<BombPlanting> plantBomb;
    Ref<GameObject> flameWarning;
    Ref<Image> fadeImg;
    Ref<GameObject> fadeIn, fadeOut;
    std::vector<Ref<GameObject>> fireSprites;  // bubble, net, hang
    std::vector<Ref<GameObject>> PowersButtons;
    Ref<GameObject> MainButton;
    Ref<Button> autoAimBtn;
    Ref<GameObject> smoothMouseLook;  // hears "updateSensitivity" when the slider moves
    Ref<InputControl> inputControl;
    Ref<PlayerBody> fpsPlayer;
    Ref<GameController> gc;
    float headShotEffectTime = 1.5f;  // seconds the head-shot effect stays

    // Screen widgets.
    Ref<GameObject> levelStartParent;
    Ref<Text> missionDetailText;
    Ref<GameObject> startMissionBtn;
    Ref<GameObject> hintMenuParent, hintBtnObj, hintDeatilObj;
    Ref<Text> hintDetailText;
    Ref<GameObject> pauseMenuParent;
    Ref<Slider> sensitivityslider;
    Ref<Image> soundsImg;
    Ref<Text> soundsText;  // "ON" or "OFF" beside the switch
    Sprite soundsOn = Sprite::named("circle"), soundsOff = Sprite::named("ring");
    Ref<GameObject> missionCompleteParent;
    Ref<GameObject> levelClearHeading, totalRewardParent, centerLine, enemiesKilledRow, headShotsRow, healtBonusRow,
        buttonParent;
    Ref<Text> enemiesKilledVal, enemiesKilledBonus, headShotsVal, headShotsBonus, healthRemainingVal,
        healthRemainingBonus, totalRewardText;
    Ref<Button> doubleRewardBtn;
    Ref<GameObject> gameOverParent;
    Ref<Text> levelFailedText;
    std::vector<std::string> levelFailedMessage;  // element 5 is the civilian message
    Ref<GameObject> hostageLevelCompleteParent, plantBombCompletedParent;
    Ref<GameObject> loadingScreen;

    static inline Ref<UIController> Instance;

    // State.
    bool isAutoAim = false;
    bool activeall = false;  // power menu expanded
    int inverse = 0;
    int totalRewardEarned = 0;
    Ref<AudioSource> btnClick, counterSound;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    // GameplayHud: values.
    void setTimerText(const std::string& text) override;
    void UpdateAirStrikeCounter(int val) override;
    void updateGrenadeCounter(int val) override;
    void updateFlashbangCounter(int val) override;
    void updateAmmoInfo(int bulletsLeft, int totalBullets) override;
    void updateHealth(float health) override;
    void showHeadShotEffect() override;
    void setFlameWarning(bool visible) override;
    void playButtonClick() override;

    // GameplayHud: panels.
    void setHudVisible(bool visible) override;
    void setHealthPanelVisible(bool visible) override;
    void showLevelStartDetails(const std::string& message) override;
    void showHud() override;
    void showHintAndTimer() override;
    void showHintDetails(const std::string& hintText) override;
    void hideHint() override;
    void showPauseMenu() override;
    void hidePauseMenu() override;

    // GameplayHud: endings.
    void showMissionCompleteUI(const MissionReward& reward) override;
    void doubleReward() override;
    void showGameOver() override;
    void showHostageLevelComplete() override;
    void showBombLevelComplete() override;

    // GameplayHud: bombs, throwables, overlays.
    void showBombBtn() override;
    void enableBombBtn() override;
    void hideBombBtn() override;
    bool bombBtnShown() const override;
    void ShowNewBombButton(bool isShow, GameObject* bombTriggerObject) override;
    void showBombCountdown(int totalSeconds, const std::string& additionalText) override;
    void hideCountdown() override;
    void showGrenadeBtns() override;
    void hideGrenadeBtns() override;
    void setUpHUdButton();
    void OutOfGrenades() override;
    void OutOfAirStrikes() override;
    void WaitForPress() override;
    void FillBombTimer(float totalTime, float currentTime, float timeToShow) override;
    void EnableBombFiller(bool isEnable) override;
    void EnableBombHands(bool isEnable) override;

    // Wired to widgets.
    void AutoAimPress();
    void MainPowerButton();
    void ShootingMode(int index);
    void StartBombPlant(bool isPress);
    void BackFromOutOfGrenades();
    void BackFromOutOfStrikes();
    void showFlashBangInstructions();
    void gotFlashBangInstructions();
    void FadeInOut();
    void Fading();
    void soundsBtnOnClick();
    void sensitivitySliderOnClick();
    void loadMainMenu();
    void NextMission();
    void restartLevel();
    void ShowMissionCompleted();

    // The mission-complete sequence has paid its reward (it pays once per mission).
    bool rewardPaid() const { return rewardPaid_; }
    bool rewardDoubled() const { return rewardDoubled_; }

private:
    Routine levelStartSequence();
    Routine missionCompleteSequence(int enemiesReward, int headshotsReward, int healthBonusReward);
    Routine countUp(RewardCountUp& counter);
    Routine outOfStockStep(Ref<GameObject> notice, Ref<GameObject> panel);
    Routine powerButtonAnimation();
    Routine transitionOverlay();
    Routine whiteFade();
    Routine headShotEffectSequence();
    void reveal(GameObject* element, float seconds = 0.2f);
    void showOnlyFireSprite(int index);
    void applySoundSetting();
    void loadScene(const std::string& name);
    void payReward();
    void showTotal(int total);
    GameController* controller() const;
    LevelController* level() const;

    RoutineHandle headShotRoutine_, fadeRoutine_;
    RoutineHandle briefingRoutine_;  // the briefing still on its way in
    int shownTotal_ = -1;
    bool missionCompleteStarted_ = false;
    bool rewardPaid_ = false;
    bool rewardDoubled_ = false;
    bool leaving_ = false;
    std::string scratch_;  // reused for per-frame text
};

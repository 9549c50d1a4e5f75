// MainMenuController: the menu scene's screens (main menu, level selection,
// gun selection, settings, exit), the top bar with cash and score, the
// first-run welcome pop-up that pays the start cash, the sound switch, the
// sensitivity slider, the gender toggles, the menu music and the start of a
// mission. One per menu scene; the shop and level buttons reach it through
// Instance.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/ui/sprite_set.h"

#include <string>
#include <vector>

class AudioSource;
class Image;
class InputField;
class LevelBtnController;
class RectTransform;
class Slider;
class Text;
class Toggle;

class MainMenuController : public Component {
public:
    static inline Ref<MainMenuController> Instance;

    // Scene fields.
    Ref<GameObject> mainMenuParent, levelSelectionParent, gunSelectionParent, loadingScreen, exitScreen, settingsObj,
        moreGamesObj, welcomeMsgObj, popUpNoVideo;
    std::vector<Ref<LevelBtnController>> levelBtns;  // index i is level i + 1
    Ref<RectTransform> topBar;
    Ref<Text> totalDollarsText, totalScoreText;
    Ref<GameObject> spendCurrenyParticles;  // coin burst; its audio source plays with it
    Ref<GameObject> currencyParent, currencyToAdObj;
    Sprite soundsOn = Sprite::named("circle"), soundsOff = Sprite::named("ring");
    Ref<Image> soundsImg;
    Ref<Text> soundsText;  // says SOUND ON or SOUND OFF beside the switch
    Ref<Slider> sensitivitySlider;
    Ref<InputField> inputFieldText;
    Ref<Toggle> m, f;
    Ref<GameObject> weaponPopupController;  // the loadout screen's host, built separately
    // Inactive loader on the loading panel (a _Loading with its bar), switched on when the wait is over.
    Ref<GameObject> missionLoader;  // the loadout screen's host, built separately
    bool isClearProgress = false;  // development switches: off in shipped scenes
    bool isUnlockAll = false;
    int unlockLevels = 5;
    // Addresses the menu opens.
    std::string moreGamesAddress, privacyPolicyAddress, storeDetailsAddress, packageIdentifier;

    // Last values shown.
    int dollars = 0;
    int score = 0;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Screens.
    void nextFromMainMenu();
    void levelSelected(int num);
    void nextFromlevelSelection();
    void backFomLevelSelection();
    void backeFromGunSelection();
    void nextFromGunSelection();
    void onNextButton();
    void settingsOnClick();
    void backFromSetting();
    void OnExitButtonClicked();
    void OnBackToMainMenu();
    void OnGameQuit();
    void moreGamesOnClick();
    void InvokeDeactivator();
    void watchVideoOnClick();
    // Desktop keys: Esc backs out of the screen on show, Enter plays the selected level.
    void backOnClick();
    void startSelectedLevel();

    // Settings.
    void OnSensitivityValueChanged();
    void soundsBtnOnClick();
    void setUpSound();
    void SetGenderMale();
    void SetGenderFemale();
    void onMoreGamesBtn();
    void onPrivacyPolicyBtn();
    void rateUsOnClick();

    // Cash and the top bar.
    void GiveStartRewardPopup();
    void takeStartCashOnClick();
    void addRewardAfterWatchingAd();
    void addCurrency(int val);
    void showSpendCurrencyParticles();
    void updateDollarsText();
    void UpdateScore();
    void showTopBar();
    void hideTopBar();

    // What tests and the menu player read.
    bool missionLoadPending() const { return missionLoadPending_; }
    const char* screenShown() const;

private:
    Routine delayedMainMenuShow(float wait);
    Routine cashGain(int amount, float initialWait);
    Routine missionLoad();
    Routine musicFadeIn();
    Routine musicFadeOut();
    void click();
    void show(const Ref<GameObject>& screen, bool on);
    bool shown(const Ref<GameObject>& screen) const;

    AudioSource* btnClick_ = nullptr;
    AudioSource* startGameSound_ = nullptr;
    AudioSource* music_ = nullptr;
    RoutineHandle mainMenuShow_;
    RoutineHandle musicFade_;
    bool missionLoadPending_ = false;
};

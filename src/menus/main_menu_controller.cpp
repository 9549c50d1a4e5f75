/*
 * Drives the menu scene by switching screen objects on and off; the objects' own active state is
 * the record of where the player is, read back through shown. The usual path is main menu, level
 * selection, gun selection, mission load, with a way back from each step before the load. Two
 * members guard it: mainMenuShow_ holds the delayed show of the main menu, which has to be stopped
 * when the player moves on first, and missionLoadPending_ lets only one mission load begin. Awake
 * must run first, since it sets up the sounds, the event subscriptions and the first-run keys.
 */
#include "menus/main_menu_controller.h"

#include "menus/level_btn_controller.h"
#include "menus/menu_cash.h"
#include "mission/ad_requests.h"
#include "mission/progress_store.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/data/component_registration.h"
#include "platform/input/input.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

#include <vector>

namespace {
constexpr float kMainMenuShowWait = 2.0f;
constexpr float kBackToMainMenuWait = 0.002f;
constexpr float kWelcomePopUpDelay = 4.0f;
constexpr float kMissionLoadWait = 5.0f;

void askForInterstitial()
{
    // Without an ad object the request is dropped and the menu carries on.
    if (AdRequests* ads = AdRequests::instance()) ads->ShowInterstitial();
}

// First run: gun 0 unlocked, the other two behind 3 and 5 videos.
void writeFirstRunGunKeys()
{
    // The presence of this key marks an earlier run, so unlocks and video counters already stored
    // are not reset.
    if (PlayerPrefs::HasKey(keys::CurrentGun)) return;
    PlayerPrefs::SetInt(keys::CurrentGun, 0);
    PlayerPrefs::SetInt(keys::gunUnlocked(0), 1);
    PlayerPrefs::SetInt(keys::gunUnlocked(1), 0);
    PlayerPrefs::SetInt(keys::gunUnlocked(2), 0);
    PlayerPrefs::SetInt(keys::gunVideoCounter(0), 0);
    PlayerPrefs::SetInt(keys::gunVideoCounter(1), 3);
    PlayerPrefs::SetInt(keys::gunVideoCounter(2), 5);
}
}  // namespace

void MainMenuController::Awake()
{
    Instance.reset(this);
    writeFirstRunGunKeys();
    // The shop and the loadout pop-up speak to the menu through events.
    MenuCash::dollarsChanged.subscribe(this, [this] { updateDollarsText(); });
    MenuCash::currencySpent.subscribe(this, [this] { showSpendCurrencyParticles(); });
    MenuCash::clicked.subscribe(this, [this] { click(); });
    LoadoutButtons::startPressed.subscribe(this, [this] { nextFromGunSelection(); });
    LoadoutButtons::backPressed.subscribe(this, [this] { backeFromGunSelection(); });

    const bool male = PlayerPrefs::GetInt(keys::male, defaults::male) == 1;
    // The two toggles get opposite states without notifying, so restoring the stored choice does
    // not count as a press.
    if (Toggle* t = m.get()) t->setIsOnWithoutNotify(male);
    if (Toggle* t = f.get()) t->setIsOnWithoutNotify(!male);

    if (isUnlockAll) PlayerPrefs::SetInt(keys::LevelsCleared, unlockLevels);
    if (isClearProgress) PlayerPrefs::DeleteAll();  // with both set, the erase wins

    show(popUpNoVideo, false);
    std::vector<AudioSource*> sources;
    gameObject().getComponents<AudioSource>(sources);
    // The sounds are told apart only by their order on this object: click, mission start, music. A
    // missing one stays null, and the code that plays it checks for that.
    btnClick_ = sources.size() > 0 ? sources[0] : nullptr;
    startGameSound_ = sources.size() > 1 ? sources[1] : nullptr;
    music_ = sources.size() > 2 ? sources[2] : nullptr;
    Time::setTimeScale(1.0f);

    // The bar slides out here and comes back with the main menu in delayedMainMenuShow.
    hideTopBar();
    updateDollarsText();
    UpdateScore();
    setUpSound();
    // The handle is kept so that the fade out can stop this fade first.
    musicFade_ = startRoutine(musicFadeIn());
}

// The main menu appears two seconds after enabling, unless nextFromMainMenu or another step stops
// the routine before that.
void MainMenuController::OnEnable() { mainMenuShow_ = startRoutine(delayedMainMenuShow(kMainMenuShowWait)); }

void MainMenuController::Start()
{
    // Back from a mission's Next or Menu button: straight to the level selection.
    if (Globals::isNextClicked || Globals::isBackToLevelSelection) {
        // Only this flag is used up here; isNextClicked keeps its value.
        Globals::isBackToLevelSelection = false;
        // Taking the button's own path also cancels the waiting show of the main menu and asks for
        // an ad.
        nextFromMainMenu();
    }
    if (PlayerPrefs::GetInt(keys::welcomeMsgObj, defaults::welcomeMsgObj) == 1) {
        // The method is given as a string, so renaming it in C++ does not change it here.
        invoke("GiveStartRewardPopup", kWelcomePopUpDelay);
        // Stored before the pop-up shows: a player who quits within 4 s never sees it.
        PlayerPrefs::SetInt(keys::welcomeMsgObj, 0);
    }
}

void MainMenuController::Update()
{
    // Escape wins if both keys go down in the same frame.
    if (Input::getKeyDown("Escape")) backOnClick();
    else if (Input::getKeyDown("Return") || Input::getKeyDown("Keypad Enter")) startSelectedLevel();
}

void MainMenuController::OnDestroy()
{
    // Another controller may have put itself into Instance since; its entry must survive the end
    // of this one.
    if (Instance.get() == this) Instance.reset();
}

// ---- Screens -------------------------------------------------------------------

void MainMenuController::click()
{
    if (btnClick_) btnClick_->Play();
}

void MainMenuController::show(const Ref<GameObject>& screen, bool on)
{
    // A screen that is not set in the scene is passed over, so callers need no check of their own.
    if (GameObject* o = screen.get()) o->setActive(on);
}

bool MainMenuController::shown(const Ref<GameObject>& screen) const
{
    const GameObject* o = screen.get();
    // Asks for the object's own switch, the one show sets, whatever the state of its parents.
    return o && o->activeSelf();
}

// The order matters where screens overlap: nextFromGunSelection leaves the gun selection on under
// the loading screen, and the answer then has to be "loading".
const char* MainMenuController::screenShown() const
{
    if (shown(loadingScreen)) return "loading";
    if (shown(exitScreen)) return "exit";
    if (shown(settingsObj)) return "settings";
    if (shown(gunSelectionParent)) return "gunSelection";
    if (shown(levelSelectionParent)) return "levelSelection";
    if (shown(mainMenuParent)) return "mainMenu";
    return "none";
}

Routine MainMenuController::delayedMainMenuShow(float wait)
{
    co_await WaitForSeconds(wait);
    // The wait is over and nothing is left to cancel, so the handle is emptied before the screen
    // shows.
    mainMenuShow_ = {};
    showTopBar();
    show(mainMenuParent, true);
}

void MainMenuController::nextFromMainMenu()
{
    // The player has moved on: the show of the main menu still waiting must not bring it back.
    stopRoutine(mainMenuShow_);
    mainMenuShow_ = {};
    askForInterstitial();
    click();
    hideTopBar();
    show(mainMenuParent, false);
    show(levelSelectionParent, true);
}

void MainMenuController::levelSelected(int num)
{
    click();
    const int cleared = PlayerPrefs::GetInt(keys::LevelsCleared, defaults::LevelsCleared);
    // With 4 levels cleared, 5 passes and 6 returns here: the click is heard, but the rings and
    // the chosen level stay as they were.
    if (num > cleared + 1) return;
    // Button i stands for level i + 1, so the list must be in level order. Choosing 3 lights
    // levelBtns[2] and turns the other rings off.
    for (std::size_t i = 0; i < levelBtns.size(); ++i)
        if (LevelBtnController* b = levelBtns[i].get()) b->setSelected(num == static_cast<int>(i) + 1);
    Globals::currentLevelNumber = num;
}

void MainMenuController::nextFromlevelSelection()
{
    click();
    show(levelSelectionParent, false);
    // The level selection runs without the top bar; it returns for the gun selection, and
    // backeFromGunSelection hides it again.
    showTopBar();
    show(gunSelectionParent, true);
    // The loadout shows with its screen; its gun carousel opens from there.
    show(weaponPopupController, true);
}

void MainMenuController::backFomLevelSelection()
{
    click();
    show(levelSelectionParent, false);
    // Stopping the old routine first keeps at most one show pending. The new one brings back the
    // top bar too, after only 0.002 seconds.
    stopRoutine(mainMenuShow_);
    mainMenuShow_ = startRoutine(delayedMainMenuShow(kBackToMainMenuWait));
}

void MainMenuController::backeFromGunSelection()
{
    click();
    show(gunSelectionParent, false);
    show(weaponPopupController, false);
    hideTopBar();
    show(levelSelectionParent, true);
}

void MainMenuController::nextFromGunSelection()
{
    // A second press while the mission loads would start a second load and a second ad.
    if (missionLoadPending_) return;
    // Nothing in this path clears the flag again: from here on backOnClick and onNextButton do
    // nothing either.
    missionLoadPending_ = true;
    askForInterstitial();
    if (startGameSound_) startGameSound_->Play();
    show(weaponPopupController, false);
    show(loadingScreen, true);
    // The fade in may still be running; left alone, it would raise the volume as fast as the fade
    // out lowers it.
    stopRoutine(musicFade_);
    musicFade_ = startRoutine(musicFadeOut());
    startRoutine(missionLoad());
}

Routine MainMenuController::missionLoad()
{
    // The five seconds cover the music's fade out, which takes at most 1 / 0.5 = 2 seconds.
    co_await WaitForSeconds(kMissionLoadWait);
    // The loading panel's bar loads the scene itself, in the background with its progress.
    if (GameObject* bar = missionLoader.get()) bar->setActive(true);
    else Engine::get().scenes().loadScene("Gameplay");
}

// The direct way into the mission: it shares the flag with nextFromGunSelection but skips the ad,
// the start sound, the music fade and the wait.
void MainMenuController::onNextButton()
{
    if (missionLoadPending_) return;
    missionLoadPending_ = true;
    show(loadingScreen, true);
    Engine::get().scenes().loadScene("Gameplay");
}

// From the level selection this goes straight to the mission without passing the gun selection. On
// other screens it does nothing.
void MainMenuController::startSelectedLevel()
{
    if (!shown(levelSelectionParent) && !shown(gunSelectionParent)) return;
    nextFromGunSelection();
}

// Goes back one step per call, testing the screens in the same order as screenShown. On the main
// menu it opens the exit screen and on the exit screen it returns, so Escape alone never quits.
// While no screen is shown yet, nothing happens.
void MainMenuController::backOnClick()
{
    if (missionLoadPending_) return;
    if (shown(welcomeMsgObj)) return;  // the pop-up wants its answer
    if (shown(exitScreen)) OnBackToMainMenu();
    else if (shown(settingsObj)) backFromSetting();
    else if (shown(gunSelectionParent)) backeFromGunSelection();
    else if (shown(levelSelectionParent)) backFomLevelSelection();
    else if (shown(mainMenuParent)) OnExitButtonClicked();
}

void MainMenuController::settingsOnClick()
{
    click();
    // Filled in without notifying, so that opening the settings does not count as a change by the
    // player.
    if (Slider* s = sensitivitySlider.get()) s->setValueWithoutNotify(PlayerPrefs::GetFloat(keys::Sensitivity, defaults::Sensitivity));
    show(mainMenuParent, false);
    hideTopBar();
    show(settingsObj, true);
}

void MainMenuController::backFromSetting()
{
    click();
    show(settingsObj, false);
    showTopBar();
    show(mainMenuParent, true);
}

void MainMenuController::OnExitButtonClicked()
{
    // A show still waiting would switch the main menu on again behind the exit screen.
    stopRoutine(mainMenuShow_);
    mainMenuShow_ = {};
    show(exitScreen, true);
    show(mainMenuParent, false);
}

// The top bar needs no call here, because OnExitButtonClicked leaves it alone.
void MainMenuController::OnBackToMainMenu()
{
    show(exitScreen, false);
    show(mainMenuParent, true);
}

void MainMenuController::OnGameQuit() { Engine::get().requestQuit(); }
void MainMenuController::moreGamesOnClick() { show(moreGamesObj, true); }
void MainMenuController::InvokeDeactivator() { show(popUpNoVideo, false); }
void MainMenuController::watchVideoOnClick() { click(); }

// ---- Music ---------------------------------------------------------------------

Routine MainMenuController::musicFadeIn()
{
    if (!music_) co_return;
    // Set before Play, or the music would start at the volume the source had.
    music_->volume = 0.0f;
    music_->Play();
    while (music_->volume < 1.0f) {
        co_await NextFrame{};
        // Half a unit per second reaches full volume in two seconds; the clamp makes it exactly 1,
        // which ends the loop.
        music_->volume = std::min(1.0f, music_->volume + 0.5f * Time::deltaTime());
    }
}

Routine MainMenuController::musicFadeOut()
{
    if (!music_) co_return;
    while (music_->volume > 0.0f) {
        co_await NextFrame{};
        music_->volume = std::max(0.0f, music_->volume - 0.5f * Time::deltaTime());
    }
}

// Fields and operations are registered under strings of their own. Renaming a member in C++ leaves
// its string as it is, and changing a string breaks whatever still uses the old one.
LONGSHOT_COMPONENT(MainMenuController)
{
    r.field("mainMenuParent", &MainMenuController::mainMenuParent);
    r.field("levelSelectionParent", &MainMenuController::levelSelectionParent);
    r.field("gunSelectionParent", &MainMenuController::gunSelectionParent);
    r.field("loadingScreen", &MainMenuController::loadingScreen);
    r.field("exitScreen", &MainMenuController::exitScreen);
    r.field("settingsObj", &MainMenuController::settingsObj);
    r.field("moreGamesObj", &MainMenuController::moreGamesObj);
    r.field("welcomeMsgObj", &MainMenuController::welcomeMsgObj);
    r.field("popUpNoVideo", &MainMenuController::popUpNoVideo);
    r.field("levelBtns", &MainMenuController::levelBtns);
    r.field("topBar", &MainMenuController::topBar);
    r.field("totalDollarsText", &MainMenuController::totalDollarsText);
    r.field("totalScoreText", &MainMenuController::totalScoreText);
    r.field("spendCurrenyParticles", &MainMenuController::spendCurrenyParticles);
    r.field("currencyParent", &MainMenuController::currencyParent);
    r.field("currencyToAdObj", &MainMenuController::currencyToAdObj);
    r.field("soundsOn", &MainMenuController::soundsOn);
    r.field("soundsOff", &MainMenuController::soundsOff);
    r.field("soundsImg", &MainMenuController::soundsImg);
    r.field("soundsText", &MainMenuController::soundsText);
    r.field("sensitivitySlider", &MainMenuController::sensitivitySlider);
    r.field("inputFieldText", &MainMenuController::inputFieldText);
    r.field("m", &MainMenuController::m);
    r.field("f", &MainMenuController::f);
    r.field("weaponPopupController", &MainMenuController::weaponPopupController);
    r.field("missionLoader", &MainMenuController::missionLoader);
    r.field("isClearProgress", &MainMenuController::isClearProgress);
    r.field("isUnlockAll", &MainMenuController::isUnlockAll);
    r.field("unlockLevels", &MainMenuController::unlockLevels);
    r.field("moreGamesAddress", &MainMenuController::moreGamesAddress);
    r.field("privacyPolicyAddress", &MainMenuController::privacyPolicyAddress);
    r.field("storeDetailsAddress", &MainMenuController::storeDetailsAddress);
    r.field("packageIdentifier", &MainMenuController::packageIdentifier);

    r.op("nextFromMainMenu", &MainMenuController::nextFromMainMenu);
    r.op("levelSelected", &MainMenuController::levelSelected);
    r.op("nextFromlevelSelection", &MainMenuController::nextFromlevelSelection);
    r.op("backFomLevelSelection", &MainMenuController::backFomLevelSelection);
    r.op("backeFromGunSelection", &MainMenuController::backeFromGunSelection);
    r.op("nextFromGunSelection", &MainMenuController::nextFromGunSelection);
    r.op("onNextButton", &MainMenuController::onNextButton);
    r.op("settingsOnClick", &MainMenuController::settingsOnClick);
    r.op("backFromSetting", &MainMenuController::backFromSetting);
    r.op("OnSensitivityValueChanged", &MainMenuController::OnSensitivityValueChanged);
    r.op("soundsBtnOnClick", &MainMenuController::soundsBtnOnClick);
    r.op("setUpSound", &MainMenuController::setUpSound);
    r.op("SetGenderMale", &MainMenuController::SetGenderMale);
    r.op("SetGenderFemale", &MainMenuController::SetGenderFemale);
    // The same string that Start passes to invoke for the delayed welcome pop-up; the two have to
    // stay equal.
    r.op("GiveStartRewardPopup", &MainMenuController::GiveStartRewardPopup);
    r.op("takeStartCashOnClick", &MainMenuController::takeStartCashOnClick);
    r.op("addRewardAfterWatchingAd", &MainMenuController::addRewardAfterWatchingAd);
    r.op("addCurrency", &MainMenuController::addCurrency);
    r.op("showSpendCurrencyParticles", &MainMenuController::showSpendCurrencyParticles);
    r.op("updateDollarsText", &MainMenuController::updateDollarsText);
    r.op("UpdateScore", &MainMenuController::UpdateScore);
    r.op("showTopBar", &MainMenuController::showTopBar);
    r.op("hideTopBar", &MainMenuController::hideTopBar);
    r.op("OnExitButtonClicked", &MainMenuController::OnExitButtonClicked);
    r.op("OnBackToMainMenu", &MainMenuController::OnBackToMainMenu);
    r.op("OnGameQuit", &MainMenuController::OnGameQuit);
    r.op("moreGamesOnClick", &MainMenuController::moreGamesOnClick);
    r.op("onMoreGamesBtn", &MainMenuController::onMoreGamesBtn);
    r.op("onPrivacyPolicyBtn", &MainMenuController::onPrivacyPolicyBtn);
    r.op("rateUsOnClick", &MainMenuController::rateUsOnClick);
    r.op("InvokeDeactivator", &MainMenuController::InvokeDeactivator);
    r.op("watchVideoOnClick", &MainMenuController::watchVideoOnClick);
    r.op("backOnClick", &MainMenuController::backOnClick);
    r.op("startSelectedLevel", &MainMenuController::startSelectedLevel);
}

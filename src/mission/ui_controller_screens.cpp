// The screens around play: the briefing and its start button, the switch to
// the HUD, the hint panel, the pause menu with its sound and sensitivity
// settings, and the ways out of the gameplay scene.
#include "mission/ui_controller.h"

#include "mission/ad_requests.h"
#include "mission/game_controller.h"
#include "mission/level_task_panel.h"
#include "mission/progress_store.h"
#include "mission/touch_controls.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/motion/tween.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace {
constexpr float kBriefingDelay = 1.5f;     // until the briefing panel shows
constexpr float kStartButtonDelay = 2.5f;  // then until the start button pops up
constexpr float kStartButtonPop = 0.3f;

void askForInterstitial()
{
    if (AdRequests* ads = AdRequests::instance()) ads->ShowInterstitial();
}
}  // namespace

// ---- Briefing and mission start ----------------------------------------------

void UIController::showLevelStartDetails(const std::string& message)
{
    if (Text* text = missionDetailText.get()) text->text = message;
    if (GameObject* button = startMissionBtn.get()) button->transform().setLocalScale({0, 0, 0});
    briefingRoutine_ = startRoutine(levelStartSequence());
}

Routine UIController::levelStartSequence()
{
    co_await WaitForSeconds(kBriefingDelay);
    if (GameObject* panel = levelStartParent.get()) panel->setActive(true);
    co_await WaitForSeconds(kStartButtonDelay);
    if (GameObject* button = startMissionBtn.get()) {
        button->setActive(true);
        Tween::scale(button->transform(), {1, 1, 1}, kStartButtonPop)->setEase(Ease::OutBack);
    }
}

void UIController::showHud()
{
    // A mission started before its briefing came in must not get the briefing over it.
    stopRoutine(briefingRoutine_);
    if (GameObject* panel = levelStartParent.get()) panel->setActive(false);
    setHudVisible(true);
    showGrenadeBtns();
    if (LevelTaskPanel* panel = LevelTaskPanel::instance()) panel->ShowTaskPanelAnim();
}

// ---- Hint --------------------------------------------------------------------

void UIController::showHintAndTimer()
{
    if (GameObject* panel = hintMenuParent.get()) panel->setActive(true);
    if (GameObject* timer = timerObj.get()) timer->setActive(true);
    setHudVisible(false);
}

void UIController::showHintDetails(const std::string& hintText)
{
    if (Text* text = hintDetailText.get()) text->text = hintText;
    if (GameObject* button = hintBtnObj.get()) button->setActive(false);
    if (GameObject* details = hintDeatilObj.get()) details->setActive(true);
}

void UIController::hideHint()
{
    if (GameObject* panel = hintMenuParent.get()) panel->setActive(false);
}

// ---- Pause menu --------------------------------------------------------------

void UIController::showPauseMenu()
{
    askForInterstitial();
    setHudVisible(false);
    if (Slider* slider = sensitivityslider.get())
        slider->setValueWithoutNotify(PlayerPrefs::GetFloat(keys::Sensitivity, defaults::Sensitivity));
    applySoundSetting();
    if (GameObject* panel = pauseMenuParent.get()) panel->setActive(true);
}

void UIController::hidePauseMenu()
{
    setHudVisible(true);
    if (GameObject* panel = pauseMenuParent.get()) panel->setActive(false);
    Time::setTimeScale(1.0f);
}

void UIController::applySoundSetting()
{
    const bool on = PlayerPrefs::GetInt(keys::Sound, defaults::Sound) == 1;
    AudioListener::setVolume(on ? 1.0f : 0.0f);
    if (Image* image = soundsImg.get()) {
        image->sprite = on ? soundsOn : soundsOff;
        image->setNativeSize();
    }
    // The two sprites alone do not say which one means on.
    if (Text* state = soundsText.get()) state->text = on ? "ON" : "OFF";
}

void UIController::soundsBtnOnClick()
{
    toggleSound();
    applySoundSetting();
}

void UIController::sensitivitySliderOnClick()
{
    const Slider* slider = sensitivityslider.get();
    if (!slider) return;
    PlayerPrefs::SetFloat(keys::Sensitivity, slider->value);
    PlayerPrefs::SetFloat(keys::MySliderValue, slider->value);
    // Every look component on the camera, and the touch look, re-read the
    // stored value; without a wired look object the main camera carries it.
    GameObject* look = smoothMouseLook ? smoothMouseLook.get() : GameObject::findWithTag("MainCamera");
    if (look) look->sendOperation("updateSensitivity");
    if (const GameController* c = controller())
        if (c->input) c->input->gameObject().sendOperation("updateSensitivity");
}

// ---- Leaving the scene -------------------------------------------------------

void UIController::loadMainMenu()
{
    askForInterstitial();
    playButtonClick();
    if (GameObject* screen = loadingScreen.get()) screen->setActive(true);
    // Back where the player picks missions, with what this one unlocked in view.
    Globals::isBackToLevelSelection = true;
    loadScene("MainMenu");
}

void UIController::NextMission()
{
    Globals::isNextClicked = true;  // the menu opens on level selection
    playButtonClick();
    if (GameObject* screen = loadingScreen.get()) screen->setActive(true);
    // The next mission starts at once; after the last one the menu shows them all.
    const GameController* gc = GameController::Instance.get();
    const int levelCount = gc ? static_cast<int>(gc->levels.size()) : 0;
    if (Globals::currentLevelNumber < levelCount) {
        ++Globals::currentLevelNumber;
        askForInterstitial();
        loadScene("Gameplay");
        return;
    }
    loadScene("MainMenu");
}

void UIController::restartLevel()
{
    if (GameObject* screen = loadingScreen.get()) screen->setActive(true);
    playButtonClick();
    askForInterstitial();
    // The chosen level number is unchanged, so the same level plays again.
    loadScene("Gameplay");
}

void UIController::loadScene(const std::string& name)
{
    // A second press while the scene is going would queue a second load.
    if (leaving_) return;
    leaving_ = true;
    Log::info("UIController: loading ", name);
    Engine::get().scenes().loadScene(name);
}

// The in-play side of the HUD: counters, bomb buttons, throwables, the power
// menu, the transition overlay and the white fade. Screens and endings are
// in ui_controller_screens.cpp and ui_controller_endings.cpp.
#include "mission/ui_controller.h"

#include "mission/bomb_planting.h"
#include "mission/game_controller.h"
#include "mission/level_controller.h"
#include "mission/progress_store.h"
#include "mission/timer_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/data/component_registration.h"
#include "platform/kit/input_control.h"
#include "platform/kit/player_body.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

#include <cmath>

namespace {
// An empty reference is skipped, so the methods below can switch a widget without checking it
// first.
void setActive(const Ref<GameObject>& o, bool on)
{
    if (GameObject* g = o.get()) g->setActive(on);
}

void setText(const Ref<Text>& t, const std::string& s)
{
    if (Text* text = t.get()) text->text = s;
}
}  // namespace

// ---- Lifecycle ---------------------------------------------------------------

void UIController::Awake()
{
    // The first controller to wake takes the shared Instance, and a later one leaves it alone
    // while that reference is still set.
    if (!Instance) Instance.reset(this);
}

void UIController::OnEnable()
{
    // The object's audio sources are told apart by position only: the first is the click, the
    // second the counter sound. Reordering them swaps the two sounds, and a missing one leaves its
    // reference empty.
    std::vector<AudioSource*> sources;
    gameObject().getComponents(sources);
    btnClick.reset(sources.size() > 0 ? sources[0] : nullptr);
    counterSound.reset(sources.size() > 1 ? sources[1] : nullptr);
    // The saved sensitivity is put on the slider without notifying, so restoring it does not count
    // as the player moving it.
    if (Slider* slider = sensitivityslider.get())
        slider->setValueWithoutNotify(PlayerPrefs::GetFloat(keys::MySliderValue, defaults::MySliderValue));
    if (Button* button = autoAimBtn.get()) {
        // OnEnable runs again each time the object is enabled. Dropping this object's earlier
        // listener first keeps one press from toggling auto-aim twice.
        button->onClick.removeListeners(this);
        button->onClick.addListener(this, [this] { AutoAimPress(); });
    }
}

void UIController::Start()
{
    // References that are already set win over the lookups. The controller is resolved first
    // because the input lookup below goes through it, and searches the scene only when there is no
    // controller.
    if (!gc) gc.reset(GameController::Instance.get());
    if (!fpsPlayer) fpsPlayer.reset(findObjectOfType<PlayerBody>());
    if (!inputControl) inputControl.reset(gc ? gc->kitInput() : findObjectOfType<InputControl>());
    // This also hides the flash-bang button at once when the mission starts with none in stock.
    if (const GameController* controller = gc.get()) updateFlashbangCounter(controller->flashCount);

    // The level's shooting mode picks the fire artwork; with none it stays as built.
    if (const LevelController* lvl = level()) {
        // The flags are tested in order, so if more than one were set the earliest would decide
        // the artwork.
        if (lvl->isBubbleShooting) showOnlyFireSprite(0);
        else if (lvl->isNetShooting) showOnlyFireSprite(1);
        else if (lvl->isHangOnShooting) showOnlyFireSprite(2);
    }
}

GameController* UIController::controller() const
{
    // The fallback lets callers reach the mission controller even before Start has filled gc. The
    // result can still be null, so callers check it.
    if (GameController* own = gc.get()) return own;
    return GameController::Instance.get();
}

LevelController* UIController::level() const { return LevelController::current(); }

// ---- Values ------------------------------------------------------------------

void UIController::setTimerText(const std::string& text) { setText(timerTxt, text); }

void UIController::UpdateAirStrikeCounter(int val) { setText(airStrikeCountText, std::to_string(val)); }

void UIController::updateGrenadeCounter(int val) { setText(grenadeCountText, std::to_string(val)); }

// This method only ever takes the button away. Raising the count from 0 to 2 changes the number
// but leaves the button hidden until showGrenadeBtns or gotFlashBangInstructions shows it.
void UIController::updateFlashbangCounter(int val)
{
    setText(flashbangCountText, std::to_string(val));
    // An empty flash-bang button would do nothing when pressed: it goes with the last one.
    if (val <= 0) setActive(flashbangBtn, false);
}

void UIController::updateAmmoInfo(int bulletsLeft, int totalBullets)
{
    // Called every frame the trigger is held: write only what changed.
    if (Text* text = ammoText.get()) {
        // The text is put together in a member string, whose storage is reused between calls
        // instead of being built anew each frame. 7 bullets of 28 give "7/28".
        scratch_ = std::to_string(bulletsLeft);
        scratch_ += '/';
        scratch_ += std::to_string(totalBullets);
        if (text->text != scratch_) text->text = scratch_;
    }
    // 7 of 28 fills a quarter of the image. A total of zero gives an empty fill and avoids
    // dividing by zero.
    if (Image* fill = ammoFillImage.get())
        fill->fillAmount = totalBullets > 0 ? static_cast<float>(bulletsLeft) / static_cast<float>(totalBullets) : 0.0f;
}

void UIController::updateHealth(float health)
{
    // Rounded up, so any health left shows at least 1.
    setText(HPText, std::to_string(static_cast<int>(std::ceil(health))));
}

void UIController::showHeadShotEffect()
{
    if (!headShotEffect) return;
    // A second head shot within headShotEffectTime must stop the running sequence, or its pending
    // hide would cut the new effect short.
    if (headShotRoutine_) stopRoutine(headShotRoutine_);
    headShotRoutine_ = startRoutine(headShotEffectSequence());
}

Routine UIController::headShotEffectSequence()
{
    // Shown again from the start, so its own animation replays.
    setActive(headShotEffect, false);
    setActive(headShotEffect, true);
    co_await WaitForSeconds(headShotEffectTime);
    setActive(headShotEffect, false);
}

void UIController::setFlameWarning(bool visible) { setActive(flameWarning, visible); }

void UIController::playButtonClick()
{
    if (AudioSource* click = btnClick.get()) click->Play();
}

void UIController::setHudVisible(bool visible) { setActive(hudParent, visible); }

void UIController::setHealthPanelVisible(bool visible) { setActive(hpParent, visible); }

// ---- Throwables and stock ----------------------------------------------------

void UIController::setUpHUdButton() { setActive(grenadeBtn, true); }
// Grenades are offered without looking at their stock, while the flash-bang button depends on the
// controller's count.
void UIController::showGrenadeBtns()
{
    setActive(grenadeBtn, true);
    // The flash-bang button comes along whenever there is one to throw.
    const GameController* c = controller();
    // Without a controller the stock counts as zero, so the update below hides the flash-bang
    // button.
    const int flashes = c ? c->flashCount : 0;
    updateFlashbangCounter(flashes);
    if (flashes > 0) setActive(flashbangBtn, true);
}

void UIController::hideGrenadeBtns()
{
    setActive(grenadeBtn, false);
    setActive(flashbangBtn, false);
}

// The popup replaces the HUD until gotFlashBangInstructions swaps them back and brings out the
// flash-bang button.
void UIController::showFlashBangInstructions()
{
    setHudVisible(false);
    setActive(flashBangInstructionPopup, true);
}

void UIController::gotFlashBangInstructions()
{
    setHudVisible(true);
    setActive(flashBangInstructionPopup, false);
    setActive(flashbangBtn, true);
}

// The notice shows immediately, and outOfStockStep replaces it with the panel half a second later.
void UIController::OutOfGrenades()
{
    setActive(outOfGranadesText, true);
    startRoutine(outOfStockStep(outOfGranadesText, outOfGrenades));
}

void UIController::OutOfAirStrikes()
{
    setActive(outOfAirStriketext, true);
    startRoutine(outOfStockStep(outOfAirStriketext, outOfAirStrike));
}

// Both references are taken by value so that the coroutine holds its own copies across the wait,
// after the caller has returned.
Routine UIController::outOfStockStep(Ref<GameObject> notice, Ref<GameObject> panel)
{
    // Each request runs its own step; an earlier one is not cancelled.
    co_await WaitForSeconds(0.5f);
    setActive(panel, true);
    setActive(notice, false);
}

// The time scale is set to 1 outright rather than to an earlier value, so closing the panel ends
// whatever slowdown or pause was in force.
void UIController::BackFromOutOfGrenades()
{
    Time::setTimeScale(1.0f);
    setActive(outOfGrenades, false);
}

void UIController::BackFromOutOfStrikes()
{
    Time::setTimeScale(1.0f);
    setActive(outOfAirStrike, false);
}

// ---- Auto-aim, shooting mode, power menu -------------------------------------

void UIController::AutoAimPress()
{
    // The flag flips before anything else, so the tint and the input control below both receive
    // the new state.
    isAutoAim = !isAutoAim;
    if (Button* button = autoAimBtn.get()) {
        // The button's assigned graphic is preferred, and one on the button's own object is the
        // fallback. Red means auto-aim is on, white that it is off.
        Graphic* graphic = button->targetGraphic ? button->targetGraphic.get() : button->getComponent<Graphic>();
        if (graphic) graphic->color = isAutoAim ? Color{1, 0, 0, 1} : Color{1, 1, 1, 1};
    }
    if (InputControl* input = inputControl.get()) {
        // The touch controls own the fire button's visibility when they are there.
        if (input->gameObject().sendOperation("WeaponOperateState", OperationArg(isAutoAim)) == 0)
            input->AutoShoot = isAutoAim;
    }
}

// Takes a mode from 1 to 3, while the fire sprites count from 0. Mode 2 sets isNetShooting, clears
// the other two flags and shows sprite 1.
void UIController::ShootingMode(int index)
{
    LevelController* lvl = level();
    // Any other index leaves the flags, the menu and the sprites untouched.
    if (index < 1 || index > 3) return;
    if (lvl) {
        lvl->isBubbleShooting = index == 1;
        lvl->isNetShooting = index == 2;
        lvl->isHangOnShooting = index == 3;
    }
    // Choosing a mode runs the same animation as the main button, so an expanded menu folds away
    // after the choice.
    startRoutine(powerButtonAnimation());
    showOnlyFireSprite(index - 1);
}

// Each sprite is set on every call, so the previous one goes off without being remembered. An
// index outside the list turns them all off.
void UIController::showOnlyFireSprite(int index)
{
    for (std::size_t i = 0; i < fireSprites.size(); ++i) setActive(fireSprites[i], static_cast<int>(i) == index);
}

void UIController::MainPowerButton()
{
    // Folding starts at the last button, so the position is set back to the end before the
    // animation starts. While the menu unfolds it is not used.
    inverse = static_cast<int>(PowersButtons.size()) - 1;
    startRoutine(powerButtonAnimation());
}

// One routine serves both directions, chosen by activeall. With three buttons it shows 0, 1, 2
// when unfolding and hides 2, 1, 0 when folding, a tenth of a second apart.
Routine UIController::powerButtonAnimation()
{
    co_await NextFrame{};
    const int count = static_cast<int>(PowersButtons.size());
    for (int i = 0; i < count; ++i) {
        if (!activeall) {
            setActive(PowersButtons[static_cast<std::size_t>(i)], true);  // first to last
        } else {
            // The range check keeps the position from indexing outside the list, since it stands
            // at -1 once a full fold has finished.
            if (inverse >= 0 && inverse < count) setActive(PowersButtons[static_cast<std::size_t>(inverse)], false);
            inverse -= 1;  // last to first
        }
        co_await WaitForSeconds(0.1f);
    }
    // The flag changes only after the last button. Flipping it earlier would reverse the direction
    // in the middle of the loop, which reads it at each step.
    activeall = !activeall;
}

// ---- Bombs -------------------------------------------------------------------

void UIController::showBombBtn()
{
    // The button appears here but cannot be pressed yet; enableBombBtn makes it pressable.
    if (Button* button = bombBtn.get()) {
        button->gameObject().setActive(true);
        button->interactable = false;
    }
}

void UIController::enableBombBtn()
{
    if (Button* button = bombBtn.get()) {
        button->gameObject().setActive(true);
        // Showing and unlocking are done together, so this works whether or not showBombBtn was
        // called before.
        button->interactable = true;
    }
}

void UIController::hideBombBtn()
{
    if (Button* button = bombBtn.get()) button->gameObject().setActive(false);
}

// True in the locked state as well as the pressable one, because interactable is not consulted. A
// missing button counts as not shown.
bool UIController::bombBtnShown() const
{
    const Button* button = bombBtn.get();
    return button && button->gameObject().activeSelf();
}

// The button and the spot it acts on change together. When the player leaves the spot, the trigger
// passes null, which clears the remembered one.
void UIController::ShowNewBombButton(bool isShow, GameObject* bombTriggerObject)
{
    if (Button* button = newBombButton.get()) button->gameObject().setActive(isShow);
    bombTrigger.reset(bombTriggerObject);
}

void UIController::StartBombPlant(bool isPress)
{
    // The press flag and the spot stored by ShowNewBombButton go to the planting component
    // together. The spot may be null if the player has already left it.
    if (BombPlanting* planting = plantBomb.get()) planting->StartBombPlanting(isPress, bombTrigger.get());
    setActive(bombHUD, isPress);
}

void UIController::FillBombTimer(float totalTime, float currentTime, float timeToShow)
{
    // The fill grows with currentTime, so 2 of 5 seconds gives 0.4. A total of zero leaves it
    // empty instead of dividing by zero.
    if (Image* fill = bombTimer.get()) fill->fillAmount = totalTime > 0 ? currentTime / totalTime : 0.0f;
    // The cast drops the fraction, so 3.7 seconds reads "00:03".
    setText(bombTimeText, "00:0" + std::to_string(static_cast<int>(timeToShow)));
}

void UIController::EnableBombFiller(bool isEnable) { setActive(bombHUD, isEnable); }

void UIController::EnableBombHands(bool isEnable)
{
    WaitForPress();
    if (Button* button = newBombButton.get()) button->gameObject().setActive(false);
}

void UIController::showBombCountdown(int totalSeconds, const std::string& additionalText)
{
    GameObject* display = timerObj.get();
    if (!display) return;
    // The settings are written before the display is switched on again below, because the
    // countdown starts over when it is enabled and has to find the new total.
    if (TimerController* timer = display->getComponent<TimerController>()) {
        timer->timerType = TimerController::TimerType::bombPlantingTimer;
        timer->totalTime = totalSeconds;
        timer->addtionalText = additionalText;
        // Marks this countdown as one that ends in a detonation.
        timer->detonateBomb = true;
    }
    // Showing the countdown restarts it.
    display->setActive(false);
    // Switching off first matters when a countdown is already showing: the object has to go from
    // inactive to active for the timer to be enabled anew.
    display->setActive(true);
}

void UIController::hideCountdown() { setActive(timerObj, false); }

// ---- Overlays ----------------------------------------------------------------

void UIController::WaitForPress() { startRoutine(transitionOverlay()); }
void UIController::Fading() { WaitForPress(); }

// Runs for about 2.6 seconds: a wait of 0.1, the fade-in object for 1.0, then the fade-out object
// for 1.5. Each call from WaitForPress or Fading starts its own run.
Routine UIController::transitionOverlay()
{
    co_await WaitForSeconds(0.1f);
    GameObject* in = fadeIn.get();
    // The overlay's parent is found through the fade-in object. It is switched on before its child
    // and off again at the end; without a parent, only the two fade objects are switched.
    Transform* parent = in ? in->transform().parent() : nullptr;
    if (parent) parent->gameObject().setActive(true);
    setActive(fadeIn, true);
    co_await WaitForSeconds(1.0f);
    setActive(fadeOut, true);
    setActive(fadeIn, false);
    co_await WaitForSeconds(1.5f);
    setActive(fadeOut, false);
    setActive(fadeIn, false);
    if (parent) parent->gameObject().setActive(false);
}

void UIController::FadeInOut()
{
    if (!fadeImg) return;
    // Only one fade may drive the image. An older routine left running would also subtract from
    // the alpha, and the new fade would end too soon.
    if (fadeRoutine_) stopRoutine(fadeRoutine_);
    fadeRoutine_ = startRoutine(whiteFade());
}

// Flashes the image to full white, then lets it fade over about one second of game time.
Routine UIController::whiteFade()
{
    Image* image = fadeImg.get();
    if (!image) co_return;
    image->gameObject().setActive(true);
    image->setEnabled(true);
    image->color = Color{1, 1, 1, 1};
    while (true) {
        co_await NextFrame{};
        // The reference is read again after each wait, since the image may have gone in the
        // meantime; the fade then simply ends.
        image = fadeImg.get();
        if (!image) co_return;
        // Subtracting the frame's time makes the length independent of the frame rate. With frames
        // of 0.25 seconds the alpha goes 0.75, 0.5, 0.25, 0, and the next step falls below zero
        // and ends the fade.
        image->color.a -= Time::deltaTime();
        if (image->color.a < 0.0f) {
            image->color.a = 0.0f;
            // The component is disabled but its object stays active, which is why a new fade
            // enables the image as well as activating the object.
            image->setEnabled(false);
            co_return;
        }
    }
}

// Registers the widget references and the named operations. The compiler checks the member
// pointers but not the strings, so a renamed member needs its string looked at too. References
// filled at run time, such as bombTrigger, btnClick and counterSound, are left out.
LONGSHOT_COMPONENT(UIController)
{
    r.field("hudParent", &UIController::hudParent);
    r.field("hpParent", &UIController::hpParent);
    r.field("ammoText", &UIController::ammoText);
    r.field("ammoFillImage", &UIController::ammoFillImage);
    r.field("HPText", &UIController::HPText);
    r.field("timerTxt", &UIController::timerTxt);
    r.field("airStrikeCountText", &UIController::airStrikeCountText);
    r.field("grenadeCountText", &UIController::grenadeCountText);
    r.field("flashbangCountText", &UIController::flashbangCountText);
    r.field("grenadeBtn", &UIController::grenadeBtn);
    r.field("flashbangBtn", &UIController::flashbangBtn);
    r.field("flashBangInstructionPopup", &UIController::flashBangInstructionPopup);
    r.field("headShotEffect", &UIController::headShotEffect);
    r.field("headShotEffectTime", &UIController::headShotEffectTime);
    r.field("outOfGranadesText", &UIController::outOfGranadesText);
    r.field("outOfGrenades", &UIController::outOfGrenades);
    r.field("outOfAirStriketext", &UIController::outOfAirStriketext);
    r.field("outOfAirStrike", &UIController::outOfAirStrike);
    r.field("bombBtn", &UIController::bombBtn);
    r.field("newBombButton", &UIController::newBombButton);
    r.field("bombHUD", &UIController::bombHUD);
    r.field("bombTimer", &UIController::bombTimer);
    r.field("bombTimeText", &UIController::bombTimeText);
    r.field("timerObj", &UIController::timerObj);
    r.field("plantBomb", &UIController::plantBomb);
    r.field("flameWarning", &UIController::flameWarning);
    r.field("fadeImg", &UIController::fadeImg);
    r.field("fadeIn", &UIController::fadeIn);
    r.field("fadeOut", &UIController::fadeOut);
    // The order of this list carries meaning: ShootingMode 1, 2 and 3 show elements 0, 1 and 2.
    r.field("fireSprites", &UIController::fireSprites);
    // The menu unfolds in this list's order and folds in reverse.
    r.field("PowersButtons", &UIController::PowersButtons);
    r.field("MainButton", &UIController::MainButton);
    r.field("autoAimBtn", &UIController::autoAimBtn);
    r.field("smoothMouseLook", &UIController::smoothMouseLook);
    r.field("inputControl", &UIController::inputControl);
    r.field("fpsPlayer", &UIController::fpsPlayer);
    r.field("gc", &UIController::gc);

    // From here on come the widgets of the briefing, hint, pause and ending screens.
    r.field("levelStartParent", &UIController::levelStartParent);
    r.field("missionDetailText", &UIController::missionDetailText);
    r.field("startMissionBtn", &UIController::startMissionBtn);
    r.field("hintMenuParent", &UIController::hintMenuParent);
    r.field("hintBtnObj", &UIController::hintBtnObj);
    r.field("hintDeatilObj", &UIController::hintDeatilObj);
    r.field("hintDetailText", &UIController::hintDetailText);
    r.field("pauseMenuParent", &UIController::pauseMenuParent);
    r.field("sensitivityslider", &UIController::sensitivityslider);
    r.field("soundsImg", &UIController::soundsImg);
    r.field("soundsText", &UIController::soundsText);
    r.field("soundsOn", &UIController::soundsOn);
    r.field("soundsOff", &UIController::soundsOff);
    r.field("missionCompleteParent", &UIController::missionCompleteParent);
    r.field("levelClearHeading", &UIController::levelClearHeading);
    r.field("totalRewardParent", &UIController::totalRewardParent);
    r.field("centerLine", &UIController::centerLine);
    r.field("enemiesKilledRow", &UIController::enemiesKilledRow);
    r.field("headShotsRow", &UIController::headShotsRow);
    r.field("healtBonusRow", &UIController::healtBonusRow);
    r.field("buttonParent", &UIController::buttonParent);
    r.field("enemiesKilledVal", &UIController::enemiesKilledVal);
    r.field("enemiesKilledBonus", &UIController::enemiesKilledBonus);
    r.field("headShotsVal", &UIController::headShotsVal);
    r.field("headShotsBonus", &UIController::headShotsBonus);
    r.field("healthRemainingVal", &UIController::healthRemainingVal);
    r.field("healthRemainingBonus", &UIController::healthRemainingBonus);
    r.field("totalRewardText", &UIController::totalRewardText);
    r.field("doubleRewardBtn", &UIController::doubleRewardBtn);
    r.field("gameOverParent", &UIController::gameOverParent);
    r.field("levelFailedText", &UIController::levelFailedText);
    r.field("levelFailedMessage", &UIController::levelFailedMessage);
    r.field("hostageLevelCompleteParent", &UIController::hostageLevelCompleteParent);
    r.field("plantBombCompletedParent", &UIController::plantBombCompletedParent);
    r.field("loadingScreen", &UIController::loadingScreen);

    // These operations are reached by name. Besides the handlers wired to widgets, the list
    // includes several HUD calls that the mission also makes directly, such as showGrenadeBtns and
    // showGameOver.
    r.op("AutoAimPress", &UIController::AutoAimPress);
    r.op("MainPowerButton", &UIController::MainPowerButton);
    r.op("ShootingMode", &UIController::ShootingMode);
    r.op("StartBombPlant", &UIController::StartBombPlant);
    r.op("BackFromOutOfGrenades", &UIController::BackFromOutOfGrenades);
    r.op("BackFromOutOfStrikes", &UIController::BackFromOutOfStrikes);
    r.op("showFlashBangInstructions", &UIController::showFlashBangInstructions);
    r.op("gotFlashBangInstructions", &UIController::gotFlashBangInstructions);
    r.op("FadeInOut", &UIController::FadeInOut);
    r.op("Fading", &UIController::Fading);
    r.op("WaitForPress", &UIController::WaitForPress);
    r.op("soundsBtnOnClick", &UIController::soundsBtnOnClick);
    r.op("sensitivitySliderOnClick", &UIController::sensitivitySliderOnClick);
    r.op("loadMainMenu", &UIController::loadMainMenu);
    r.op("NextMission", &UIController::NextMission);
    r.op("restartLevel", &UIController::restartLevel);
    r.op("ShowMissionCompleted", &UIController::ShowMissionCompleted);
    r.op("doubleReward", &UIController::doubleReward);
    r.op("showGrenadeBtns", &UIController::showGrenadeBtns);
    r.op("hideGrenadeBtns", &UIController::hideGrenadeBtns);
    r.op("setUpHUdButton", &UIController::setUpHUdButton);
    r.op("OutOfGrenades", &UIController::OutOfGrenades);
    r.op("OutOfAirStrikes", &UIController::OutOfAirStrikes);
    r.op("showHud", &UIController::showHud);
    r.op("showPauseMenu", &UIController::showPauseMenu);
    r.op("hidePauseMenu", &UIController::hidePauseMenu);
    r.op("showGameOver", &UIController::showGameOver);
    r.op("showHostageLevelComplete", &UIController::showHostageLevelComplete);
    r.op("showHintAndTimer", &UIController::showHintAndTimer);
}

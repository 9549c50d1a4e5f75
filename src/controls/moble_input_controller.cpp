/*
 * Turns touches, the mouse and HUD button calls into the axes and flags of the player's
 * InputControl. kit looks that component up on demand, and most button methods go through it.
 * Update handles looking around, touch before mouse, and lets go of the controls once the mission
 * has ended. Short presses are raised at once and lowered by a delayed invoke, while throws, air
 * strikes and the run's coasting are routines. OnDisable ends those routines and undoes what they
 * and the mouse were holding.
 */
#include "controls/moble_input_controller.h"

#include "mission/game_controller.h"
#include "mission/gameplay_hud.h"
#include "mission/progress_store.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/component_registration.h"
#include "platform/data/scene_loader.h"
#include "platform/input/input.h"
#include "platform/input/virtual_input.h"
#include "platform/kit/input_control.h"
#include "platform/kit/throwables.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/ui.h"

#include <algorithm>
#include <cmath>

namespace {

// Null when there is no game controller or it has no HUD; callers test for it.
GameplayHud* hud()
{
    GameController* gc = GameController::Instance.get();
    return gc ? gc->ui.get() : nullptr;
}

bool ended(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

}  // namespace

void MobleInputController::Start()
{
    kit();
    updateSensitivity();
}

// Tries again for a player that Start or an earlier enable did not find.
void MobleInputController::OnEnable()
{
    if (!input) kit();
}

void MobleInputController::OnDisable()
{
    // The throw, strike and run-release sequences end with the controls; a
    // throw cut short lets go of the grenade so the next one can be thrown.
    stopAllRoutines();
    if (InputControl* in = input.get()) {
        in->lookX = 0.0f;
        in->lookY = 0.0f;
        // Reads throwing_ before it is cleared below. A grenade held through selectGrenade alone
        // is left as it is.
        if (throwing_) in->grenadeHold = false;
        if (mouseZooming_ && mouseRaisedScope_) in->zoomHold = false;
    }
    throwing_ = false;
    mouseZooming_ = false;
    mouseRaisedScope_ = false;
}

// Drops the trigger, the scope and the turn, but leaves movement and grenade flags alone.
// released_ makes Update call it once an ending rather than every frame, so it is set even when
// there is no input to clear.
void MobleInputController::releaseAll()
{
    released_ = true;
    InputControl* in = input.get();
    if (!in) return;
    in->fireHold = false;
    in->zoomHold = false;
    in->lookX = 0.0f;
    in->lookY = 0.0f;
}

// Fills both references on first need and keeps them, so a player who appears after Start is still
// found by the next button press. Returns null while there is none.
InputControl* MobleInputController::kit()
{
    if (!input)
        if (GameObject* player = GameObject::findWithTag("Player")) input.reset(player->getComponent<InputControl>());
    InputControl* in = input.get();
    if (in && !throwables_) throwables_.reset(in->getComponent<Throwables>());
    return in;
}

void MobleInputController::updateSensitivity()
{
    // The floor keeps the view turning: a stored 0 becomes 0.2, and a stored 3 becomes 1.0.
    sensitivity = std::clamp(PlayerPrefs::GetFloat(keys::Sensitivity, defaults::Sensitivity), 0.2f, 1.0f);
}

// Movement up to and including kDeadPixels gives 0. Beyond it the full distance counts, not just
// the part past the limit.
float MobleInputController::lookAxis(float pixels) const
{
    return (pixels < -kDeadPixels || pixels > kDeadPixels) ? pixels * kLookFactor * sensitivity : 0.0f;
}

void MobleInputController::Update()
{
    // Once the mission is over the hands come off: no trigger held and no
    // scope in front of the result screen.
    if (const GameController* gc = GameController::Instance.get(); gc && gc->missionEnded()) {
        if (!released_) releaseAll();
        return;
    }
    // Arms releaseAll again for the next mission end.
    released_ = false;
    touchLook();
    mouseZoomLook();
}

void MobleInputController::touchLook()
{
    InputControl* in = input.get();
    const int count = Input::touchCount();
    if (!in || count == 0) return;

    // The look finger is the last one not on a widget (the first finger when all are).
    const Touch* look = &Input::getTouch(0);
    for (int i = 0; i < count; ++i) {
        const Touch& t = Input::getTouch(i);
        if (!UI::isPointerOverWidget(t.fingerId)) look = &t;
    }
    if (look->phase == TouchPhase::Moved) {
        // Reached when all fingers are on widgets, since the loop prefers a free one.
        if (UI::isPointerOverWidget(look->fingerId)) return;
        // Frame-rate correction: a touch that last moved two frames ago
        // counts its movement over one frame.
        float factor = Time::unscaledDeltaTime() / look->deltaTime;
        // A touch time of zero makes the division infinite or not a number; the raw movement is
        // used then.
        if (!std::isfinite(factor)) factor = 1.0f;
        const Vec2 delta = look->deltaPosition * factor;
        in->lookX = lookAxis(delta.x);
        in->lookY = lookAxis(delta.y);
    } else if (ended(look->phase) ||
               (look->phase == TouchPhase::Stationary && look->deltaTime >= kStillFingerSeconds)) {
        // A lifted finger, one the system took away, or one resting on the
        // screen stops the turn.
        in->lookX = 0.0f;
        in->lookY = 0.0f;
    }
}

void MobleInputController::mouseZoomLook()
{
    // Desktop: the right button holds the virtual "Zoom" button; while it is
    // held the scope is up and moving the mouse turns the view.
    InputControl* in = input.get();
    if (!in) return;
    if (VirtualInput::getButton("Zoom")) {
        // Marks the first frame of the hold, so the scope is raised once and its earlier state is
        // read before it is overwritten.
        if (!mouseZooming_) {
            mouseZooming_ = true;
            // A scope the scope button raised stays up when the mouse lets go.
            mouseRaisedScope_ = !in->zoomHold;
            in->zoomHold = true;
        }
        // With a finger down, the values touchLook has just set stand.
        if (Input::touchCount() == 0) {
            const Vec2 delta{Input::getAxis("Mouse X") * 10.0f, Input::getAxis("Mouse Y") * 10.0f};
            in->lookX = lookAxis(delta.x);
            in->lookY = lookAxis(delta.y);
        }
    } else if (mouseZooming_) {
        mouseZooming_ = false;
        if (mouseRaisedScope_) in->zoomHold = false;
        mouseRaisedScope_ = false;
        in->lookX = 0.0f;
        in->lookY = 0.0f;
    }
}

// ---- Buttons -------------------------------------------------------------------

void MobleInputController::onFireBtnDown()
{
    if (InputControl* in = kit()) in->fireHold = true;
    if (GameController* gc = GameController::Instance.get()) gc->updateAmmoInfo();
}

void MobleInputController::onFireBtnUp()
{
    if (InputControl* in = kit()) in->fireHold = false;
}

void MobleInputController::zoomBtnOnClick()
{
    if (InputControl* in = kit()) in->zoomHold = !in->zoomHold;
}

void MobleInputController::reloadWeapon()
{
    if (InputControl* in = kit()) in->reloadPress = true;
    // The press lasts 0.2 s and is ended by name, so the string, the method and its r.op entry
    // have to stay in step.
    invoke("stopReload", 0.2f);
}

void MobleInputController::stopReload()
{
    if (InputControl* in = kit()) in->reloadPress = false;
}

void MobleInputController::walkBtnPreseed()
{
    if (InputControl* in = kit()) in->moveY = 1.0f;
}

// Stops at once, unlike the run button, whose release coasts.
void MobleInputController::walkBtnUnPressed()
{
    if (InputControl* in = kit()) in->moveY = 0.0f;
}

void MobleInputController::runBtnPressed(bool isRunning)
{
    if (InputControl* in = kit()) {
        in->sprintHold = isRunning;
        // Set for false as well: a call with false moves the player forward without the sprint.
        in->moveY = 1.0f;
    }
    isRunPress = isRunning;
    Log::info("Run : ", isRunning ? "True" : "False");
}

void MobleInputController::runBtnUnPressed()
{
    if (InputControl* in = kit()) in->sprintHold = false;
    startRoutine(runRelease());
}

Routine MobleInputController::runRelease()
{
    // From a full run the player coasts to a stop in 0.2 s.
    while (InputControl* in = input.get()) {
        if (in->moveY == 0.0f) break;
        // Five units a second: at 0.02 s a frame, 1.0 loses 0.1 a frame and is gone in about ten.
        // The max clamps to exactly 0, which the equality test above relies on.
        in->moveY = std::max(0.0f, in->moveY - 5.0f * Time::deltaTime());
        co_await NextFrame{};
    }
}

void MobleInputController::selectGrenade()
{
    if (InputControl* in = kit()) in->grenadeHold = true;
}

void MobleInputController::deselectGrenade()
{
    if (InputControl* in = kit()) in->grenadeHold = false;
}

void MobleInputController::selectNextGrenade()
{
    if (InputControl* in = kit()) in->selectGrenPress = true;
    invoke("disableSelectGrenade", 0.1f);
}

void MobleInputController::disableSelectGrenade()
{
    if (InputControl* in = kit()) in->selectGrenPress = false;
}

// The press follows the argument, so a call with false is what ends it. Either call also puts a
// held grenade away.
void MobleInputController::SwitchWeapon(bool isSwitch)
{
    if (InputControl* in = kit()) {
        in->selectNextPress = isSwitch;
        in->grenadeHold = false;
    }
}

// ---- Throwables and air strikes -------------------------------------------------

void MobleInputController::selectBomb(int index)
{
    GameController* gc = GameController::Instance.get();
    InputControl* in = kit();
    // The kit has two grenade slots: 1 the grenade, 2 the flash-bang.
    if (index != 1 && index != 2) {
        Log::warning("MobleInputController: no grenade slot ", index);
        return;
    }
    if (!gc || !in) return;
    // A press while the last throw still holds the grenade would spend one
    // without throwing it.
    if (throwing_) return;
    const bool flash = index == 2;
    if (flash && gc->flashCount <= 0) return;
    if (!flash && gc->grenadeCount <= 0) {
        if (GameplayHud* ui = hud()) ui->OutOfGrenades();
        return;
    }

    gc->isGrenadeSelected = true;
    Globals::isFlashSelected = flash;
    // Kit slots count from 0, so index 1 is slot 0 and index 2 is slot 1.
    if (Throwables* kitThrowables = throwables_.get()) kitThrowables->selectSlot(index - 1);
    in->grenadeHold = true;

    GameplayHud* ui = hud();
    if (flash) {
        // Lowered before it is stored: 3 becomes 2, and 2 is both saved and shown. The cost is
        // therefore kept even if the throw is cut short.
        PlayerPrefs::SetInt(keys::Flashbang, --gc->flashCount);
        if (ui) ui->updateFlashbangCounter(gc->flashCount);
    } else {
        PlayerPrefs::SetInt(keys::Grenades, --gc->grenadeCount);
        if (ui) ui->updateGrenadeCounter(gc->grenadeCount);
    }
    gc->isGrenadeSelected = false;
    startRoutine(throwSequence());
}

// Holds the grenade for one second, then lets go. The input is fetched again after the wait
// because the player may be gone by then.
Routine MobleInputController::throwSequence()
{
    throwing_ = true;
    co_await WaitForSeconds(1.0f);
    throwing_ = false;
    if (InputControl* in = input.get()) in->grenadeHold = false;
    if (Globals::currentLevelNumber > 0)
        if (GameplayHud* ui = hud()) ui->showGrenadeBtns();
}

// The stock is spent and saved at the press; the strike itself follows two seconds later in
// strikeSequence.
void MobleInputController::AirStrike()
{
    GameController* gc = GameController::Instance.get();
    if (!gc) return;
    GameplayHud* ui = hud();
    // A stock below zero is as empty as zero (a stored value gone wrong must not spend on).
    if (gc->airStrikeCount > 0) {
        PlayerPrefs::SetInt(keys::AirStrike, --gc->airStrikeCount);
        if (ui) {
            ui->UpdateAirStrikeCounter(gc->airStrikeCount);
            ui->WaitForPress();
        }
        startRoutine(strikeSequence());
    } else {
        if (ui) ui->OutOfAirStrikes();
        Log::info("No More Air Strikes ", gc->airStrikeCount);
    }
}

Routine MobleInputController::strikeSequence()
{
    co_await WaitForSeconds(2.0f);
    // Read after the wait, so a marker moved in the meantime counts where it now stands. Without a
    // marker the strike appears at this object.
    const Transform* at = airStrikePosition.get();
    if (airStrike.empty()) {
        Log::error("MobleInputController: no air-strike template to call in");
        co_return;
    }
    if (at) SceneLoader::instantiate(airStrike, at->position(), at->rotation());
    else SceneLoader::instantiate(airStrike, transform().position(), transform().rotation());
}

LONGSHOT_COMPONENT(MobleInputController)
{
    r.field("input", &MobleInputController::input);
    r.field("sensitivity", &MobleInputController::sensitivity);
    r.field("airStrikePosition", &MobleInputController::airStrikePosition);
    r.field("airStrike", &MobleInputController::airStrike);
    r.field("isRunPress", &MobleInputController::isRunPress);
    r.op("onFireBtnDown", &MobleInputController::onFireBtnDown);
    r.op("onFireBtnUp", &MobleInputController::onFireBtnUp);
    r.op("zoomBtnOnClick", &MobleInputController::zoomBtnOnClick);
    r.op("reloadWeapon", &MobleInputController::reloadWeapon);
    // stopReload and disableSelectGrenade are listed beside the button methods because invoke asks
    // for them by these names.
    r.op("stopReload", &MobleInputController::stopReload);
    r.op("walkBtnPreseed", &MobleInputController::walkBtnPreseed);
    r.op("walkBtnUnPressed", &MobleInputController::walkBtnUnPressed);
    r.op("runBtnPressed", &MobleInputController::runBtnPressed);
    r.op("runBtnUnPressed", &MobleInputController::runBtnUnPressed);
    r.op("selectGrenade", &MobleInputController::selectGrenade);
    r.op("deselectGrenade", &MobleInputController::deselectGrenade);
    r.op("selectNextGrenade", &MobleInputController::selectNextGrenade);
    r.op("disableSelectGrenade", &MobleInputController::disableSelectGrenade);
    r.op("selectBomb", &MobleInputController::selectBomb);
    r.op("AirStrike", &MobleInputController::AirStrike);
    r.op("SwitchWeapon", &MobleInputController::SwitchWeapon);
    r.op("updateSensitivity", &MobleInputController::updateSensitivity);
}

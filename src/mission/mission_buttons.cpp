/*
 * Gives the mission's on-screen buttons a target that forwards each press to the GameController
 * method of the same name. Every handler goes through gc(), so the buttons hold no reference to
 * the controller and keep no state of their own.
 */
#include "mission/mission_buttons.h"

#include "mission/game_controller.h"
#include "platform/core/log.h"
#include "platform/data/component_registration.h"

// Looks the controller up at each press instead of storing it, so a replaced controller is picked
// up. When there is none, the press is logged and dropped; callers must test the result for null.
GameController* MissionButtons::gc() const
{
    GameController* controller = GameController::Instance.get();
    if (!controller) Log::warning("MissionButtons: no GameController in the scene");
    return controller;
}

void MissionButtons::startMissionOnClick()
{
    if (GameController* c = gc()) c->startMissionOnClick();
}

void MissionButtons::pauseGameOnClick()
{
    if (GameController* c = gc()) c->pauseGameOnClick();
}

void MissionButtons::resumeGameOnclick()
{
    if (GameController* c = gc()) c->resumeGameOnclick();
}

void MissionButtons::showHintOnClick()
{
    if (GameController* c = gc()) c->showHintOnClick();
}

void MissionButtons::hintGotItOnClick()
{
    if (GameController* c = gc()) c->hintGotItOnClick();
}

void MissionButtons::doubltTheReward()
{
    if (GameController* c = gc()) c->doubltTheReward();
}

void MissionButtons::doubleRewardOnClick()
{
    if (GameController* c = gc()) c->doubleRewardOnClick();
}

void MissionButtons::reloadWeapon()
{
    if (GameController* c = gc()) c->reloadWeapon();
}

void MissionButtons::Zoom()
{
    if (GameController* c = gc()) c->Zoom();
}

void MissionButtons::plantBombOnClick()
{
    if (GameController* c = gc()) c->plantBombOnClick();
}

// A new button needs a method above and an entry here, under the name the scene calls.
LONGSHOT_COMPONENT(MissionButtons)
{
    r.op("startMissionOnClick", &MissionButtons::startMissionOnClick);
    r.op("pauseGameOnClick", &MissionButtons::pauseGameOnClick);
    r.op("resumeGameOnclick", &MissionButtons::resumeGameOnclick);
    r.op("showHintOnClick", &MissionButtons::showHintOnClick);
    r.op("hintGotItOnClick", &MissionButtons::hintGotItOnClick);
    r.op("doubltTheReward", &MissionButtons::doubltTheReward);
    r.op("doubleRewardOnClick", &MissionButtons::doubleRewardOnClick);
    r.op("reloadWeapon", &MissionButtons::reloadWeapon);
    r.op("Zoom", &MissionButtons::Zoom);
    r.op("plantBombOnClick", &MissionButtons::plantBombOnClick);
}

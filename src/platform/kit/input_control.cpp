/*
 * Holds the player's control flags and carries out the actions that need more than setting one:
 * picking up, switching to automatic fire, showing the pick-up button and walking to a point.
 * Start looks up the agent and body on the same object. The buttons, label and agent are optional,
 * and each is checked before use. The registration at the end exposes the flags and operations by
 * name.
 */
#include "platform/kit/input_control.h"

#include "platform/core/game_object.h"
#include "platform/data/component_registration.h"
#include "platform/kit/kit_hooks.h"
#include "platform/kit/player_body.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/ui/text.h"

void InputControl::Start()
{
    agent_.reset(getComponent<NavMeshAgent>());
    body_.reset(getComponent<PlayerBody>());
}

void InputControl::Update()
{
    const PlayerBody* body = body_.get();
    // Runs every frame, so a fire flag set while the player is dead lasts until the next Update at
    // most. An object with no PlayerBody counts as unable to fire as well.
    if (!body || body->isDead()) fireHold = false;
}

void InputControl::PickWeapon(bool value)
{
    usePress = value;
    useHold = value;
    // Only a press asks for the ammo update; a release just clears both flags. The method is named
    // by a string, so renaming UpdateAmo means changing this too.
    if (value) invoke("UpdateAmo", 1.0f);
}

void InputControl::UpdateAmo()
{
    if (KitHooks::updateAmmoInfo) KitHooks::updateAmmoInfo();
}

void InputControl::WeaponOperateState(bool value)
{
    AutoShoot = value;
    // The button is shown exactly when automatic fire is off.
    if (GameObject* button = ShootButton.get()) button->setActive(!value);
}

void InputControl::ShowPickUpButton(bool value, const std::string& data)
{
    GameObject* button = PickButton.get();
    if (!button) return;
    if (!value) {
        button->setActive(false);
        return;
    }
    // A shown button keeps its item until the crosshair leaves it.
    if (button->activeSelf()) return;
    // The label is written only when the button goes from hidden to shown. A call for a second
    // item while the first is displayed changes nothing until a call with false has hidden the
    // button.
    button->setActive(true);
    if (Text* label = PickUpName.get()) label->text = data;
}

void InputControl::MoveToNextPos(Transform* point)
{
    // Asking again for the current point does nothing, so repeated calls neither set the
    // destination anew nor cancel a zoom begun since.
    if (!point || DestPoint == point) return;
    DestPoint.reset(point);
    tempTransform.reset(point);
    zoomHold = false;
    NavMeshAgent* agent = agent_.get();
    // Covers a call made before Start has run, or an agent that was added afterwards.
    if (!agent) agent_.reset(agent = getComponent<NavMeshAgent>());
    if (!agent) return;
    agent->setEnabled(true);
    // The agent gets the position the point has now; this code does not pass on later movement of
    // the point.
    agent->setDestination(point->position());
}

// Scene data and calls by name depend on these strings, so they must keep their spelling even if a
// member is renamed.
LONGSHOT_COMPONENT(InputControl)
{
    r.field("fireHold", &InputControl::fireHold);
    r.field("reloadPress", &InputControl::reloadPress);
    r.field("crouchHold", &InputControl::crouchHold);
    r.field("sprintHold", &InputControl::sprintHold);
    r.field("zoomHold", &InputControl::zoomHold);
    r.field("useHold", &InputControl::useHold);
    r.field("usePress", &InputControl::usePress);
    r.field("grenadeHold", &InputControl::grenadeHold);
    r.field("selectNextPress", &InputControl::selectNextPress);
    r.field("selectGrenPress", &InputControl::selectGrenPress);
    r.field("deadzone", &InputControl::deadzone);
    r.field("moveY", &InputControl::moveY);
    r.field("moveX", &InputControl::moveX);
    r.field("lookX", &InputControl::lookX);
    r.field("lookY", &InputControl::lookY);
    r.field("AutoShoot", &InputControl::AutoShoot);
    r.field("ShootButton", &InputControl::ShootButton);
    r.field("PickButton", &InputControl::PickButton);
    r.field("PickUpName", &InputControl::PickUpName);
    r.op("SwitchWeapon", &InputControl::SwitchWeapon);
    r.op("SelectGrenade", &InputControl::SelectGrenade);
    r.op("Zoom", &InputControl::Zoom);
    r.op("Reload", &InputControl::Reload);
    r.op("Crouch", &InputControl::Crouch);
    r.op("PickWeapon", &InputControl::PickWeapon);
    r.op("UpdateAmo", &InputControl::UpdateAmo);
    r.op("WeaponOperateState", &InputControl::WeaponOperateState);
}

#include "platform/kit/input_control.h"

#include "platform/data/component_registration.h"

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
    r.field("lookX", &InputControl::lookX);
    r.field("lookY", &InputControl::lookY);
    r.field("AutoShoot", &InputControl::AutoShoot);
    r.op("SwitchWeapon", &InputControl::SwitchWeapon);
    r.op("SelectGrenade", &InputControl::SelectGrenade);
    r.op("Zoom", &InputControl::Zoom);
    r.op("Reload", &InputControl::Reload);
    r.op("Crouch", &InputControl::Crouch);
}

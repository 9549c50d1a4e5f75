/*
 * Presses the named virtual button for aiming or zooming and lets Update release it after idle
 * time. Until AutoAiming(true) first clears isPlayerNotAttack, Update does nothing.
 */
#include "controls/v_button_on_off.h"

#include "platform/core/time.h"
#include "platform/data/component_registration.h"
#include "platform/input/virtual_input.h"

void vButtonOnOFF::AutoAiming(bool aiming)
{
    if (aiming) {
        VirtualInput::setButton(Name, true);
        backBackOffset = 0.0f;
        isPlayerAiming = true;
        isPlayerNotAttack = false;
    } else {
        // The button stays down here; Update counts from backBackOffset and releases it.
        isPlayerAiming = false;
    }
}

void vButtonOnOFF::AutoAimingInZooming()
{
    isZooming = !isZooming;
    VirtualInput::setButton(Name, isZooming);
}

void vButtonOnOFF::Update()
{
    if (isZooming || isPlayerAiming || isPlayerNotAttack) return;
    backBackOffset += Time::deltaTime();
    // The limit is exclusive: in 0.5 s frames the sum 2.0 still holds the button and 2.5 releases
    // it.
    if (backBackOffset > kReleaseAfter) VirtualInput::setButton(Name, false);
}

LONGSHOT_COMPONENT(vButtonOnOFF)
{
    r.field("isInUse", &vButtonOnOFF::isInUse);
    r.field("Name", &vButtonOnOFF::Name);
    r.field("isPlayerAiming", &vButtonOnOFF::isPlayerAiming);
    r.field("isPlayerNotAttack", &vButtonOnOFF::isPlayerNotAttack);
    r.field("isZooming", &vButtonOnOFF::isZooming);
    r.field("backBackOffset", &vButtonOnOFF::backBackOffset);
    r.op("AutoAiming", &vButtonOnOFF::AutoAiming);
    r.op("AutoAimingInZooming", &vButtonOnOFF::AutoAimingInZooming);
    r.op("SetDownState", &vButtonOnOFF::SetDownState);
    r.op("SetUpState", &vButtonOnOFF::SetUpState);
}

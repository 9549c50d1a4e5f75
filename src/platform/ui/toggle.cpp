/*
 * Clicks go through setIsOn, which tells listeners; the check mark follows later, when the layout
 * pass calls refreshVisuals.
 */
#include "platform/ui/toggle.h"

#include "platform/data/component_registration.h"

void Toggle::setIsOn(bool on)
{
    if (on == isOn) return;
    // Stored before the event fires, so a listener that reads isOn sees the new value.
    isOn = on;
    onValueChanged.invoke(isOn);
}

void Toggle::onPointerClick(const PointerEvent&)
{
    if (isActiveAndEnabled() && isInteractable()) setIsOn(!isOn);
}

void Toggle::refreshVisuals(bool groupsInteractable)
{
    Selectable::refreshVisuals(groupsInteractable);
    if (Graphic* g = graphic.get()) g->crossFadeAlpha = isOn ? 1.0f : 0.0f;
}

LONGSHOT_COMPONENT(Toggle)
{
    r.inherit<Selectable>();
    r.field("isOn", &Toggle::isOn);
    r.field("graphic", &Toggle::graphic);
    r.field("onValueChanged", &Toggle::onValueChanged);
}

/*
 * Turns a pointer click into the onClick bindings, unless the button is disabled or not
 * interactable.
 */
#include "platform/ui/button.h"

#include "platform/data/component_registration.h"

void Button::onPointerClick(const PointerEvent&)
{
    if (isActiveAndEnabled() && isInteractable()) onClick.invoke();
}

LONGSHOT_COMPONENT(Button)
{
    r.inherit<Selectable>();
    r.field("onClick", &Button::onClick);
}

/*
 * Counts the presses held on a control and turns that count, the control's own flag and its canvas
 * groups into a tint on the target graphic. Pointer events change only the count; the colour
 * follows when refreshVisuals next runs.
 */
#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"
#include "platform/data/component_registration.h"
#include "platform/ui/canvas_group.h"

bool Selectable::isInteractable() const { return interactable && CanvasGroup::effectOn(gameObject()).interactable; }

void Selectable::Awake()
{
    // Filled in only when the scene named none, so a graphic on another object is kept.
    if (!targetGraphic) targetGraphic.reset(getComponent<Graphic>());
}

void Selectable::OnDisable()
{
    // Drops presses still held, so the control does not come back pressed; a release arriving
    // later finds zero and changes nothing.
    pressCount_ = 0;
    if (Graphic* g = targetGraphic.get(); g && transition == SelectableTransition::ColorTint) g->tint = normalColor;
}

void Selectable::onPointerDown(const PointerEvent&)
{
    if (isInteractable()) ++pressCount_;
}

void Selectable::onPointerUp(const PointerEvent&)
{
    // A down refused while not interactable was not counted, yet its up may still come; the test
    // keeps the count from going negative.
    if (pressCount_ > 0) --pressCount_;
}

void Selectable::refreshVisuals(bool groupsInteractable)
{
    Graphic* g = targetGraphic.get();
    if (!g || transition != SelectableTransition::ColorTint) return;
    // Disabled wins over pressed, so a control switched off under a finger shows disabledColor
    // though its count is above zero.
    g->tint = !(interactable && groupsInteractable) ? disabledColor : isPressed() ? pressedColor : normalColor;
}

LONGSHOT_ENUM_NAMES(SelectableTransition, {{"None", 0}, {"ColorTint", 1}});

LONGSHOT_COMPONENT(Selectable)
{
    r.field("interactable", &Selectable::interactable);
    r.field("transition", &Selectable::transition);
    r.field("targetGraphic", &Selectable::targetGraphic);
    r.field("normalColor", &Selectable::normalColor);
    r.field("pressedColor", &Selectable::pressedColor);
    r.field("disabledColor", &Selectable::disabledColor);
}

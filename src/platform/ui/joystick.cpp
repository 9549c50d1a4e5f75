/*
 * Steers two virtual axes with one finger. A press claims the stick, and drags and lifts count
 * when they carry that finger's id. Changes go through set(), which keeps value_, the axes and the
 * handle in step.
 */
#include "platform/ui/joystick.h"

#include "platform/core/game_object.h"
#include "platform/data/component_registration.h"
#include "platform/input/virtual_input.h"

void Joystick::set(Vec2 v)
{
    value_ = v;
    // An axis that is not in use is not written at all, so the stick does not overwrite another
    // control's value.
    if (useHorizontal) VirtualInput::setAxis(horizontalAxisName, v.x);
    if (useVertical) VirtualInput::setAxis(verticalAxisName, v.y);
    if (RectTransform* h = handle.get()) h->anchoredPosition = v * radius;
}

void Joystick::moveTo(Vec2 screen)
{
    const RectTransform* rt = getComponent<RectTransform>();
    if (!rt || !rt->laidOut() || radius <= 0) return;
    const Vec2 k = rt->pixelsPerUnit();
    if (k.x <= 0 || k.y <= 0) return;
    // Pixels become canvas units, then fractions of radius: at 2 pixels per unit and radius 100, a
    // finger 100 pixels right of centre gives x = 0.5.
    Vec2 offset = (screen - rt->rect().centre()) / k / radius;
    const float length = glm::length(offset);
    // Dividing by the length keeps the direction: (3, 4) has length 5 and becomes (0.6, 0.8).
    if (length > 1) offset /= length;
    set({useHorizontal ? offset.x : 0.0f, useVertical ? offset.y : 0.0f});
}

void Joystick::onPointerDown(const PointerEvent& e)
{
    if (pointer_ != kNoPointer) return;  // one finger steers at a time
    pointer_ = e.pointerId;
    moveTo(e.position);
}

void Joystick::onDrag(const PointerEvent& e)
{
    if (e.pointerId == pointer_) moveTo(e.position);
}

void Joystick::onPointerUp(const PointerEvent& e)
{
    if (e.pointerId != pointer_) return;
    pointer_ = kNoPointer;
    set({0, 0});
}

void Joystick::OnDisable()
{
    // A kept id would make onPointerDown refuse a new finger once the stick is enabled again.
    pointer_ = kNoPointer;
    set({0, 0});
}

LONGSHOT_COMPONENT(Joystick)
{
    r.field("radius", &Joystick::radius);
    r.field("horizontalAxisName", &Joystick::horizontalAxisName);
    r.field("verticalAxisName", &Joystick::verticalAxisName);
    r.field("useHorizontal", &Joystick::useHorizontal);
    r.field("useVertical", &Joystick::useVertical);
    r.field("handle", &Joystick::handle);
}

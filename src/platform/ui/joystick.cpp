/*
 * Turns finger and key presses into a direction at most 1 long. Both ways end in set, which
 * updates value_, the virtual axes and the handle together. One finger, remembered in pointer_,
 * steers directly, while keys add to keyOffset_, which steerByKeys applies only when no finger is
 * down.
 */
#include "platform/ui/joystick.h"

#include "platform/core/game_object.h"
#include "platform/data/component_registration.h"
#include "platform/input/virtual_input.h"
#include "platform/ui/pointer_event.h"

bool Joystick::offsetOf(Vec2 screen, Vec2& offset) const
{
    const RectTransform* rt = getComponent<RectTransform>();
    if (!rt || !rt->laidOut() || radius <= 0) return false;
    const Vec2 k = rt->pixelsPerUnit();
    if (k.x <= 0 || k.y <= 0) return false;
    // Not limited here; set does that. With radius 100 and 2 pixels per unit, a point 100 pixels
    // right of the centre gives (0.5, 0).
    offset = (screen - rt->rect().centre()) / k / radius;
    return true;
}

void Joystick::moveTo(Vec2 screen)
{
    Vec2 offset;
    if (offsetOf(screen, offset)) set(offset);
}

void Joystick::set(Vec2 v)
{
    const float length = glm::length(v);
    if (length > 1) v /= length;
    // Axes are dropped after the limit: (3, 4) becomes (0.6, 0.8), then (0.6, 0) without the
    // vertical axis.
    v = {useHorizontal ? v.x : 0.0f, useVertical ? v.y : 0.0f};
    value_ = v;
    if (useHorizontal) VirtualInput::setAxis(horizontalAxisName, v.x);
    if (useVertical) VirtualInput::setAxis(verticalAxisName, v.y);
    if (RectTransform* h = handle.get()) h->anchoredPosition = v * radius;
}

void Joystick::steerByKeys()
{
    if (pointer_ == kNoPointer) set(keysHeld_ > 0 ? keyOffset_ : Vec2(0, 0));
}

void Joystick::onPointerDown(const PointerEvent& e)
{
    if (e.pointerId == kKeyPointerId) {
        Vec2 offset;
        if (!offsetOf(e.position, offset)) return;
        // The sum is kept unlimited so that a release can subtract what its press added; (1, 0)
        // plus (0, 1) steers as about (0.71, 0.71).
        keyOffset_ += offset;
        ++keysHeld_;
        steerByKeys();
        return;
    }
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
    if (e.pointerId == kKeyPointerId) {
        // This key's down was not counted, for example because OnDisable has since cleared the
        // keys.
        if (keysHeld_ == 0) return;
        Vec2 offset;
        if (offsetOf(e.position, offset)) keyOffset_ -= offset;
        // The last key up leaves nothing behind, whatever moved meanwhile.
        if (--keysHeld_ == 0) keyOffset_ = {0, 0};
        steerByKeys();
        return;
    }
    if (e.pointerId != pointer_) return;
    pointer_ = kNoPointer;
    // Keys still held take over from the lifted finger; with none held the stick returns to its
    // centre.
    steerByKeys();
}

void Joystick::OnDisable()
{
    pointer_ = kNoPointer;
    keysHeld_ = 0;
    keyOffset_ = {0, 0};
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

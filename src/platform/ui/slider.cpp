/*
 * Turns a finger's position along a track into a value, and places the fill and handle from that
 * value. Pointer down and drag both go through setFromPointer to setValue, which clamps and
 * notifies; refreshVisuals goes the other way and writes anchors from the value. The track
 * rectangle comes from the last layout, so a press before the first layout leaves the value alone.
 */
#include "platform/ui/slider.h"

#include "platform/core/game_object.h"
#include "platform/data/component_registration.h"

#include <algorithm>
#include <cmath>

float Slider::clampValue(float v) const
{
    // std::clamp needs its bounds in order, so limits given the wrong way round are sorted first.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v)
{
    v = clampValue(v);
    // Compared after clamping, so dragging on past an end does not notify again.
    if (v == value) return;
    value = v;
    onValueChanged.invoke(value);
}

float Slider::normalizedValue() const
{
    // Equal limits would divide by zero. Reversed ones work: from 10 to 0, value 7 gives -3 / -10
    // = 0.3.
    if (minValue == maxValue) return 0;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::setFromPointer(Vec2 screen)
{
    // The track is the area the handle (or fill) moves in.
    const RectTransform* track = nullptr;
    // The handle is asked first; the fill counts only if the handle gave no track.
    for (const Ref<RectTransform>* part : {&handleRect, &fillRect})
        if (RectTransform* rt = part->get(); rt && !track)
            if (Transform* p = rt->transform().parent()) track = p->gameObject().getComponent<RectTransform>();
    if (!track) track = getComponent<RectTransform>();
    if (!track || !track->laidOut()) return;
    const UiRect& r = track->rect();
    const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const float length = vertical ? r.height : r.width;
    if (length <= 0) return;
    float t = vertical ? (screen.y - r.y) / length : (screen.x - r.x) / length;
    // t runs from the rectangle's low edge: on a track 200 wide starting at x 100, x 150 gives
    // 0.25, which becomes 0.75 for RightToLeft.
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
    setNormalizedValue(t);
}

void Slider::Awake()
{
    Selectable::Awake();
    // Writes the field directly, so a scene value out of range is corrected without calling
    // onValueChanged.
    value = clampValue(value);
}

void Slider::onPointerDown(const PointerEvent& e)
{
    Selectable::onPointerDown(e);
    if (isActiveAndEnabled() && isInteractable()) setFromPointer(e.position);
}

void Slider::onDrag(const PointerEvent& e)
{
    // Tested on each drag event, so a slider switched off mid-drag stops following the finger.
    if (isActiveAndEnabled() && isInteractable()) setFromPointer(e.position);
}

void Slider::refreshVisuals(bool groupsInteractable)
{
    Selectable::refreshVisuals(groupsInteractable);
    const float t = normalizedValue();
    const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (RectTransform* fill = fillRect.get()) {
        // Only the anchors along the sliding axis are written. At t = 0.3 the fill spans 0 to 0.3,
        // or 0.7 to 1 when reversed.
        fill->anchorMin[axis] = reverse ? 1 - t : 0;
        fill->anchorMax[axis] = reverse ? 1 : t;
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin[axis] = handle->anchorMax[axis] = reverse ? 1 - t : t;
    }
}

LONGSHOT_ENUM_NAMES(SliderDirection, {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});

LONGSHOT_COMPONENT(Slider)
{
    r.inherit<Selectable>();
    r.field("minValue", &Slider::minValue);
    r.field("maxValue", &Slider::maxValue);
    r.field("value", &Slider::value);
    r.field("wholeNumbers", &Slider::wholeNumbers);
    r.field("direction", &Slider::direction);
    r.field("fillRect", &Slider::fillRect);
    r.field("handleRect", &Slider::handleRect);
    r.field("onValueChanged", &Slider::onValueChanged);
}

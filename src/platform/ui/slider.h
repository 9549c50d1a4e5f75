// A value between minValue and maxValue set by pressing or dragging along
// the slider. The fill rectangle stretches from the start to the value and
// the handle sits at the value (both by their anchors, inside their parent,
// the fill or handle area). onValueChanged hears real changes with the new
// value; write the value through setValue so listeners hear of it.
#pragma once

#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

#include <cstdint>

enum class SliderDirection : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
public:
    // Scene fields.
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    void setValue(float v);
    void setValueWithoutNotify(float v) { value = clampValue(v); }
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void Awake() override;
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    bool useDragThreshold() const override { return false; }
    void refreshVisuals(bool groupsInteractable) override;

private:
    float clampValue(float v) const;
    void setFromPointer(Vec2 screen);
};

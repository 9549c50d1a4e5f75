// An on-screen stick: dragging from its centre sets two virtual axes
// ("Horizontal" and "Vertical" by default) to the offset divided by radius
// (canvas units), limited to the circle; the handle follows the finger.
// Releasing, cancelling or hiding it returns both axes and the handle to 0.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/rect_transform.h"

#include <string>

class Joystick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    // Scene fields.
    float radius = 100.0f;
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";
    bool useHorizontal = true;
    bool useVertical = true;
    Ref<RectTransform> handle;

    Vec2 value() const { return value_; }

    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    bool useDragThreshold() const override { return false; }
    void onPointerUp(const PointerEvent& e) override;
    void OnDisable() override;

private:
    void moveTo(Vec2 screen);
    void set(Vec2 v);
    static constexpr int kNoPointer = -1000;
    Vec2 value_{0, 0};
    int pointer_ = kNoPointer;  // the finger steering it
};

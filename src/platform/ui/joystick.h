// An on-screen stick: dragging from its centre sets two virtual axes
// ("Horizontal" and "Vertical" by default) to the offset divided by radius
// (canvas units), limited to the circle; the handle follows the finger.
// Releasing, cancelling or hiding it returns both axes and the handle to 0.
// Keys press it too (keys.json names a child of the stick, which stands for a
// point on its rim): held keys add up, so W and D together steer diagonally,
// and a finger on the stick wins over keys.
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
    // A finger or a key is steering it.
    bool held() const { return pointer_ != kNoPointer || keysHeld_ > 0; }

    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    bool useDragThreshold() const override { return false; }
    void onPointerUp(const PointerEvent& e) override;
    void OnDisable() override;

private:
    // The stick's offset (of radius) of a screen point, limited to the rim; false before the first layout.
    bool offsetOf(Vec2 screen, Vec2& offset) const;
    void moveTo(Vec2 screen);
    void set(Vec2 v);
    void steerByKeys();
    static constexpr int kNoPointer = -1000;
    Vec2 value_{0, 0};
    int pointer_ = kNoPointer;  // the finger steering it
    Vec2 keyOffset_{0, 0};      // sum of the held keys' rim points
    int keysHeld_ = 0;
};

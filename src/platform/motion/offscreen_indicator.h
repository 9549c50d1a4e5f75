// OffscreenIndicator: follows one target through the main camera each frame
// (late, after the cameras moved) and keeps where it shows, for the HUD to
// draw a marker on screen or an arrow at the edge.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/motion/screen_marker.h"

class OffscreenIndicator : public Component {
public:
    // Scene fields.
    Ref<GameObject> target;
    float edgeMargin = 40.0f;  // pixels between the arrow and the screen edge
    Vec3 targetOffset{0, 0, 0};

    void LateUpdate() override;
    // Recomputes now (after moving a camera or the target in the same frame).
    void refresh();

    const ScreenMarker& marker() const { return marker_; }
    bool isOnScreen() const { return marker_.onScreen; }
    Vec2 screenPosition() const { return marker_.screenPosition; }
    Vec2 edgePoint() const { return marker_.edgePoint; }
    float arrowAngle() const { return marker_.arrowAngle; }

private:
    ScreenMarker marker_;
};

// Where a world point shows on the screen, for markers and off-screen
// arrows: its screen position, whether it is on screen, and when it is not,
// the point on the screen's edge (inset by a margin) towards it and the
// arrow's angle. Screen points are pixels from the bottom-left corner.
#pragma once

#include "platform/core/math.h"

class Camera;

struct ScreenMarker {
    bool valid = false;        // there was a camera and a target
    bool onScreen = false;     // in front of the camera and inside the screen
    Vec2 screenPosition{0, 0}; // as projected; mirrored for points behind the camera
    float distance = 0;        // in front of the camera (negative: behind)
    Vec2 edgePoint{0, 0};      // off screen: where the arrow sits
    float arrowAngle = 0;      // off screen: degrees, 0 = pointing right, 90 = up
};

ScreenMarker locateOnScreen(const Camera& camera, const Vec3& world, float edgeMargin);

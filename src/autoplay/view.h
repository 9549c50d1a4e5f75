// What the screen shows of the world this frame: where the view camera is,
// where it looks and how wide it sees. Read from the camera that draws the
// screen, as a person reads it off the picture; nothing else of the look
// controls is looked at.
#pragma once

#include "platform/core/math.h"

class Camera;

struct View {
    const Camera* camera = nullptr;
    Vec3 position{0, 0, 0};
    Vec3 forward{0, 0, 1};
    float yaw = 0.0f;    // degrees, 0 along +Z, positive to the right
    float pitch = 0.0f;  // degrees, positive up
    float fieldOfView = 60.0f;

    explicit operator bool() const { return camera != nullptr; }
    // The view the player sees now (empty when no camera draws).
    static View current();
    // Degrees one screen pixel spans up the middle of the screen.
    float degreesPerScreenPixel() const;
    // Yaw and pitch of the line from the eye to a point.
    Vec2 anglesTo(const Vec3& point) const;
    // How far, in degrees (yaw, pitch), the view must turn to look along these angles.
    Vec2 turnTo(const Vec2& angles) const;
};

float yawOf(const Vec3& direction);
float pitchOf(const Vec3& direction);
Vec3 directionOf(float yaw, float pitch);

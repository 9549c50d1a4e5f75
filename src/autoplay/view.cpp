/*
 * Converts between world directions and yaw and pitch in degrees, and takes a snapshot of the main
 * camera for others to measure against.
 */
#include "autoplay/view.h"

#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

#include <algorithm>
#include <cmath>

float yawOf(const Vec3& d) { return glm::degrees(std::atan2(d.x, d.z)); }

float pitchOf(const Vec3& d)
{
    const float length = glm::length(d);
    // Rounding can push the ratio just past 1, where asin gives NaN, hence the clamp. A zero
    // vector gives pitch 0.
    return length > 0.0f ? glm::degrees(std::asin(std::clamp(d.y / length, -1.0f, 1.0f))) : 0.0f;
}

Vec3 directionOf(float yaw, float pitch)
{
    const float y = glm::radians(yaw), p = glm::radians(pitch);
    return {std::sin(y) * std::cos(p), std::sin(p), std::cos(y) * std::cos(p)};
}

View View::current()
{
    View v;
    const Camera* camera = Camera::main();
    if (!camera) return v;
    v.camera = camera;
    const Transform& t = camera->transform();
    v.position = t.position();
    v.forward = t.forward();
    v.yaw = yawOf(v.forward);
    v.pitch = pitchOf(v.forward);
    v.fieldOfView = camera->fieldOfView;
    return v;
}

// A 60 degree view on 720 lines gives about 0.083 degrees a pixel; a height of 0 counts as 1.
float View::degreesPerScreenPixel() const { return fieldOfView / static_cast<float>(std::max(1, Screen::height())); }

Vec2 View::anglesTo(const Vec3& point) const
{
    const Vec3 d = point - position;
    return {yawOf(d), pitchOf(d)};
}

Vec2 View::turnTo(const Vec2& angles) const { return {math::deltaAngle(yaw, angles.x), angles.y - pitch}; }

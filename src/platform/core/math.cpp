/*
 * Implements the game's rotation, angle and easing helpers as free functions without shared state.
 * Euler conversion and its inverse depend on the same multiplication order, so a change to one
 * needs the matching change in the other. Degenerate input such as zero vectors or equal bounds
 * mostly gets a fixed answer instead of a division by zero.
 */
#include "platform/core/math.h"

#include <algorithm>
#include <cmath>

namespace math {

bool approxEqual(const Vec3& a, const Vec3& b)
{
    const Vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

bool approxEqual(const Vec2& a, const Vec2& b)
{
    const Vec2 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

Quat fromEuler(const Vec3& degrees)
{
    const Quat qx = glm::angleAxis(degrees.x * kDeg2Rad, kRight);
    const Quat qy = glm::angleAxis(degrees.y * kDeg2Rad, kUp);
    const Quat qz = glm::angleAxis(degrees.z * kDeg2Rad, kForward);
    // The rightmost factor acts first: roll, then pitch, then yaw.
    return glm::normalize(qy * qx * qz);
}

static float wrap360(float deg)
{
    // fmod keeps the sign of its input, so -30 stays -30 and becomes 330 below.
    float d = std::fmod(deg, 360.0f);
    if (d < 0) d += 360.0f;
    // A tiny negative angle plus 360 can round to 360 itself; snapping to 0 keeps the result below
    // 360.
    if (d >= 360.0f - 1e-4f) d = 0.0f;
    return d;
}

Vec3 toEuler(const Quat& rotation)
{
    // Rotation matrix R = Ry * Rx * Rz; read the angles back from its entries.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // glm is column-major: m[col][row].
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    // In this order m[2][1] is -sin(pitch). The clamp above stops rounding from pushing asin out
    // of its domain and giving NaN.
    float x = std::asin(sinX);
    float y, z;
    // Within about 0.8 degrees of vertical, cos(pitch) nears 0 and both atan2 calls would work on
    // noise. The other branch puts the whole turn into yaw: (90, 50, 20) reads back as (90, 30,
    // 0), the same rotation.
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll share one axis, keep roll 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrap360(x * kRad2Deg), wrap360(y * kRad2Deg), wrap360(z * kRad2Deg)};
}

Quat lookRotation(const Vec3& direction, const Vec3& up)
{
    const float len = glm::length(direction);
    if (len < 1e-6f) return Quat(1, 0, 0, 0);
    const Vec3 f = direction / len;
    Vec3 r = glm::cross(up, f);
    // A hint that is zero or parallel to the direction gives no right axis. World up replaces it,
    // or world forward when the direction itself is nearly vertical.
    if (glm::dot(r, r) < 1e-10f) r = glm::cross(std::abs(f.y) < 0.99f ? kUp : kForward, f);
    r = glm::normalize(r);
    // f and r are perpendicular unit vectors, so this cross product needs no normalising.
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

float angleBetween(const Vec3& a, const Vec3& b)
{
    const float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can lift the cosine of parallel vectors just above 1, where acos gives NaN.
    return std::acos(std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

// Lands exactly on the target once within reach: from 2 to 10 in steps of 3 gives 5, 8, 10. A
// negative maxDelta moves away from the target.
float moveTowards(float current, float target, float maxDelta)
{
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta)
{
    const Vec3 d = target - current;
    const float dist = glm::length(d);
    if (dist <= maxDelta || dist < 1e-9f) return target;
    return current + d / dist * maxDelta;
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }

// Also works with a above b: for 10, 0 and 2.5 it gives -7.5 / -10 = 0.75.
float inverseLerp(float a, float b, float v)
{
    if (a == b) return 0.0f;
    return clamp01((v - a) / (b - a));
}

// floor rounds down, so negative input wraps upwards: -30 with length 360 gives 330. length must
// be positive.
float repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }

float deltaAngle(float current, float target)
{
    float d = repeat(target - current, 360.0f);
    // From 350 to 10 the wrapped difference is 20; from 10 to 350 it is 340, which becomes -20.
    if (d > 180.0f) d -= 360.0f;
    return d;
}

// Critically damped spring step. The caller keeps velocity between calls, one variable per
// smoothed value, as it carries the motion from frame to frame.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime)
{
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Rational approximation of exp(-x), which stays between 0 and 1 for x >= 0 however long the
    // frame is.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = deltaTime > 0 ? (result - target) / deltaTime : 0.0f;
    }
    return result;
}

}  // namespace math

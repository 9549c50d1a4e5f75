// Vector maths for the whole game: glm types under short names, and the
// conventions the game relies on. The world is left-handed like the scene
// data: +X right, +Y up, +Z forward; Euler angles are degrees, applied Z, X, Y.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}
    bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline const Vec3 kForward{0, 0, 1};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kRight{1, 0, 0};

// Vectors compare equal when their squared distance is below 1e-10.
bool approxEqual(const Vec3& a, const Vec3& b);
bool approxEqual(const Vec2& a, const Vec2& b);

// Euler degrees (x pitch, y yaw, z roll) <-> rotation; applied roll, then pitch, then yaw.
Quat fromEuler(const Vec3& degrees);
// Angles in [0, 360), like the values scene designers see.
Vec3 toEuler(const Quat& rotation);

// Rotation whose forward (+Z) looks along direction, with up as close to the hint as possible.
Quat lookRotation(const Vec3& direction, const Vec3& up = kUp);

float angleBetween(const Vec3& a, const Vec3& b);  // degrees, 0..180
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float lerp(float a, float b, float t);        // t clamped to [0, 1]
float inverseLerp(float a, float b, float v);  // clamped to [0, 1]
float clamp01(float v);
float repeat(float t, float length);
// Shortest signed difference between two angles in degrees, in (-180, 180].
float deltaAngle(float current, float target);
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

}  // namespace math

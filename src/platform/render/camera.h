// Camera: a perspective view from its object's transform (looking along +Z).
// Game code uses it for aim rays and screen positions; the renderer draws
// the scene through the enabled camera with the highest depth.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};  // unit length
    Vec3 point(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    // Scene fields.
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;         // higher draws on top / wins as the view
    Color backgroundColor{0.45f, 0.6f, 0.8f, 1.0f};
    // A passing tilt of the drawn view (a blast's shake). Aim rays leave along
    // the transform, so a shake never moves a shot.
    Quat shake{1, 0, 0, 0};

    // The view the player sees: the enabled camera tagged "MainCamera" with the
    // highest depth, else any enabled camera with the highest depth; null if none.
    static Camera* main();
    // Every enabled camera, for the renderer.
    static const std::vector<Camera*>& allCameras();

    Mat4 viewMatrix() const;        // world -> view (GL convention, looking down -Z)
    Mat4 projectionMatrix() const;  // for the current screen aspect
    // Screen points are pixels from the bottom-left corner; z is the distance
    // in front of the camera (negative when behind it).
    Vec3 worldToScreenPoint(const Vec3& world) const;
    Vec3 worldToViewportPoint(const Vec3& world) const;  // x, y in 0..1
    Ray screenPointToRay(const Vec2& screen) const;
    Ray viewportPointToRay(const Vec2& viewport) const;
    Vec3 screenToWorldPoint(const Vec3& screen) const;   // z = distance in front

    void OnEnable() override;
    void OnDisable() override;
};

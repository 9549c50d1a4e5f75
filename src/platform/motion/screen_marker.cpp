/*
 * Projects a world point to pixels and, when it falls outside the screen or behind the camera,
 * moves it along the ray from the screen centre onto an inset rectangle.
 */
#include "platform/motion/screen_marker.h"

#include "platform/render/camera.h"
#include "platform/render/screen.h"

#include <algorithm>
#include <cmath>

ScreenMarker locateOnScreen(const Camera& camera, const Vec3& world, float edgeMargin)
{
    ScreenMarker m;
    m.valid = true;
    const Vec3 p = camera.worldToScreenPoint(world);
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const Vec2 centre{w * 0.5f, h * 0.5f};
    m.distance = p.z;
    Vec2 s{p.x, p.y};
    // Behind the camera the projection comes out mirrored through the centre.
    if (p.z < 0) s = centre * 2.0f - s;
    m.screenPosition = s;
    m.onScreen = p.z > 0 && s.x >= 0 && s.x <= w && s.y >= 0 && s.y <= h;
    if (m.onScreen) {
        m.edgePoint = s;
        return m;
    }
    Vec2 d = s - centre;
    // Straight behind: there is no side to point to, so point down.
    if (glm::dot(d, d) < 1e-6f) d = {0.0f, -1.0f};
    // The floor of 1 keeps the rectangle from turning inside out under a large margin. On an
    // 800x600 screen with margin 50 the half sizes are 350 and 250; d = (700, 100) gives scales
    // 0.5 and 2.5, and the smaller puts the point at (750, 350).
    const float bx = std::max(centre.x - edgeMargin, 1.0f), by = std::max(centre.y - edgeMargin, 1.0f);
    const float sx = std::abs(d.x) > 1e-6f ? bx / std::abs(d.x) : 1e30f;
    const float sy = std::abs(d.y) > 1e-6f ? by / std::abs(d.y) : 1e30f;
    m.edgePoint = centre + d * std::min(sx, sy);
    m.arrowAngle = std::atan2(d.y, d.x) * math::kRad2Deg;
    return m;
}

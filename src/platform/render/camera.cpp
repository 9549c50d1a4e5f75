/*
 * Turns camera fields and the object's transform into matrices, screen positions and rays, and
 * keeps the list of enabled cameras that main() chooses from. World-to-screen results go through
 * viewMatrix and so include shake, while the rays and screenToWorldPoint use the transform alone.
 * The pixel versions convert by the current Screen size, so their results hold only until it
 * changes.
 */
#include "platform/render/camera.h"

#include "platform/core/game_object.h"
#include "platform/data/component_registration.h"
#include "platform/render/screen.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace {
std::vector<Camera*>& cameras()
{
    static std::vector<Camera*> list;
    return list;
}
}  // namespace

void Camera::OnEnable() { cameras().push_back(this); }
void Camera::OnDisable() { std::erase(cameras(), this); }

const std::vector<Camera*>& Camera::allCameras() { return cameras(); }

// A tagged camera replaces an untagged one whatever their depths: untagged at depth 5 loses to
// tagged at 0. With equal tagging only a strictly greater depth wins, so a tie keeps the camera
// enabled first.
Camera* Camera::main()
{
    Camera* best = nullptr;
    bool bestTagged = false;
    for (Camera* c : cameras()) {
        const bool tagged = c->gameObject().compareTag("MainCamera");
        if (!best || (tagged && !bestTagged) || (tagged == bestTagged && c->depth > best->depth)) {
            best = c;
            bestTagged = tagged;
        }
    }
    return best;
}

Mat4 Camera::viewMatrix() const
{
    // Our world is left-handed (+Z forward); GL looks down -Z, so mirror Z.
    const Mat4 camToWorld = glm::translate(Mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation() * shake);
    return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(camToWorld);
}

Mat4 Camera::projectionMatrix() const
{
    return glm::perspective(fieldOfView * math::kDeg2Rad, Screen::aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::worldToViewportPoint(const Vec3& world) const
{
    const Vec4 view = viewMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = projectionMatrix() * view;
    // View space looks down -Z: a point 10 in front has view.z = -10, giving distance 10.
    const float distance = -view.z;
    // Near the camera's own plane w approaches 0, so the viewport centre stands in for the
    // division.
    if (std::abs(clip.w) < 1e-9f) return {0.5f, 0.5f, distance};
    const Vec3 ndc = Vec3(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, distance};
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const
{
    const Vec3 v = worldToViewportPoint(world);
    return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()), v.z};
}

Ray Camera::viewportPointToRay(const Vec2& viewport) const
{
    const float tanHalf = std::tan(fieldOfView * 0.5f * math::kDeg2Rad);
    const Vec3 local{(viewport.x * 2.0f - 1.0f) * tanHalf * Screen::aspect(), (viewport.y * 2.0f - 1.0f) * tanHalf, 1.0f};
    Ray ray;
    ray.direction = glm::normalize(transform().rotation() * local);
    // Distances along the ray count from this point, not from the camera.
    ray.origin = transform().position() + ray.direction * nearClipPlane;
    return ray;
}

Ray Camera::screenPointToRay(const Vec2& screen) const
{
    return viewportPointToRay({screen.x / static_cast<float>(Screen::width()), screen.y / static_cast<float>(Screen::height())});
}

Vec3 Camera::screenToWorldPoint(const Vec3& screen) const
{
    const float tanHalf = std::tan(fieldOfView * 0.5f * math::kDeg2Rad);
    // Maps pixels to -1..1: x = 600 on an 800 wide screen gives 0.5.
    const float vx = screen.x / static_cast<float>(Screen::width()) * 2.0f - 1.0f;
    const float vy = screen.y / static_cast<float>(Screen::height()) * 2.0f - 1.0f;
    const Vec3 local{vx * tanHalf * Screen::aspect() * screen.z, vy * tanHalf * screen.z, screen.z};
    return transform().position() + transform().rotation() * local;
}

LONGSHOT_COMPONENT(Camera)
{
    r.field("fieldOfView", &Camera::fieldOfView);
    r.field("nearClipPlane", &Camera::nearClipPlane);
    r.field("farClipPlane", &Camera::farClipPlane);
    r.field("depth", &Camera::depth);
    r.field("backgroundColor", &Camera::backgroundColor);
}

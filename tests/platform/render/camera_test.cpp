/*
 * Checks that the camera's conversions between world and screen undo each other, for several
 * positions, angles and fields of view. Each pose is put on the camera's transform first; points
 * known to be in view are then projected to the screen and brought back, once as a ray and once as
 * a world point. A round trip alone would also pass if both directions were mirrored alike. The
 * remaining tests therefore pin down the signs: depth is negative behind the camera, and right and
 * up in the viewport mean right and up in the world.
 */
#include "platform/render/camera.h"

#include "platform/core/game_object.h"
#include "platform/render/screen.h"
#include "test_world.h"

#include <gtest/gtest.h>

namespace {

struct CameraPose {
    const char* name;
    Vec3 position;
    Vec3 euler;
    float fov;
};

const CameraPose kPoses[] = {
    {"AtOriginLookingForward", {0, 0, 0}, {0, 0, 0}, 60},
    {"RaisedAndPitchedDown", {2, 5, -4}, {30, 0, 0}, 45},
    {"TurnedAndRolled", {-3, 1.7f, 8}, {-10, 135, 20}, 70},
    {"NarrowZoom", {0, 1.6f, 0}, {5, -60, 0}, 12},
};

class CameraRoundTrip : public ::testing::TestWithParam<CameraPose> {};

TEST_P(CameraRoundTrip, ScreenPointOfAWorldPointCastsARayThroughIt)
{
    TestWorld w;
    GameObject* o = w.create("Camera");
    auto* cam = o->addComponent<Camera>();
    const CameraPose& pose = GetParam();
    cam->fieldOfView = pose.fov;
    o->transform().setPosition(pose.position);
    o->transform().setEulerAngles(pose.euler);

    const Transform& t = o->transform();
    // Points spread over the view at several depths, written in the camera's own frame.
    for (const Vec3 local : {Vec3(0, 0, 5), Vec3(0.3f, -0.2f, 2), Vec3(-1, 0.5f, 12), Vec3(2, 1, 40)}) {
        // Scaling x and y by the tangent keeps the points at the same relative place in the view
        // at every zoom. The point (0.3, -0.2, 2) lies 0.3 * 0.4 / 2 = 0.06 of the half extent off
        // centre, so even the 12 degree pose shows it.
        const float tanHalf = std::tan(pose.fov * 0.5f * math::kDeg2Rad);
        const Vec3 scaled{local.x * tanHalf * 0.4f, local.y * tanHalf * 0.4f, local.z};
        const Vec3 world = t.transformPoint(scaled);

        const Vec3 screen = cam->worldToScreenPoint(world);
        // The z of a screen point is the depth along the camera's forward axis, which is the local
        // z the point was written with.
        EXPECT_NEAR(screen.z, scaled.z, 1e-3f) << "depth of " << scaled.x << "," << scaled.y << "," << scaled.z;
        EXPECT_GE(screen.x, 0.0f);
        EXPECT_LE(screen.x, static_cast<float>(Screen::width()));
        EXPECT_GE(screen.y, 0.0f);
        EXPECT_LE(screen.y, static_cast<float>(Screen::height()));

        const Ray ray = cam->screenPointToRay({screen.x, screen.y});
        const Vec3 toPoint = world - ray.origin;
        // The dot product is the distance along the ray to the spot nearest the point, which holds
        // only if the ray's direction has unit length.
        const Vec3 closest = ray.point(glm::dot(toPoint, ray.direction));
        // The allowed error grows with depth, 0.01 at 5 and 0.08 at 40, since a small error in
        // angle spreads with distance.
        EXPECT_LT(glm::length(closest - world), 2e-3f * scaled.z) << "ray misses the point";
        EXPECT_GT(glm::dot(toPoint, ray.direction), 0.0f) << "ray points away from the point";

        const Vec3 back = cam->screenToWorldPoint(screen);
        EXPECT_LT(glm::length(back - world), 2e-3f * scaled.z);
    }
}

// The pose names become part of the test names, so they must be unique and contain only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Poses, CameraRoundTrip, ::testing::ValuesIn(kPoses),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Camera, PointBehindTheCameraHasNegativeDepth)
{
    TestWorld w;
    GameObject* o = w.create("Camera");
    auto* cam = o->addComponent<Camera>();
    o->transform().setEulerAngles({0, 90, 0});  // looking along +X
    EXPECT_GT(cam->worldToScreenPoint({10, 0, 0}).z, 0.0f);
    EXPECT_LT(cam->worldToScreenPoint({-10, 0, 0}).z, 0.0f);
}

TEST(Camera, ScreenCentreLooksAlongForwardAndRightOfCentreLooksRight)
{
    TestWorld w;
    GameObject* o = w.create("Camera");
    auto* cam = o->addComponent<Camera>();
    o->transform().setEulerAngles({0, 30, 0});
    const Ray centre = cam->viewportPointToRay({0.5f, 0.5f});
    EXPECT_TRUE(math::approxEqual(centre.direction, o->transform().forward()));
    // Viewport positions run from 0 to 1, so 0.9 is well to the right, or to the top, of the
    // centre at 0.5.
    const Ray right = cam->viewportPointToRay({0.9f, 0.5f});
    EXPECT_GT(glm::dot(right.direction, o->transform().right()), 0.1f);
    const Ray top = cam->viewportPointToRay({0.5f, 0.9f});
    EXPECT_GT(glm::dot(top.direction, o->transform().up()), 0.1f);
}

}  // namespace

// The follow camera and the off-screen indicator, through a real Camera.
#include "test_world.h"

#include "platform/core/game_object.h"
#include "platform/motion/follow_camera.h"
#include "platform/motion/offscreen_indicator.h"
#include "platform/motion/offscreen_indicator_manager.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

#include <gtest/gtest.h>

namespace {

// Places objects around a camera or a turned target, steps the world and compares the resulting
// positions with ones worked out by hand. The follow test starts the rig away from its place and
// lets it ease in. The indicator tests share a fixture with one camera, one target and one
// indicator: the target is moved, a frame runs, and only then are the marker's values current. The
// manager does the same for a list of registered transforms, whose entries go when removed or when
// their object is destroyed.
TEST(FollowCameraTest, SettlesBehindATurnedTargetLookingAtIt)
{
    TestWorld w;
    GameObject* diver = w.create("Diver");
    diver->transform().setEulerAngles({0, 90, 0});  // facing +X
    GameObject* rig = w.create("Rig");
    auto* f = rig->addComponent<FollowCamera>();
    f->target.reset(diver);
    // Given in the target's own frame. Turned 90 degrees to face +X, 5 behind becomes -5 along x,
    // which gives the (-5, 2, 0) expected below.
    f->offset = {0, 2, -5};
    // Snapping would put the rig in place on the first frame and leave no easing to observe.
    f->snapOnStart = false;
    w.step();
    EXPECT_GT(glm::length(rig->transform().position() - Vec3(-5, 2, 0)), 1.0f);  // still easing
    w.stepSeconds(5.0f);
    EXPECT_LT(glm::length(rig->transform().position() - Vec3(-5, 2, 0)), 1e-3f);  // behind along -X, above
    const Vec3 look = glm::normalize(diver->transform().position() - rig->transform().position());
    // A dot product above 0.9999 means the view is within about 0.8 degrees of the target.
    EXPECT_GT(glm::dot(rig->transform().forward(), look), 0.9999f);
}

class IndicatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fixes the numbers below: the centre is (640, 360), and the margin of 40 keeps arrows
        // between 40 and 1240 across and 40 and 680 up.
        Screen::setSize(1280, 720);
        w.create("Camera")->addComponent<Camera>();  // at the origin, looking along +Z
        target = w.create("Target");
        indicator = w.create("Hud")->addComponent<OffscreenIndicator>();
        indicator->target.reset(target);
        indicator->edgeMargin = 40;
    }
    TestWorld w;
    GameObject* target = nullptr;
    OffscreenIndicator* indicator = nullptr;
};

TEST_F(IndicatorTest, TargetInFrontIsOnScreenWhereItProjects)
{
    target->transform().setPosition({0, 0, 10});
    w.step();
    EXPECT_TRUE(indicator->isOnScreen());
    EXPECT_NEAR(indicator->screenPosition().x, 640.0f, 1e-2);
    EXPECT_NEAR(indicator->screenPosition().y, 360.0f, 1e-2);
}

TEST_F(IndicatorTest, TargetBehindTheCameraIsOffScreenWithAnArrowOnItsSide)
{
    struct Case {
        Vec3 position;
        float angle;  // degrees, 0 right, 90 up
        // In pixels with y counted upwards, so a y of 40 is near the bottom edge.
        Vec2 edge;
    };
    // A target straight behind has no side to point to, and the arrow goes to the bottom by rule.
    // The last case is in front but some 84 degrees to the side, well out of view.
    const Case cases[] = {
        {{0, 0, -10}, -90.0f, {640, 40}},    // straight behind: arrow at the bottom
        {{-5, 0, -10}, 180.0f, {40, 360}},   // behind on the left: left edge
        {{5, 0, -10}, 0.0f, {1240, 360}},    // behind on the right: right edge
        {{100, 0, 10}, 0.0f, {1240, 360}},   // in front but far right
    };
    for (const Case& c : cases) {
        target->transform().setPosition(c.position);
        w.step();
        EXPECT_FALSE(indicator->isOnScreen()) << c.position.x << "," << c.position.z;
        EXPECT_NEAR(indicator->arrowAngle(), c.angle, 1e-3) << c.position.x << "," << c.position.z;
        EXPECT_NEAR(indicator->edgePoint().x, c.edge.x, 1e-2) << c.position.x << "," << c.position.z;
        EXPECT_NEAR(indicator->edgePoint().y, c.edge.y, 1e-2) << c.position.x << "," << c.position.z;
    }
}

TEST_F(IndicatorTest, ManagerTracksRegisteredTargetsAndDropsDestroyedOnes)
{
    auto* manager = w.create("Indicators")->addComponent<OffscreenIndicatorManager>();
    ASSERT_EQ(OffscreenIndicatorManager::instance(), manager);
    GameObject* soldier = w.create("Soldier");
    soldier->transform().setPosition({0, 0, -20});
    manager->AddIndicator(&soldier->transform(), 0);
    manager->AddIndicator(&target->transform(), 0);
    // Moved after being registered, so the manager has to follow the transform and not a position
    // noted at registration.
    target->transform().setPosition({0, 0, 10});
    w.step();
    ASSERT_EQ(manager->indicators().size(), 2u);
    EXPECT_FALSE(manager->indicators()[0].marker.onScreen);
    EXPECT_TRUE(manager->indicators()[1].marker.onScreen);
    manager->RemoveIndicator(&target->transform());
    // The soldier is not removed by hand: its entry must go because the object does. Two frames
    // give the destruction time to take effect and be noticed.
    destroy(soldier);
    w.step(2);
    EXPECT_TRUE(manager->indicators().empty());
}

}  // namespace

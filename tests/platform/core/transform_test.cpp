// Transform hierarchy: world and local values, re-parenting, look-at, Euler angles.
#include "test_world.h"

#include "platform/core/math.h"

#include <gtest/gtest.h>

namespace {

// Builds small hierarchies and compares positions and directions with values worked out by hand.
// Vectors are compared axis by axis within a tolerance, because rotations leave rounding errors.
// The expected values rest on +Z as forward, +Y as up, and a positive yaw turning forward towards
// +X.
void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, ChildFollowsParentPositionRotationAndScale)
{
    TestWorld w;
    GameObject* p = w.create("P");
    GameObject* c = w.create("C", &p->transform());
    // Set before the parent moves, turns and grows, so the child's world position has to follow
    // changes made afterwards.
    c->transform().setLocalPosition({0, 0, 2});
    p->transform().setPosition({1, 0, 0});
    p->transform().setEulerAngles({0, 90, 0});  // yaw right: forward becomes +X
    p->transform().setLocalScale({2, 2, 2});
    // The offset of 2 is scaled to 4, turned from +Z to +X, then added to the parent's position: 1
    // + 4 = 5.
    expectNear(c->transform().position(), {5, 0, 0});
    expectNear(c->transform().forward(), {1, 0, 0});
}

TEST(Transform, ReparentingKeepsOrDropsTheWorldLayout)
{
    TestWorld w;
    GameObject* p = w.create("P");
    p->transform().setPosition({10, 0, 0});
    GameObject* a = w.create("A");
    a->transform().setPosition({1, 2, 3});
    a->transform().setParent(&p->transform(), true);
    expectNear(a->transform().position(), {1, 2, 3});
    // The parent is neither turned nor scaled, so keeping the world position means subtracting its
    // own: 1 - 10 = -9.
    expectNear(a->transform().localPosition(), {-9, 2, 3});

    GameObject* b = w.create("B");
    b->transform().setPosition({1, 2, 3});
    b->transform().setParent(&p->transform(), false);
    // With false the old numbers are kept as the local position, and the object moves to 10 + 1 =
    // 11.
    expectNear(b->transform().position(), {11, 2, 3});
}

TEST(Transform, EulerDegreesRoundTrip)
{
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 45, 0}, {30, 200, 100}, {0, 270, 0}};
    for (const Vec3& e : cases) {
        const Quat q = math::fromEuler(e);
        const Quat back = math::fromEuler(math::toEuler(q));
        // Compares rotations, not angles, since different angles can mean the same turn, such as
        // 350 and -10 degrees. The absolute value is needed because q and -q are the same rotation
        // too.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f) << e.x << " " << e.y << " " << e.z;
    }
    expectNear(math::toEuler(math::fromEuler({10, 20, 30})), {10, 20, 30}, 1e-3f);
}

TEST(Transform, LookAtPointsForwardAtTarget)
{
    TestWorld w;
    GameObject* o = w.create("O");
    o->transform().setPosition({0, 1, 0});
    o->transform().lookAt(Vec3{3, 1, 4});
    // The way to the target is (3, 0, 4), of length 5, which gives (0.6, 0, 0.8). It is level, so
    // up stays +Y.
    expectNear(o->transform().forward(), {0.6f, 0, 0.8f});
    expectNear(o->transform().up(), {0, 1, 0});
}

TEST(Transform, PointAndDirectionTransformsAreInverse)
{
    TestWorld w;
    GameObject* o = w.create("O");
    o->transform().setPosition({1, 2, 3});
    o->transform().setEulerAngles({20, 40, 60});
    // A different scale on each axis, so a wrong order of scaling and turning in the inverse would
    // show.
    o->transform().setLocalScale({2, 3, 4});
    const Vec3 p{0.5f, -1, 2};
    expectNear(o->transform().inverseTransformPoint(o->transform().transformPoint(p)), p);
    expectNear(o->transform().inverseTransformDirection(o->transform().transformDirection(p)), p);
    // Directions are turned but not scaled: the length stays 1 despite the scale of 4 along Z.
    EXPECT_NEAR(glm::length(o->transform().transformDirection({0, 0, 1})), 1.0f, 1e-5f);
}

TEST(Transform, FindByChildPath)
{
    TestWorld w;
    GameObject* root = w.create("Root");
    GameObject* arm = w.create("Arm", &root->transform());
    GameObject* hand = w.create("Hand", &arm->transform());
    // The path starts at the children and leaves out the name of the object searched.
    EXPECT_EQ(root->transform().find("Arm/Hand"), &hand->transform());
    EXPECT_EQ(root->transform().find("Arm/Foot"), nullptr);
}

TEST(Transform, FindDescendantDepthFirstInactiveToo)
{
    TestWorld w;
    GameObject* root = w.create("Root");
    GameObject* arm = w.create("Arm", &root->transform());
    GameObject* deepHand = w.create("Hand", &w.create("Wrist", &arm->transform())->transform());
    // This hand is nearer to the root than the one under Arm, so a search level by level would
    // find it first; depth first must finish Arm's branch before it reaches Leg.
    GameObject* laterHand = w.create("Hand", &w.create("Leg", &root->transform())->transform());
    arm->setActive(false);
    EXPECT_EQ(root->transform().findDescendant("Hand"), &deepHand->transform()) << "the first arm's, though inactive";
    EXPECT_NE(root->transform().findDescendant("Hand"), &laterHand->transform());
    EXPECT_EQ(root->transform().findDescendant("Root"), nullptr) << "descendants only";
    EXPECT_EQ(root->transform().findDescendant("Tail"), nullptr);
}

}  // namespace

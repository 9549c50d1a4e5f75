// Rigidbody behaviour: impulses and forces, gravity, drag, frozen axes,
// kinematic bodies following their transform, dynamic bodies writing theirs,
// and the scene fields.
#include "physics_fixture.h"

#include <gtest/gtest.h>

namespace {

struct ForceCase {
    ForceMode mode;
    Vec3 applied;
    Vec3 expectedVelocity;  // on a 10 kg body after one fixed step, no gravity
};

// Each mode treats mass and time differently, and the expected velocities below are worked out for
// the 10 kg and the single fixed step this test arranges.
class ForceModeTest : public ::testing::TestWithParam<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityByItsRule)
{
    TestWorld w;
    GameObject* o = makeSphere(w, "Ball", {0, 10, 0}, 0.5f);
    auto* body = o->addComponent<Rigidbody>();
    body->mass = 10.0f;
    body->useGravity = false;
    // Mass and gravity are set before this step, so the body has been through the loop with them
    // once when the force arrives.
    w.step();
    body->addForce(GetParam().applied, GetParam().mode);
    const float dt = Time::fixedDeltaTime();
    // The target lies half a fixed step ahead, so the wait ends once the next fixed step has run.
    // Aiming at the middle avoids comparing two nearly equal times. Force and Acceleration act
    // over time, so a second step would double their result.
    const double until = Time::fixedTime() + dt * 0.5;
    w.stepUntil([&] { return Time::fixedTime() > until; }, 10);
    const Vec3 v = body->velocity();
    const Vec3 e = GetParam().expectedVelocity;
    EXPECT_NEAR(v.x, e.x, 1e-3f);
    EXPECT_NEAR(v.y, e.y, 1e-3f);
    EXPECT_NEAR(v.z, e.z, 1e-3f);
}

// Impulse divides by mass (50 / 10 = 5, 30 / 10 = 3), while VelocityChange is added as it is.
// Force uses both mass and step time, Acceleration only the step time.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Impulse, {50, 30, 0}, {5, 3, 0}},
                                           ForceCase{ForceMode::VelocityChange, {1, 2, 3}, {1, 2, 3}},
                                           ForceCase{ForceMode::Force, {500, 0, 0}, {1, 0, 0}},       // 500 N / 10 kg * 0.02 s
                                           ForceCase{ForceMode::Acceleration, {0, 0, 50}, {0, 0, 1}}));  // 50 m/s2 * 0.02 s

TEST(RigidbodyTest, GravityPullsAndCanBeSwitchedOff)
{
    TestWorld w;
    GameObject* falling = makeSphere(w, "Falling", {0, 100, 0}, 0.5f);
    falling->addComponent<Rigidbody>();
    GameObject* floating = makeSphere(w, "Floating", {5, 100, 0}, 0.5f);
    floating->addComponent<Rigidbody>()->useGravity = false;
    w.stepSeconds(1.0f);
    // The formulas use the simulated time and not the 1.0 asked for, since the two may differ by
    // part of a step. Moving in steps of 0.02 s can also differ from the exact curve by about 0.5
    // * 9.81 * 0.02 = 0.1 m, which the 0.3 tolerance covers.
    const float t = Time::fixedTime();
    EXPECT_NEAR(falling->transform().position().y, 100.0f - 0.5f * 9.81f * t * t, 0.3f);
    EXPECT_NEAR(falling->getComponent<Rigidbody>()->velocity().y, -9.81f * t, 0.05f);
    // With no force on it the body must not drift at all, hence the near exact comparison.
    EXPECT_FLOAT_EQ(floating->transform().position().y, 100.0f);
}

TEST(RigidbodyTest, DragSlowsTheBodyDown)
{
    TestWorld w;
    GameObject* o = makeSphere(w, "Ball", {0, 0, 0}, 0.5f);
    auto* body = o->addComponent<Rigidbody>();
    body->useGravity = false;
    body->drag = 1.0f;
    // Starting from a set velocity and without gravity, drag is the only thing that changes the
    // speed. Near the end one step takes off about 0.07 m/s, so the tolerance of 0.3 forgives a
    // few steps more or less.
    body->setVelocity({10, 0, 0});
    w.stepSeconds(1.0f);
    // 50 steps of (1 - drag * 0.02): about 3.6 m/s left.
    EXPECT_NEAR(body->velocity().x, 10.0f * std::pow(0.98f, 50.0f), 0.3f);
}

TEST(RigidbodyTest, FrozenAxesDoNotMove)
{
    TestWorld w;
    ASSERT_TRUE(w.loadSceneJson(R"({"objects": [
        {"name": "Ball", "position": [0, 5, 0], "components": [
            {"type": "SphereCollider", "radius": 0.5},
            {"type": "Rigidbody", "mass": 2, "constraints": ["FreezePositionY", "FreezeRotation"]}]}
    ]})"));
    GameObject* ball = GameObject::find("Ball");
    ASSERT_NE(ball, nullptr);
    auto* body = ball->getComponent<Rigidbody>();
    // The names in the scene's list are combined into one set of bits.
    EXPECT_EQ(body->constraints.bits, RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    // The push has equal x and y parts, and gravity is left on. Only x may respond: about 3 m
    // after one second, while y stays at 5 against both the push and gravity.
    body->addForce({3, 3, 0}, ForceMode::VelocityChange);
    // Turns about all three axes at once, so that one axis left unfrozen would show in the angles.
    body->addTorque({5, 5, 5}, ForceMode::Impulse);
    w.stepSeconds(1.0f);
    EXPECT_NEAR(ball->transform().position().y, 5.0f, 1e-4f);
    EXPECT_GT(ball->transform().position().x, 2.5f);
    EXPECT_TRUE(math::approxEqual(ball->transform().eulerAngles(), {0, 0, 0}));
}

TEST(RigidbodyTest, BadConstraintNameIsASceneError)
{
    TestWorld w;
    // The unknown name has to make the whole load return false, rather than leave a body without
    // constraints.
    EXPECT_FALSE(w.loadSceneJson(R"({"objects": [
        {"name": "Ball", "components": [{"type": "Rigidbody", "constraints": "FreezeEverything"}]}]})"));
}

TEST(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes)
{
    TestWorld w;
    makeBox(w, "Ground", {0, -0.5f, 0}, {40, 1, 40});
    // The pusher's front face starts at x = -2.5 and the crate's near face at -0.5, so there is a
    // gap of 2 m before they touch.
    GameObject* pusher = makeBox(w, "Pusher", {-3, 1, 0}, {1, 2, 2});
    auto* kinematic = pusher->addComponent<Rigidbody>();
    kinematic->isKinematic = true;
    GameObject* crate = makeBox(w, "Crate", {0, 0.5f, 0}, {1, 1, 1});
    crate->addComponent<Rigidbody>();
    // Gives the crate time to settle on the ground before it is pushed.
    w.stepSeconds(0.5f);
    // 120 moves of 0.05 take the pusher from -3 to 3. Its front face ends at 3.5, so a crate of
    // width 1 pushed ahead of it has its centre near 4 or beyond.
    for (int i = 0; i < 120; ++i) {
        pusher->transform().translate({0.05f, 0, 0}, true);  // 3 m/s
        w.step();
    }
    EXPECT_NEAR(pusher->transform().position().x, 3.0f, 1e-4f) << "the simulation never moves a kinematic body";
    EXPECT_GT(crate->transform().position().x, 3.0f) << "the crate was pushed ahead";
}

TEST(RigidbodyTest, TeleportingADynamicBodyKeepsItsVelocity)
{
    TestWorld w;
    GameObject* o = makeSphere(w, "Ball", {0, 0, 0}, 0.5f);
    auto* body = o->addComponent<Rigidbody>();
    body->useGravity = false;
    body->setVelocity({1, 0, 0});
    w.stepSeconds(0.5f);
    // The new position has to override the drift so far without being taken for movement. At 1 m/s
    // the next half second then ends at 100.5; a lost velocity would leave the ball at 100.
    o->transform().setPosition({100, 0, 0});
    w.stepSeconds(0.5f);
    EXPECT_NEAR(o->transform().position().x, 100.5f, 0.05f);
}

TEST(RigidbodyTest, ChildCollidersRideOnTheBody)
{
    TestWorld w;
    GameObject* root = w.create("Crate");
    root->transform().setPosition({0, 10, 0});
    auto* body = root->addComponent<Rigidbody>();
    body->useGravity = false;
    // The collider is only on the child, and the body only on the root, so the lid can move only
    // by being part of the root's body.
    makeBox(w, "Lid", {0, 1, 0}, {1, 0.2f, 1}, "Default", &root->transform());
    body->setVelocity({0, 0, 2});
    w.stepSeconds(1.0f);
    RaycastHit hit;
    // Aims down at the z the root has reached, which hits only if the lid's collider went along.
    // Its top is at 10 + 1 + 0.2 / 2 = 11.1.
    ASSERT_TRUE(Physics::raycast({0, 20, root->transform().position().z}, {0, -1, 0}, 100.0f, hit));
    EXPECT_EQ(hit.gameObject->name, "Lid");
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_NEAR(hit.point.y, 11.1f, 1e-3f);
    EXPECT_NEAR(root->transform().position().z, 2.0f, 0.05f);
}

TEST(RigidbodyTest, NestedBodiesEachLandWhereTheirOwnBodyIs)
{
    // A ragdoll-like pair: a body under another body, the child's made first.
    TestWorld w;
    GameObject* hip = makeSphere(w, "Hip", {0, 50, 0}, 0.3f);
    GameObject* knee = makeSphere(w, "Knee", {0, 49, 0}, 0.3f);
    // Parented after both were placed in the world. The last check counts the knee's fall from 49,
    // so parenting must leave its world position alone.
    knee->transform().setParent(&hip->transform());
    // Moving the hip's transform also moves its child. If the knee's own result were added to
    // that, or overwritten by it in the wrong order, the knee would fall about 9.8 m instead of
    // the 4.9 m of the hip.
    knee->addComponent<Rigidbody>();
    hip->addComponent<Rigidbody>();
    w.stepSeconds(1.0f);
    const float drop = 50.0f - hip->transform().position().y;
    EXPECT_GT(drop, 4.0f);
    EXPECT_NEAR(49.0f - knee->transform().position().y, drop, 0.01f) << "both fall freely, the child not twice";
}

TEST(RigidbodyTest, ExplosionPushesAwayAndFadesWithDistance)
{
    TestWorld w;
    GameObject* near = makeSphere(w, "Near", {2, 0, 0}, 0.5f);
    GameObject* far = makeSphere(w, "Far", {-8, 0, 0}, 0.5f);
    GameObject* out = makeSphere(w, "Out", {0, 0, 12}, 0.5f);
    for (GameObject* o : {near, far, out}) o->addComponent<Rigidbody>()->useGravity = false;
    w.step();
    for (GameObject* o : {near, far, out}) o->getComponent<Rigidbody>()->addExplosionForce(100, {0, 0, 0}, 10, 0, ForceMode::Impulse);
    // The velocities are read with no step after the explosion, so an impulse must change them at
    // once. Distance counts to the ball's centre: 2 gives 80, while its surface at 1.5 would give
    // 85. The third ball is at 12, beyond the radius of 10, and must stay at rest.
    const Vec3 vn = near->getComponent<Rigidbody>()->velocity();
    const Vec3 vf = far->getComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(vn.x, 80.0f, 1e-3f);   // 100 * (1 - 2/10) on 1 kg
    EXPECT_NEAR(vf.x, -20.0f, 1e-3f);  // 100 * (1 - 8/10), away from the centre
    EXPECT_TRUE(math::approxEqual(out->getComponent<Rigidbody>()->velocity(), {0, 0, 0}));
}

}  // namespace

// Trigger and collision calls: order, both sides, the trigger enabled while
// something is already inside, and what deactivation does and does not send.
#include "physics_fixture.h"

#include <gtest/gtest.h>

namespace {

// A kinematic ball moved along X by the test; a trigger box at x = 5.
struct TriggerScene {
    // The objects live in this world, and the pointers below only refer to them. They are valid as
    // long as the world is and the object has not been destroyed.
    TestWorld w;
    GameObject* zone = nullptr;
    GameObject* ball = nullptr;
    ContactRecorder* zoneLog = nullptr;
    ContactRecorder* ballLog = nullptr;

    // The zone spans x from 4 to 6 and the ball has a radius of 0.5, so they touch while the
    // ball's centre is between 3.5 and 6.5. The ball carries the Rigidbody, without which the pair
    // would not be reported, and being kinematic it stays where stepAt() puts it.
    TriggerScene()
    {
        zone = makeBox(w, "Zone", {5, 0, 0}, {2, 2, 2});
        zone->getComponent<BoxCollider>()->isTrigger = true;
        zoneLog = zone->addComponent<ContactRecorder>();
        ball = makeSphere(w, "Ball", {0, 0, 0}, 0.5f);
        ball->addComponent<Rigidbody>()->isKinematic = true;
        ballLog = ball->addComponent<ContactRecorder>();
    }
    // Moves the ball to x and runs exactly one fixed step.
    void stepAt(float x)
    {
        ball->transform().setPosition({x, 0, 0});
        // A frame need not contain a fixed step, so frames are run until the zone's recorder has
        // counted one more. The zone must therefore stay active, while its collider may be off.
        const int before = zoneLog->fixedSteps;
        w.stepUntil([&] { return zoneLog->fixedSteps > before; }, 10);
    }
};

TEST(TriggerTest, EnterStayExitInOrderOnBothSides)
{
    TriggerScene s;
    s.stepAt(0);
    // Five steps inside give one Enter and four Stays, which folded() joins into a single entry
    // ending in x4.
    for (float x : {3.7f, 4.0f, 5.0f, 6.0f, 6.3f}) s.stepAt(x);  // inside from 3.5 to 6.5
    s.stepAt(7.0f);
    // A second step outside shows that Exit is sent once and not repeated.
    s.stepAt(8.0f);
    EXPECT_EQ(s.zoneLog->folded(),
              (std::vector<std::string>{"TriggerEnter Ball", "TriggerStay Ball x4", "TriggerExit Ball"}));
    EXPECT_EQ(s.ballLog->folded(),
              (std::vector<std::string>{"TriggerEnter Zone", "TriggerStay Zone x4", "TriggerExit Zone"}));
}

TEST(TriggerTest, EnabledWhileSomethingIsInsideEntersOnTheNextStep)
{
    TriggerScene s;
    auto* box = s.zone->getComponent<BoxCollider>();
    // Only the collider is switched off. The recorder on the same object goes on counting fixed
    // steps, which stepAt() relies on.
    box->setEnabled(false);
    s.stepAt(5.0f);
    s.stepAt(5.0f);
    EXPECT_TRUE(s.zoneLog->events.empty());
    box->setEnabled(true);
    EXPECT_TRUE(s.zoneLog->events.empty()) << "nothing is sent before the next step";
    s.stepAt(5.0f);
    EXPECT_EQ(s.zoneLog->events, (std::vector<std::string>{"TriggerEnter Ball"}));
    s.stepAt(5.0f);
    EXPECT_EQ(s.zoneLog->events.back(), "TriggerStay Ball");
}

TEST(TriggerTest, DeactivationSendsNoExitAndComingBackEntersAgain)
{
    TriggerScene s;
    s.stepAt(5.0f);
    s.stepAt(5.0f);
    s.ball->setActive(false);
    // Neither a step at the old place nor one outside may add an event while the ball is inactive,
    // so the log below still ends with the single Stay.
    s.stepAt(5.0f);
    s.stepAt(8.0f);
    EXPECT_EQ(s.zoneLog->folded(), (std::vector<std::string>{"TriggerEnter Ball", "TriggerStay Ball"}));
    s.ball->setActive(true);
    s.stepAt(5.0f);
    // Enter and not Stay: the pair was forgotten when the ball was deactivated, even though no
    // Exit was sent.
    EXPECT_EQ(s.zoneLog->events.back(), "TriggerEnter Ball");
}

TEST(TriggerTest, DestroyedVisitorSendsNoExit)
{
    TriggerScene s;
    s.stepAt(5.0f);
    destroy(s.ball);
    // The world is stepped directly because stepAt() would move the ball, which is being
    // destroyed.
    s.w.step(6);
    EXPECT_EQ(s.zoneLog->count("TriggerEnter Ball"), 1);
    EXPECT_EQ(s.zoneLog->count("TriggerExit Ball"), 0);
}

TEST(TriggerTest, PairWithoutAnyRigidbodyIsNotReported)
{
    TestWorld w;
    GameObject* zone = makeBox(w, "Zone", {0, 0, 0}, {2, 2, 2});
    zone->getComponent<BoxCollider>()->isTrigger = true;
    auto* log = zone->addComponent<ContactRecorder>();
    GameObject* wall = makeBox(w, "Wall", {0, 0, 0}, {1, 1, 1});
    w.stepSeconds(0.2f);
    // The wall now covers x from 0 to 1 and still overlaps the zone. Moving a collider that has no
    // Rigidbody must not start reports either.
    wall->transform().setPosition({0.5f, 0, 0});
    w.stepSeconds(0.2f);
    EXPECT_TRUE(log->events.empty());
    // A body on one side is enough, and the overlap that was already there is then reported as an
    // Enter.
    wall->addComponent<Rigidbody>()->isKinematic = true;
    w.stepSeconds(0.1f);
    EXPECT_EQ(log->count("TriggerEnter Wall"), 1);
}

TEST(TriggerTest, IgnoredLayerPairsDoNotTrigger)
{
    TriggerScene s;
    s.ball->setLayer(layerOf("Enemy"));
    // Layer 0 is the zone's layer, as makeBox() was given none for it.
    Physics::ignoreLayerCollision(layerOf("Enemy"), 0);
    s.stepAt(5.0f);
    s.stepAt(5.0f);
    EXPECT_TRUE(s.zoneLog->events.empty());
    // Passing false lets the two layers touch again. The ball has been inside all along, so the
    // next step has to send Enter.
    Physics::ignoreLayerCollision(layerOf("Enemy"), 0, false);
    s.stepAt(5.0f);
    EXPECT_EQ(s.zoneLog->events, (std::vector<std::string>{"TriggerEnter Ball"}));
}

TEST(CollisionTest, FallingBodyHitsTheGroundOnceThenRestsOnIt)
{
    TestWorld w;
    GameObject* ground = makeBox(w, "Ground", {0, -0.5f, 0}, {20, 1, 20}, "Static");
    auto* groundLog = ground->addComponent<ContactRecorder>();
    // The ball's lowest point starts at y = 5 and the ground's top is at y = 0, so it falls for
    // about 1 s and rests for the other 2.
    GameObject* ball = makeSphere(w, "Ball", {0, 5.5f, 0}, 0.5f);
    ball->addComponent<Rigidbody>()->mass = 2.0f;
    auto* ballLog = ball->addComponent<ContactRecorder>();

    w.stepSeconds(3.0f);
    ASSERT_EQ(ballLog->count("CollisionEnter Ground"), 1);
    EXPECT_EQ(groundLog->count("CollisionEnter Ball"), 1);
    EXPECT_EQ(ballLog->count("CollisionExit Ground"), 0);
    // A resting body keeps sending Stay. Only a lower bound is checked, since the exact number
    // depends on how the landing settles.
    EXPECT_GT(ballLog->count("CollisionStay Ground"), 10);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);

    // Dropped 5 m: about 9.9 m/s at impact, seen from the ball the ground comes up.
    const Collision& hit = ballLog->collisions.front();
    EXPECT_EQ(hit.gameObject, ground);
    // The ground has a collider but no Rigidbody, so the ball's side gets a null body and code
    // that handles collisions has to allow for it.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.relativeVelocity.y, 9.9f, 0.5f);
    ASSERT_FALSE(hit.contacts.empty());
    // The normal points towards the object that receives the call: up for the ball, and down for
    // the ground, as checked last.
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.05f);
    EXPECT_EQ(groundLog->collisions.front().rigidbody, ball->getComponent<Rigidbody>());
    EXPECT_NEAR(groundLog->collisions.front().contacts[0].normal.y, -1.0f, 1e-3f);
}

TEST(CollisionTest, LiftingTheBodyAwaySendsExit)
{
    TestWorld w;
    makeBox(w, "Ground", {0, -0.5f, 0}, {20, 1, 20});
    // The ball starts just touching the ground, with its centre one radius above it, so Enter
    // comes without a fall.
    GameObject* ball = makeSphere(w, "Ball", {0, 0.5f, 0}, 0.5f);
    auto* body = ball->addComponent<Rigidbody>();
    auto* log = ball->addComponent<ContactRecorder>();
    w.stepSeconds(0.5f);
    ASSERT_EQ(log->count("CollisionEnter Ground"), 1);
    // With gravity off the ball keeps its 4 m/s and rises about 2 m in the half second, from 0.5
    // to about 2.5.
    body->useGravity = false;
    body->setVelocity({0, 4, 0});
    w.stepSeconds(0.5f);
    EXPECT_EQ(log->count("CollisionExit Ground"), 1);
    EXPECT_GT(ball->transform().position().y, 1.5f);
}

TEST(CollisionTest, IgnoredLayersFallThroughEachOther)
{
    TestWorld w;
    makeBox(w, "Ground", {0, -0.5f, 0}, {20, 1, 20}, "Static");
    GameObject* ball = makeSphere(w, "Ball", {0, 2, 0}, 0.5f, "Ragdoll");
    ball->addComponent<Rigidbody>();
    auto* log = ball->addComponent<ContactRecorder>();
    // The pair is ignored before the first step, so no contact can arise while the ball falls.
    Physics::ignoreLayerCollision(layerOf("Ragdoll"), layerOf("Static"));
    w.stepSeconds(1.5f);
    EXPECT_TRUE(log->events.empty());
    // Free fall for 1.5 s covers about 11 m, while a ball held by the ground would stay near y =
    // 0.5.
    EXPECT_LT(ball->transform().position().y, -1.0f);
}

}  // namespace

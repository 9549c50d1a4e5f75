// Throwing: a grenade leaves the camera with an impulse along the view,
// spends the game's count, obeys the throw interval, and goes off at its
// fuse; the grenade button throws once per press and the select button
// cycles between grenade and flash-bang.
#include "kit_fixture.h"

#include "platform/kit/input_control.h"
#include "platform/kit/throwables.h"
#include "platform/physics/rigidbody.h"

namespace {

// Throws from a player with a child camera, either by calling Throwables directly or by setting
// InputControl flags, and follows the result through lastThrown() and the KitHooks callbacks.
// SetUp loads the same scene for every test and runs one frame. The stock is two grenades, no
// flash-bangs and a 0.8 s interval, so tests wait or change the counts when they need more. Hooks
// capture test locals by reference, so the world must not be stepped once the test body has ended.
constexpr char kPlayer[] = R"({"name": "Player", "components": [{"type": "PlayerBody"}, {"type": "InputControl"},
    {"type": "Throwables", "grenadeCount": 2, "flashCount": 0, "throwInterval": 0.8}],
  "children": [{"name": "Cam", "position": [0, 1.6, 0], "components": [{"type": "Camera"}]}]})";

class ThrowTest : public KitWorldTest {
protected:
    void SetUp() override
    {
        load(std::string(kPlayer) + ", " + box("Floor", "[0, -0.5, 0]", "[200, 1, 200]"));
        w.step();
    }
    Throwables& kit() { return the<Throwables>("Player"); }
    InputControl& input() { return the<InputControl>("Player"); }
};

TEST_F(ThrowTest, AGrenadeLeavesTheCameraAlongTheViewAndSpendsOne)
{
    ASSERT_TRUE(kit().throwGrenade());
    GameObject* g = kit().lastThrown();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->name, "Grenade");
    EXPECT_NEAR(g->transform().position().z, 0.6f, 0.05f) << "in front of the camera, clear of the player";
    EXPECT_EQ(kit().grenadeCount, 1);
    w.step();
    const Vec3 v = g->getComponent<Rigidbody>()->velocity();
    EXPECT_GT(v.z, 10.0f) << "thrown forward";
    EXPECT_GT(v.y, 0.5f) << "lobbed a little upwards";
    EXPECT_LT(std::abs(v.x), 0.01f);
}

TEST_F(ThrowTest, CountsAndTheThrowIntervalLimitThrows)
{
    // A refused throw must not start the interval, or the grenade on the next line would be
    // refused too.
    EXPECT_FALSE(kit().throwFlash()) << "no flash-bangs given";
    EXPECT_TRUE(kit().throwGrenade());
    EXPECT_FALSE(kit().throwGrenade()) << "too soon after the last";
    w.stepSeconds(0.85f);
    EXPECT_TRUE(kit().throwGrenade());
    w.stepSeconds(0.85f);
    // The interval has passed by now, so this refusal can only come from the empty count.
    EXPECT_FALSE(kit().throwGrenade()) << "both spent";
    EXPECT_EQ(kit().throwsMade(), 2);
    // A count of -1 lets throws through and is not reduced by them.
    kit().grenadeCount = -1;  // the game keeps the stock
    EXPECT_TRUE(kit().throwGrenade());
    EXPECT_EQ(kit().grenadeCount, -1);
}

TEST_F(ThrowTest, TheGrenadeGoesOffAtItsFuse)
{
    int hits = 0;
    KitHooks::onExplosionHit = [&](const ExplosionHit&) { ++hits; };
    kit().throwGrenade();
    // The rig sets no fuse, so the default applies; 2.9 s and then 3.05 s bracket an explosion at
    // about 3 s.
    w.stepSeconds(2.9f);
    EXPECT_EQ(hits, 0);
    EXPECT_TRUE(kit().lastThrown());
    w.stepSeconds(0.15f);
    EXPECT_EQ(hits, 1) << "the floor is in every blast";
    EXPECT_FALSE(kit().lastThrown());
}

TEST_F(ThrowTest, TheGameDecidesTheKindAsTheGrenadeLeavesTheHand)
{
    bool flashSelected = false;
    KitHooks::thrownIsFlash = [&] { return flashSelected; };
    int blasts = 0, flashes = 0;
    KitHooks::onExplosionHit = [&](const ExplosionHit&) { ++blasts; };
    KitHooks::onFlash = [&](const FlashBangEvent&) { ++flashes; };
    ASSERT_TRUE(kit().throwGrenade());
    flashSelected = true;  // a flash-bang is chosen while the grenade flies
    // Long enough for the fuse and for the 0.8 s interval, so the second throw below is accepted.
    w.stepSeconds(3.1f);
    EXPECT_EQ(blasts, 1) << "it went off as the grenade it was thrown as";
    EXPECT_EQ(flashes, 0);

    ASSERT_TRUE(kit().throwGrenade());
    flashSelected = false;
    w.stepSeconds(3.1f);
    EXPECT_EQ(blasts, 1);
    EXPECT_EQ(flashes, 1) << "thrown as a flash-bang, it goes off as one";
}

TEST_F(ThrowTest, HoldingTheGrenadeButtonThrowsOnceAndSelectCyclesTheKind)
{
    kit().flashCount = -1;
    input().grenadeHold = true;
    // Two seconds hold more than two intervals, so a button that repeated while held would have
    // thrown again. The wait also clears the interval for the flash-bang below.
    w.stepSeconds(2.0f);
    EXPECT_EQ(kit().throwsMade(), 1) << "held for 2 s: one throw";
    input().grenadeHold = false;

    input().selectGrenPress = true;
    w.step(3);
    input().selectGrenPress = false;
    EXPECT_EQ(kit().currentSlot, Throwables::kFlashSlot) << "one press, one step";
    w.step();
    // The release was seen during the frames stepped above, so this counts as a new press.
    input().grenadeHold = true;
    w.step();
    ASSERT_TRUE(kit().lastThrown());
    EXPECT_EQ(kit().lastThrown()->name, "FlashBang");
}

}  // namespace

namespace {

TEST_F(ThrowTest, AThrownGrenadeLeavesAtTheImpulseOverItsMass)
{
    ASSERT_TRUE(kit().throwGrenade());
    w.step();
    // Speed is impulse over mass: an impulse of 4 on 0.4 would give 10 m/s. The 3 % margin leaves
    // room for what one frame of physics, such as gravity, changes.
    const float expected = kit().throwImpulse / 0.4f;
    EXPECT_NEAR(glm::length(kit().lastThrown()->getComponent<Rigidbody>()->velocity()), expected, expected * 0.03f);
}

}  // namespace

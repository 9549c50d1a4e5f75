// The player's feet: walking and running speeds along the view's heading,
// standing on the floor, stopping at and sliding along walls, stepping up
// low steps only, falling onto the floor, and holding on where there is no
// floor at all.
#include "kit_fixture.h"

#include "platform/kit/input_control.h"
#include "platform/kit/player_body.h"
#include "platform/kit/player_walker.h"

namespace {

// Drives a walker by writing InputControl fields and stepping a simulated world, then reads the
// result from the Player's transform. Every test builds its scene through loadWith, which also
// runs one frame, so input set afterwards first counts in the next step. The rig puts body, input
// and walker on one object, and the rotation of its child camera decides the heading. Input fields
// keep their value until overwritten, so one assignment acts as a stick held for the whole stretch
// of stepping.
std::string player(const std::string& position, const std::string& viewRotation = "[0, 0, 0]")
{
    return R"({"name": "Player", "position": )" + position + R"(, "components": [{"type": "PlayerBody"}, {"type": "InputControl"},
        {"type": "PlayerWalker", "walkSpeed": 4, "runSpeed": 8, "radius": 0.4, "height": 1.8, "stepOffset": 0.3,
         "skinWidth": 0.02, "footstepSound": null}],
      "children": [{"name": "Cam", "position": [0, 1.6, 0], "rotation": )" + viewRotation + R"(, "components": [{"type": "Camera"}]}]})";
}

// The box is 1 m thick and centred at -0.5, so its top lies at y = 0 and a standing walker rests
// at 0.02, its skin width.
const std::string kFloor = box("Floor", "[0, -0.5, 0]", "[200, 1, 200]");

class WalkerTest : public KitWorldTest {
protected:
    void loadWith(const std::string& objects)
    {
        load(objects);
        w.step();
    }
    InputControl& input() { return the<InputControl>("Player"); }
    PlayerWalker& walker() { return the<PlayerWalker>("Player"); }
    Vec3 at() { return object("Player")->transform().position(); }
};

TEST_F(WalkerTest, WalksAndRunsAlongTheViewOnTheFloor)
{
    loadWith(kFloor + ", " + player("[0, 0, 0]"));
    input().moveY = 1.0f;
    w.stepSeconds(1.0f);
    EXPECT_NEAR(at().z, 4.0f, 0.1f);
    EXPECT_NEAR(at().x, 0.0f, 1e-3f);
    EXPECT_NEAR(at().y, 0.02f, 0.01f) << "standing a skin above the floor";
    EXPECT_TRUE(walker().isGrounded());

    input().sprintHold = true;
    const float from = at().z;
    w.stepSeconds(1.0f);
    EXPECT_NEAR(at().z - from, 8.0f, 0.1f);

    input().moveY = 0.1f;  // inside the dead zone
    // Taken before any frame has seen the new input and with sprint still held, so even one more
    // running frame (8 / 60 = 0.13 m) would show.
    const Vec3 still = at();
    w.stepSeconds(0.5f);
    EXPECT_TRUE(math::approxEqual(at(), still));
}

TEST_F(WalkerTest, SidewaysAndDiagonalWalksFollowTheViewAtWalkingSpeed)
{
    // Looking along +X (yaw 90): right is -Z.
    loadWith(kFloor + ", " + player("[0, 0, 0]", "[0, 90, 0]"));
    struct Case {
        float moveX, moveY;
        Vec3 direction;  // where a second of it goes, in walking-speed units
    } cases[] = {
        {1, 0, {0, 0, -1}},
        {-1, 0, {0, 0, 1}},
        {0, -1, {-1, 0, 0}},
        {1, 1, {0.7071f, 0, -0.7071f}},  // a full diagonal is no faster than straight ahead
    };
    // The cases share one world and each starts where the last ended, so the distance is measured
    // from a fresh position. On the diagonal each axis gets 0.7071 * 4 = 2.83 m.
    for (const Case& c : cases) {
        input().moveX = c.moveX;
        input().moveY = c.moveY;
        const Vec3 from = at();
        w.stepSeconds(1.0f);
        const Vec3 moved = at() - from;
        EXPECT_NEAR(moved.x, c.direction.x * 4.0f, 0.1f) << c.moveX << ", " << c.moveY;
        EXPECT_NEAR(moved.z, c.direction.z * 4.0f, 0.1f) << c.moveX << ", " << c.moveY;
    }
}

TEST_F(WalkerTest, AWallStopsItAndAnAngledWalkSlidesAlongIt)
{
    // The wall's near face is at 3 - 0.1 = 2.9. At 45 degrees each axis gains 2.83 m/s, so contact
    // comes after about 0.9 s with x near 2.5; passing x = 4 takes sliding.
    loadWith(kFloor + ", " + box("Wall", "[0, 1, 3]", "[40, 2, 0.2]") + ", " + player("[0, 0, 0]", "[0, 45, 0]"));
    input().moveY = 1.0f;
    w.stepSeconds(2.0f);
    EXPECT_LE(at().z, 2.9f - 0.4f) << "the capsule stays in front of the wall's face";
    EXPECT_GT(at().z, 2.3f);
    EXPECT_GT(at().x, 4.0f) << "slid along the wall instead of sticking to it";
}

TEST_F(WalkerTest, StepsUpALowStepButNotABox)
{
    // The step's top is at 0.2, under the 0.3 stepOffset, and the crate's is at 1. Both begin at z
    // = 2. Other carries its own moveY because input() reaches only the Player.
    loadWith(kFloor + ", " + box("Step", "[-3, 0.1, 4]", "[2, 0.2, 4]") + ", " + box("Crate", "[3, 0.5, 4]", "[2, 1, 4]") +
             ", " + player("[-3, 0, 0]") +
             R"(, {"name": "Other", "position": [3, 0, 0], "components": [{"type": "InputControl", "moveY": 1},
                   {"type": "PlayerWalker", "footstepSound": null}]})");
    input().moveY = 1.0f;
    w.stepSeconds(1.5f);
    EXPECT_GT(at().z, 4.0f);
    EXPECT_NEAR(at().y, 0.22f, 0.02f) << "on top of the step";
    const Vec3 other = object("Other")->transform().position();
    EXPECT_LT(other.z, 2.0f - 0.4f + 1e-3f) << "a 1 m crate blocks";
    EXPECT_NEAR(other.y, 0.02f, 0.01f);
}

TEST_F(WalkerTest, FallsOntoTheFloor)
{
    loadWith(kFloor + ", " + player("[0, 5, 0]"));
    w.step(5);
    EXPECT_LT(at().y, 5.0f);
    EXPECT_FALSE(walker().isGrounded());
    w.stepSeconds(2.0f);
    EXPECT_TRUE(walker().isGrounded());
    EXPECT_NEAR(at().y, 0.02f, 0.01f);
}

TEST_F(WalkerTest, WithNoFloorBelowItHoldsOnWhereItIs)
{
    loadWith(player("[0, 5, 0]"));
    w.stepSeconds(1.0f);
    EXPECT_NEAR(at().y, 5.0f, 1e-4f);
}

TEST_F(WalkerTest, ADeadPlayerDoesNotWalk)
{
    loadWith(kFloor + ", " + player("[0, 0, 0]"));
    // The rig sets no health, so 500 has to exceed the default. A living player would cover 4 m in
    // the second that follows.
    the<PlayerBody>("Player").ApplyDamage(500.0f);
    input().moveY = 1.0f;
    w.stepSeconds(1.0f);
    EXPECT_NEAR(at().z, 0.0f, 1e-4f);
}

}  // namespace

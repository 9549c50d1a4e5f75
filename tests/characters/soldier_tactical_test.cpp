// The cover-fighting classes: the expert's hesitation, its run and its walk
// between firing points (firing only where it stops), the peeking routine
// that follows the first leg, and the reload once the magazine is empty.
#include "soldier_scene.h"

#include "characters/soldier_animation.h"
#include "platform/anim/animator.h"
#include "platform/core/time.h"
#include "platform/nav/nav_mesh_agent.h"

namespace {

using SoldierTacticalTest = SoldierTest;


TEST_F(SoldierTacticalTest, ExpertHesitatesThenWalksBetweenFiringPointsAndFiresOnlyWhereItStops)
{
    const Vec3 m0{-6, 0, 8}, m1{6, 0, 11};
    SoldierScene scene;
    // The FireTime range excludes its upper bound, so [2, 3] always draws 2 s.
    scene.soldiers[0].fields = R"("TypeOfEnemies": "TacticalExpert", "CurrentBehave": "STANDING", "AlertTime": 3,
        "FireTime": [2, 3], "AlertPoints": [)" + ref("A0") + R"(], "MoveWhileFire": [)" + ref("M0") + ", " + ref("M1") + "]";
    scene.extraObjects = point("A0", {3, 0, 5}) + ", " + point("M0", m0) + ", " + point("M1", m1);
    load(scene);
    gc().startMissionOnClick();
    pastSetUp();
    TerroristController& s = soldier();
    const Vec3 start = s.transform().position();
    s.getAlert();
    // Stops 0.1 s short of the 3 s AlertTime, so the checks below still see the hesitation: aiming
    // about, not moving, and the player unhurt.
    w().stepSeconds(2.9f);
    EXPECT_EQ(s.CurrentBehave, Behave::AIMING_RANDOM);
    EXPECT_TRUE(math::approxEqual(s.transform().position(), start)) << "it stands while it hesitates";
    EXPECT_FLOAT_EQ(gc().playerHP, 100.0f);

    std::vector<Vec3> firingPoints;
    bool firedWhileWalking = false, firedAtAPoint = false;
    Vec3 lastDestination = s.navAgent->destination();
    for (int i = 0; i < 60 * 25; ++i) {
        w().step();
        // The run to A0 happens under another behaviour and is skipped, so neither its destination
        // nor any shots on it count towards the walk between M0 and M1.
        if (s.CurrentBehave != Behave::TacticalMoveAndFire) continue;
        // Speeds up to 0.2 m/s count as standing, which sorts each firing frame into exactly one
        // of the two flags.
        const bool walking = glm::length(s.navAgent->velocity()) > 0.2f;
        firedWhileWalking = firedWhileWalking || (walking && s.isShooting());
        firedAtAPoint = firedAtAPoint || (!walking && s.isShooting());
        // The destination stays the same for the whole of a leg, so recording only its changes
        // gives one entry a leg: M0, M1, M0 and so on. The walking speed is checked at the same
        // moment.
        if (!math::approxEqual(s.navAgent->destination(), lastDestination)) {
            lastDestination = s.navAgent->destination();
            firingPoints.push_back(lastDestination);
            EXPECT_FLOAT_EQ(s.navAgent->speed, 2.0f);
        }
    }
    // Three legs are the fewest that show him turning back to M0 after M1 instead of stopping
    // there.
    ASSERT_GE(firingPoints.size(), 3u);
    EXPECT_TRUE(math::approxEqual(firingPoints[0], m0));
    EXPECT_TRUE(math::approxEqual(firingPoints[1], m1));
    EXPECT_TRUE(math::approxEqual(firingPoints[2], m0));
    EXPECT_FALSE(firedWhileWalking);
    EXPECT_TRUE(firedAtAPoint);
    EXPECT_LT(gc().playerHP, 100.0f);
}

TEST_F(SoldierTacticalTest, CoverInOutAfterTheFirstLegPeeksLeftThenRightForGood)
{
    SoldierScene scene;
    // CoverInOut is the peek pattern, taken in turn and repeated: here 0 is expected to give a
    // left peek and 2 a right one. CoverDelay always draws 1 s and FireTime 2 s, which leaves room
    // for several peeks in the 30 s traced.
    scene.soldiers[0].fields = R"("TypeOfEnemies": "Tactical", "CurrentBehave": "STANDING", "isCoverInOut": true,
        "CoverInOut": [0, 2], "CoverDelay": [1, 2], "FireTime": [2, 3], "AlertPoints": [)" + ref("A0") + "]";
    scene.extraObjects = point("A0", {2, 0, 6});
    load(scene);
    pastSetUp();
    TerroristController& s = soldier();
    s.getAlert();
    std::string peeks;
    bool left = false, right = false, movedToCover = false;
    for (int i = 0; i < 60 * 30; ++i) {
        w().step();
        const bool l = s.Anim->GetBool(soldier_anim::isCoverLeft), r = s.Anim->GetBool(soldier_anim::isCoverRight);
        // A pose is held over many frames, so a letter is added only on the frame its flag turns
        // on; without the previous values one peek would write a long run of the same letter.
        if (l && !left) peeks += "L";
        if (r && !right) peeks += "R";
        left = l;
        right = r;
        movedToCover = movedToCover || s.CurrentBehave == Behave::TacticalMove;
    }
    // Two full rounds of the pattern are compared; later peeks may follow and are not checked. If
    // there were fewer than four, the shorter text would fail the comparison.
    EXPECT_EQ(peeks.substr(0, 4), "LRLR") << peeks;
    EXPECT_FALSE(movedToCover) << "once peeking, it never goes back to the attack legs";
}

TEST_F(SoldierTacticalTest, EmptyMagazineIsRefilledAfterTheLeg)
{
    SoldierScene scene;
    scene.soldiers[0].fields = R"("TypeOfEnemies": "Tactical", "CurrentBehave": "STANDING", "fireRate": 0.3,
        "FireClipSize": 15, "FireTime": [4, 5], "AttackDelay": [1, 2], "Hide_And_Fire": [1], "PingPong": true,
        "AlertPoints": [)" + ref("A0") + "]";
    scene.extraObjects = point("A0", {1, 0, 6});
    load(scene);
    gc().startMissionOnClick();
    pastSetUp();
    TerroristController& s = soldier();
    // FireBurst counts the rounds left. Starting at 8 of 15 empties the magazine sooner, and a
    // later value of exactly 15 can then only come from a refill.
    s.FireBurst = 8;
    s.getAlert();
    ASSERT_TRUE(w().stepUntil([&] { return s.FireBurst <= 0; }, 60 * 10));
    const double emptied = Time::timeAsDouble();
    ASSERT_TRUE(w().stepUntil([&] { return s.FireBurst == 15; }, 60 * 10));
    const double refilled = Time::timeAsDouble();
    // Only a lower bound: the magazine may run dry partway through the 4 s of firing, and the rest
    // of that leg passes before the reload begins.
    EXPECT_GT(refilled - emptied, 2.0) << "the reload takes 2 s after the leg ends";
    EXPECT_FALSE(s.isShooting());
}

}  // namespace

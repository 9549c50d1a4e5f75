// How a soldier moves before and after its alert: the patrol between its
// walking points, the alert and cover point rules, the idle poses, and the
// freeze when the bullet camera takes over.
#include "soldier_scene.h"

#include "characters/soldier_animation.h"
#include "mission/bullet_camera.h"
#include "platform/anim/animator.h"
#include "platform/core/time.h"
#include "platform/data/component_registration.h"
#include "platform/nav/nav_mesh_agent.h"

#include <set>

namespace {

// A camera that flies nowhere. The tests set started themselves to make the soldiers believe that
// a flight has begun or ended.
class StubBulletCamera : public BulletCamera {
public:
    bool started = false;
    // Makes this object the one BulletCamera::instance() returns, which is what allows the tests
    // to cast that pointer back to the stub.
    void Awake() override { registerInstance(*this); }
    bool isStarted() const override { return started; }
    void startForShot(const CarriedShot&) override { started = true; }
};

}  // namespace

// Lets a scene's JSON create the stub by its type name; the empty body means that it reads no
// fields of its own.
LONGSHOT_COMPONENT(StubBulletCamera) {}

namespace {

using SoldierMovementTest = SoldierTest;

// Writes a JSON field holding a list of references: points("AlertPoints", {"A0", "A1"}) gives
// "AlertPoints": [{"ref": "A0"}, {"ref": "A1"}]. The ids must belong to objects in the same scene,
// and no ids give an empty list.
std::string points(const std::string& field, const std::vector<std::string>& ids)
{
    std::string list;
    for (const std::string& id : ids) list += (list.empty() ? "" : ", ") + std::string(R"({"ref": ")") + id + "\"}";
    return "\"" + field + "\": [" + list + "]";
}


// Watches the patrol from outside. Each change of the agent's destination opens a new leg, and the
// first frame near that target closes it, so a pause is the time from one leg's arrival to the
// next leg's start.
TEST_F(SoldierMovementTest, PatrolWalksBetweenTwoPointsPausingThreeOrFourSecondsAtEach)
{
    const Vec3 p0{8, 0, 12}, p1{-8, 0, 12};
    SoldierScene scene;
    scene.soldiers[0].position = {0, 0, 12};
    scene.soldiers[0].fields = R"("CurrentBehave": "WALKING", )" + points("WalkingPoints", {"P0", "P1"});
    scene.extraObjects = point("P0", p0) + ", " + point("P1", p1);
    load(scene);
    TerroristController& s = soldier();
    const NavMeshAgent& agent = *s.navAgent;

    struct Leg {
        Vec3 target;
        // Below 0 means not there yet. Only the first arrival is kept, or the pause would be
        // measured from the last frame at the point.
        double started, arrived = -1;
    };
    std::vector<Leg> legs;
    Vec3 lastDestination = agent.destination();
    // Ends after 7 legs or at 32 s, so a soldier that stops walking fails the count below instead
    // of hanging the test.
    while (Time::timeAsDouble() < 32.0 && legs.size() < 7) {
        w().step();
        if (!math::approxEqual(agent.destination(), lastDestination)) {
            lastDestination = agent.destination();
            legs.push_back({lastDestination, Time::timeAsDouble()});
        }
        if (!legs.empty() && legs.back().arrived < 0 &&
            glm::length(s.transform().position() - legs.back().target) < 0.55f)  // halts within 0.5 m
            legs.back().arrived = Time::timeAsDouble();
    }
    ASSERT_GE(legs.size(), 5u);
    for (std::size_t i = 0; i < legs.size(); ++i) {
        EXPECT_TRUE(math::approxEqual(legs[i].target, i % 2 == 0 ? p0 : p1)) << "leg " << i << " " << str(legs[i].target);
        // The last leg may still be under way when the loop ends, so it has no pause to check.
        if (i + 1 < legs.size()) {
            ASSERT_GE(legs[i].arrived, 0.0) << "leg " << i << " never arrived";
            // Arrival is seen at most one 0.2 s poll late; the pause is 3 or 4 whole seconds.
            const double pause = legs[i + 1].started - legs[i].arrived;
            EXPECT_GE(pause, 3.0 - 0.05) << "leg " << i;
            EXPECT_LE(pause, 4.0 + 0.25) << "leg " << i;
        }
    }
}

// Each call to runing("Alert") goes to the next point in order. canCrouch stays false until the
// third and last has been given out, and the index then rests at 2.
TEST_F(SoldierMovementTest, NonCyclingAlertPointsAreUsedOnceThenTheLastIsHeld)
{
    const Vec3 a[3] = {{4, 0, 8}, {-4, 0, 9}, {0, 0, 14}};
    SoldierScene scene;
    scene.soldiers[0].fields = points("AlertPoints", {"A0", "A1", "A2"});
    scene.extraObjects = point("A0", a[0]) + ", " + point("A1", a[1]) + ", " + point("A2", a[2]);
    load(scene);
    TerroristController& s = soldier();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(s.canCrouch) << "call " << i;
        s.runing("Alert");
        EXPECT_TRUE(math::approxEqual(s.navAgent->destination(), a[i])) << "call " << i;
        EXPECT_FLOAT_EQ(s.Anim->GetFloat(soldier_anim::Vertical), s._runSpeedAnim);
        EXPECT_FLOAT_EQ(s.navAgent->speed, s.runSpeed);
    }
    EXPECT_TRUE(s.canCrouch);
    EXPECT_EQ(s.runningIndex, 2);
    // A destination that is none of the alert points, so the next call would show if it sent the
    // soldier anywhere.
    s.navAgent->setDestination({1, 0, 1});
    s.runing("Alert");
    EXPECT_TRUE(math::approxEqual(s.navAgent->destination(), {1, 0, 1})) << "the held point sends it nowhere";
}

// The first call heads for C0 and moves the index on to 1. Setting the index back to 0 makes C0
// the next point again while the agent is already going there, so the call must do nothing.
TEST_F(SoldierMovementTest, HeadingForThePointItIsAlreadyHeadingForChangesNothing)
{
    SoldierScene scene;
    scene.soldiers[0].fields = R"("PingPong": true, )" + points("CoverPoints", {"C0", "C1"});
    scene.extraObjects = point("C0", {3, 0, 3}) + ", " + point("C1", {-3, 0, 3});
    load(scene);
    TerroristController& s = soldier();
    s.runing("Cover");
    EXPECT_TRUE(s.isGoToCover);
    EXPECT_EQ(s.CurrentCoverPoint, 1);
    s.CurrentCoverPoint = 0;
    // Clears the running pose so that applying it again would be seen.
    s.Anim->SetFloat(soldier_anim::Vertical, 0.0f);
    s.SetAgentCoverPoint();
    EXPECT_EQ(s.CurrentCoverPoint, 0) << "the index does not move";
    EXPECT_EQ(s.Anim->GetFloat(soldier_anim::Vertical), 0.0f) << "the running pose is not applied again";
    // From here the calls take effect: the first goes to C1 and wraps the index to 0, the second
    // goes to C0 and leaves it at 1.
    s.CurrentCoverPoint = 1;
    s.SetAgentCoverPoint();
    s.SetAgentCoverPoint();
    EXPECT_EQ(s.CurrentCoverPoint, 1) << "ping-pong wraps: C1, C0, and now C1 is next";
    EXPECT_TRUE(math::approxEqual(s.navAgent->destination(), {3, 0, 3}));
}

// One soldier aims and one runs, so the freeze is checked on both. It holds for as long as the
// camera reports that it has started.
TEST_F(SoldierMovementTest, BulletCameraFreezesEverySoldierOnceAndForGood)
{
    SoldierScene scene;
    scene.soldiers = {SoldierSetup{"S1", {0, 0, 5}, R"("CurrentBehave": "AIMING_PLAYER")"},
                      SoldierSetup{"S2", {5, 0, 5}, R"("CurrentBehave": "RUNING", )" + points("AlertPoints", {"A0"})}};
    scene.extraObjects = point("A0", {5, 0, 20}) + R"(, {"name": "BulletCamera", "components": [{"type": "StubBulletCamera"}]})";
    load(scene);
    gc().startMissionOnClick();
    pastSetUp();
    w().stepSeconds(0.5f);
    const Vec3 runnerAt = soldier("S2").transform().position();
    ASSERT_GT(glm::length(runnerAt - Vec3(5, 0, 5)), 1.0f) << "on its way";

    // Set by hand, without startForShot(); the soldiers notice it in the next frame.
    static_cast<StubBulletCamera*>(BulletCamera::instance())->started = true;
    w().step();
    EXPECT_EQ(w().log().count("Called Slow Motion"), 2);
    for (const char* name : {"S1", "S2"}) {
        TerroristController& s = soldier(name);
        EXPECT_TRUE(s.isActionCamera);
        EXPECT_FALSE(s.navAgent->enabled()) << name;
        EXPECT_FALSE(s.Anim->enabled()) << name;
    }
    const Vec3 frozenAt = soldier("S2").transform().position();
    w().stepSeconds(3.0f);
    // Still 2, one line for each soldier: the freeze must not run again on every frame of the
    // flight.
    EXPECT_EQ(w().log().count("Called Slow Motion"), 2);
    EXPECT_TRUE(math::approxEqual(soldier("S2").transform().position(), frozenAt));
    // Allows for the little that the runner may still move in the frame of the freeze.
    EXPECT_LT(glm::length(frozenAt - runnerAt), 0.5f);
}

// The other half of the freeze: when the camera no longer reports a flight, agent and animator
// come back on, and the runner resumes with its old speed and destination without a new order.
TEST_F(SoldierMovementTest, OnceTheFlightIsOverTheSoldiersItDidNotTakeGoOn)
{
    SoldierScene scene;
    scene.soldiers = {SoldierSetup{"S1", {0, 0, 5}, R"("CurrentBehave": "AIMING_PLAYER")"},
                      SoldierSetup{"S2", {5, 0, 5}, R"("CurrentBehave": "RUNING", )" + points("AlertPoints", {"A0"})}};
    scene.extraObjects = point("A0", {5, 0, 20}) + R"(, {"name": "BulletCamera", "components": [{"type": "StubBulletCamera"}]})";
    load(scene);
    gc().startMissionOnClick();
    pastSetUp();
    w().stepSeconds(0.5f);
    // Read before the freeze, to show that the speed comes back unchanged.
    const float runSpeed = soldier("S2").navAgent->speed;
    auto& camera = *static_cast<StubBulletCamera*>(BulletCamera::instance());
    camera.started = true;
    w().stepSeconds(1.0f);
    const Vec3 frozenAt = soldier("S2").transform().position();

    camera.started = false;
    w().step();
    for (const char* name : {"S1", "S2"}) {
        TerroristController& s = soldier(name);
        EXPECT_FALSE(s.isActionCamera) << name;
        EXPECT_TRUE(s.navAgent->enabled()) << name;
        EXPECT_TRUE(s.Anim->enabled()) << name;
    }
    EXPECT_FLOAT_EQ(soldier("S2").navAgent->speed, runSpeed);
    w().stepSeconds(1.0f);
    EXPECT_GT(glm::length(soldier("S2").transform().position() - frozenAt), 1.0f) << "the runner is on its way again";
    EXPECT_TRUE(math::approxEqual(soldier("S2").navAgent->destination(), {5, 0, 20}));
}

// Collects the distinct poses over 40 frames. Three of the four are enough, since a random pick
// may miss one, and the check that each value is in the list catches a pose from anywhere else.
TEST_F(SoldierMovementTest, RandomStandingPicksANewIdlePoseEveryFrameWhileAimingRandomly)
{
    SoldierScene scene;
    scene.soldiers[0].fields = R"("CurrentBehave": "AIMING_RANDOM", "randomStanding": true, "StandingAnim": [0.1, 0.2, 0.3, 0.4])";
    load(scene);
    std::set<float> poses;
    for (int i = 0; i < 40; ++i) {
        w().step();
        poses.insert(soldier().Anim->GetFloat(soldier_anim::StandingPose));
    }
    EXPECT_GE(poses.size(), 3u);
    for (const float p : poses) EXPECT_TRUE(p == 0.1f || p == 0.2f || p == 0.3f || p == 0.4f) << p;
}

// Index 7 is far outside a list of two. The 2 s cover many frames, so a count of 1 shows that the
// message is not repeated, and the pose stays at 0 because nothing was applied.
TEST_F(SoldierMovementTest, IdlePoseIndexOutsideTheListIsLoggedOnceAndSkipped)
{
    SoldierScene scene;
    scene.soldiers[0].fields = R"("CurrentBehave": "AIMING_RANDOM", "StandingAnim": [0.1, 0.2], "indexOfStandingAnim": 7)";
    load(scene);
    w().stepSeconds(2.0f);
    EXPECT_EQ(w().log().count("idle pose 7 is outside StandingAnim"), 1);
    EXPECT_EQ(soldier().Anim->GetFloat(soldier_anim::StandingPose), 0.0f);
}

}  // namespace

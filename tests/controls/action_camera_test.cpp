// The bullet camera in a small scene: the shot at the last enemy is carried
// by a slow-motion bullet through the step table to where the shot's ray
// hit, whatever the view does; the bullet takes the target with the part and
// gun of that shot, normal time comes back (even after a step written with no
// time scale), a flight that runs too long or outlives the mission gives the
// game back, and a level with no bullet kind still gets its kill.
#include "controls/action_camera.h"
#include "controls/bullet_travel.h"

#include "mission/damage_args.h"
#include "mission/damage_receiver.h"
#include "mission/level_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/component_registration.h"
#include "platform/render/camera.h"
#include "test_world.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Stands in for the soldier: it keeps every hit it is dealt, its own
// damage entry's and the bullet camera's apart.
class VictimDouble : public Component, public DamageReceiver {
public:
    // Two lists because the two ways of dying must not be mixed: a level with a trap must fill
    // only trapped, one with no bullet kind only hits.
    std::vector<DamageArgs> hits, trapped;
    void damageHit(const DamageArgs& args) override { hits.push_back(args); }
    void bulletCameraHit(const DamageArgs& args) override { trapped.push_back(args); }
};

}  // namespace

LONGSHOT_COMPONENT(VictimDouble) {}

namespace {

// Steps 2 and 3 begin past 10 and 20 units (of 50); step 3 has no time scale
// written; the fourth entry would be absurdly fast if it were ever used.
const char* kTable = R"([
    {"Stepdistance": 20, "SteptimeScale": 0.1, "StepCamDistance": [0, 0.2, -1], "StepBulletScale": [0.2, 0.2, 0.2], "FieldOfView": 50, "BulletSpeed": 20},
    {"Stepdistance": 40, "SteptimeScale": 0.5, "StepCamDistance": [0.5, 0.2, -1], "StepBulletScale": [0.3, 0.3, 0.3], "FieldOfView": 45, "BulletSpeed": 20},
    {"Stepdistance": 100, "SteptimeScale": 0, "StepCamDistance": [1, 0.2, -1], "StepBulletScale": [0.4, 0.4, 0.4], "FieldOfView": 40, "BulletSpeed": 20},
    {"Stepdistance": 100, "SteptimeScale": 0.9, "BulletSpeed": 900}])";

class ActionCameraTest : public ::testing::Test {
protected:
    TestWorld w;

    // levelKind is pasted right behind the component's type, so it must be empty or begin with a
    // comma; table must be a whole JSON array. The enemy's parts sit at world heights 1.6 and 2.3
    // at z 24, which the positions expected in the tests rest on. Both bullet kinds use the same
    // prefab, as only the level's flag matters here.
    void load(const std::string& levelKind, const std::string& table = kTable)
    {
        const std::string json = R"({"objects": [
          {"name": "Level", "components": [{"type": "LevelController")" + levelKind + R"(}]},
          {"id": "main", "name": "Main Camera", "position": [0, 1.6, 0], "components": [{"type": "Camera"}]},
          {"name": "ActionCamera", "components": [{"type": "ActionCamera", "bubbleBullet": "bullet_bubble",
             "netBullet": "bullet_bubble", "MainCamera": {"ref": "main"}, "Camera": {"ref": "cam"},
             "ActionGun": {"ref": "agun"}, "mainGun": {"ref": "mgun"}, "CanvasObj": {"ref": "hud"},
             "ShotDistance": 50, "impactViewSeconds": 2, "maxFlightSeconds": 12, "actioncamsettings": )" + table + R"(}],
           "children": [{"id": "cam", "name": "Bullet Camera", "active": false, "components": [{"type": "Camera"}]}]},
          {"id": "agun", "name": "ActionGun", "active": false},
          {"id": "mgun", "name": "MainGun"},
          {"id": "hud", "name": "HUD"},
          {"name": "Enemy", "position": [0, 0, 24], "components": [{"type": "VictimDouble"}], "children": [
            {"name": "Torso", "tag": "Body", "layer": "Enemy", "position": [0, 1.6, 0],
             "components": [{"type": "BoxCollider", "size": [0.6, 0.8, 0.4]}, {"type": "BodyPartDamageManager"}]},
            {"name": "Skull", "tag": "Head", "layer": "Enemy", "position": [0, 2.3, 0],
             "components": [{"type": "SphereCollider", "radius": 0.15}, {"type": "BodyPartDamageManager"}]}]}]})";
        ASSERT_TRUE(w.loadSceneJson(json));
        w.step();
        ASSERT_EQ(BulletCamera::instance(), camera());
    }
    ActionCamera* camera() { return GameObject::find("ActionCamera")->getComponent<ActionCamera>(); }
    // Active objects by name (inactive ones through the camera's fields).
    GameObject* object(const char* name) { return GameObject::find(name); }
    VictimDouble& victim() { return *object("Enemy")->getComponent<VictimDouble>(); }
    bool arrived() { return camera()->bulletTravel && camera()->bulletTravel->isLastPartActive; }
    // The rifle's shot, its ray on the centre of this part.
    CarriedShot shotAt(const char* part)
    {
        // The torso gives the point (0, 1.6, 24); from the muzzle at z 0.45 that is a flight of
        // about 23.5 units, enough to pass both step limits at 10 and 20.
        CarriedShot shot;
        shot.part = object(part);
        shot.point = shot.part->transform().position();
        shot.muzzle = {0.2f, 1.4f, 0.45f};
        shot.gunNumber = kRifle;
        return shot;
    }
    static constexpr int kRifle = 2;
};

TEST_F(ActionCameraTest, TheBulletFliesThroughTheStepsByDistanceAndTakesTheTargetWithTheShotsPartAndGun)
{
    load(R"(, "isBubbleShooting": true)");
    camera()->startForShot(shotAt("Torso"));
    EXPECT_TRUE(camera()->isStarted());
    EXPECT_TRUE(victim().hits.empty() && victim().trapped.empty()) << "the shot itself deals nothing";

    std::set<float> scales;
    int maxStep = 0;
    bool stepRuleHeld = true, gunsRight = true;
    const bool done = w.stepUntil([&] {
        // Arrival is tested first, so the frame where normal time and the guns may already be back
        // is not judged by the flight's rules.
        if (arrived()) return true;
        const ActionCamera& c = *camera();
        if (!c.bulletTravel) return false;
        scales.insert(Time::timeScale());
        maxStep = std::max(maxStep, c.CurrentStep);
        if (c.CurrentStep == 1 && c.Traveldistance > 10.0f) stepRuleHeld = false;
        // Step 2 is allowed a unit past 20 because the distance moves in whole frames: at 20 units
        // a second and 60 frames a second, at most a third of a unit each.
        if (c.CurrentStep == 2 && (c.Traveldistance <= 10.0f || c.Traveldistance > 20.0f + 1.0f)) stepRuleHeld = false;
        const bool actionGunShown = camera()->ActionGun.get()->activeSelf();
        // Exactly one of the two guns may show at any time; the flag is only ever cleared, so one
        // bad frame is enough to fail.
        if (actionGunShown != (c.CurrentStep <= 2) || camera()->mainGun.get()->activeSelf() == actionGunShown) gunsRight = false;
        return false;
    });
    ASSERT_TRUE(done) << "a step written with no time scale still lets the bullet arrive";
    EXPECT_EQ(maxStep, 3) << "four entries give three steps";
    EXPECT_TRUE(stepRuleHeld) << "each step ends past its share of the shot distance";
    EXPECT_TRUE(gunsRight) << "the action gun shows for steps 1 and 2 only";
    EXPECT_TRUE(scales.count(0.1f) && scales.count(0.5f));
    // 0.9 stands in the fourth entry alone, so seeing it would mean the table was read one entry
    // too far; a scale of 0 would have frozen the flight at step 3.
    EXPECT_FALSE(scales.count(0.9f));
    EXPECT_FALSE(scales.count(0.0f));

    EXPECT_TRUE(victim().hits.empty()) << "no death of its own";
    ASSERT_EQ(victim().trapped.size(), 1u) << "the bullet takes the target";
    EXPECT_FALSE(victim().trapped[0].isHead);
    EXPECT_EQ(victim().trapped[0].gunNumber, kRifle) << "the kill is the gun's that fired";
    EXPECT_FALSE(victim().trapped[0].isGrenade);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "normal time once the kill is made";
    EXPECT_TRUE(object("HUD")->activeSelf());
    EXPECT_TRUE(camera()->Camera.get()->activeSelf());

    // The kill and normal time come in the arrival frame itself, but the flight's end and the trap
    // are checked one frame later.
    w.step();
    EXPECT_FALSE(camera()->isStarted());
    const GameObject* bubble = camera()->bubbleEnemy.get();
    ASSERT_TRUE(bubble) << "a bubble level traps the enemy";
    // The bubble belongs three units above the part hit, so at (0, 4.6, 24) for the torso.
    EXPECT_TRUE(math::approxEqual(bubble->transform().position(), object("Torso")->transform().position() + Vec3(0, 3, 0)));
    EXPECT_NEAR(camera()->Camera.get()->getComponent<Camera>()->fieldOfView, 40.0f, 1e-4f) << "after impact the view jumps to 40";
    EXPECT_FALSE(object("Main Camera")->getComponent<Camera>()->enabled());

    // Just past impactViewSeconds of 2, so the view must have gone back; trapped is counted again
    // to show the hit is not repeated.
    w.stepSeconds(2.1f);
    EXPECT_FALSE(camera()->Camera.get()->activeSelf()) << "the gameplay camera takes the view back";
    EXPECT_TRUE(object("Main Camera")->getComponent<Camera>()->enabled());
    EXPECT_EQ(victim().trapped.size(), 1u);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(ActionCameraTest, AHeadShotLeavesTheTargetAndTheBulletStillFliesToTheHead)
{
    load(R"(, "isNetShooting": true)");
    camera()->startForShot(shotAt("Skull"));
    // A head shot has no targetObject, so the arrival and the kill below cannot rest on that
    // field.
    EXPECT_EQ(camera()->targetObject.get(), nullptr);
    ASSERT_TRUE(w.stepUntil([&] { return arrived(); }));
    ASSERT_EQ(victim().trapped.size(), 1u);
    EXPECT_TRUE(victim().trapped[0].isHead);
    w.step();
    ASSERT_TRUE(camera()->bubbleEnemy);
    // The skull is at (0, 2.3, 24), so the net's trap belongs at (0, 1.3, 24).
    EXPECT_TRUE(math::approxEqual(camera()->bubbleEnemy->transform().position(),
                                  object("Skull")->transform().position() - Vec3(0, 1, 0)))
        << "a net level puts the trapped enemy a unit lower";
}

// How far the view turned, about the vertical, in the frame after the shot:
// a finger still dragging, auto-aim firing mid-pan, or a shot whose spread
// put it off the line of the view in the first place.
class ViewAfterTheShot : public ActionCameraTest, public ::testing::WithParamInterface<float> {};

TEST_P(ViewAfterTheShot, TheBulletArrivesWhereTheRayHitHoweverTheViewMoved)
{
    load(R"(, "isBubbleShooting": true)");
    Transform& eye = object("Main Camera")->transform();
    CarriedShot shot = shotAt("Torso");
    // World point (0.2, 1.7, 23.8): the box is 0.6 wide and 0.4 deep, so x stays inside the half
    // width of 0.3 and z is exactly the front face.
    shot.point += Vec3(0.2f, 0.1f, -0.2f);  // on the torso's face, right of its centre
    eye.lookAt(shot.point);
    camera()->startForShot(shot);
    // Turned after the shot was handed over and before the first step, so a bullet that took its
    // line from the eye in that step would go astray. A quarter of a degree shifts the aim by 0.1
    // at this range, from x 0.2 to just beyond the torso's edge at 0.3; 40 degrees leaves the
    // enemy altogether.
    eye.setRotation(eye.rotation() * math::fromEuler({0.0f, GetParam(), 0.0f}));
    w.step();
    ASSERT_TRUE(camera()->bullet);
    EXPECT_LT(glm::distance(camera()->bullet->transform().position(), shot.muzzle), 1.0f) << "the bullet leaves the muzzle";
    ASSERT_TRUE(w.stepUntil([&] { return arrived(); }, 60 * 12));
    // Ending within a millimetre of the carried point shows that the turn had no share in it; a
    // hit anywhere on the torso would not prove that.
    EXPECT_LT(glm::distance(camera()->bulletTravel->transform().position(), shot.point), 1e-3f);
    EXPECT_EQ(victim().trapped.size(), 1u);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Turns, ViewAfterTheShot, ::testing::Values(0.0f, 0.25f, 3.0f, -40.0f));

TEST_F(ActionCameraTest, APauseDuringTheFlightHoldsTheBulletAndResumingBringsTheSlowMotionBack)
{
    load(R"(, "isBubbleShooting": true)");
    camera()->startForShot(shotAt("Torso"));
    // Five frames cover at most 1.7 units at speed 20, so the flight is still in step 1 and its
    // scale of 0.1 is what the resume must bring back.
    w.step(5);
    ASSERT_TRUE(camera()->bullet);
    Time::setTimeScale(0.0f);
    w.step();
    const float z = camera()->bullet->transform().position().z;
    w.step(30);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(camera()->bullet->transform().position().z, z);
    // A resume sets plain 1; the camera has to notice it and put the step's own scale back in the
    // next frame.
    Time::setTimeScale(1.0f);
    w.step();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f) << "the first step's slow motion again";
    EXPECT_TRUE(w.stepUntil([&] { return arrived(); }));
}

TEST_F(ActionCameraTest, ALevelWithNoBulletKindGetsItsKillAtOnceAtNormalSpeed)
{
    // No flag at all, so no bullet can be chosen and the kill goes through damageHit() instead of
    // bulletCameraHit().
    load("");
    camera()->startForShot(shotAt("Torso"));
    w.step(3);
    EXPECT_FALSE(camera()->bullet);
    EXPECT_FALSE(camera()->isStarted());
    ASSERT_EQ(victim().hits.size(), 1u) << "nothing to trap it: the soldier's own death";
    EXPECT_FALSE(victim().hits[0].isHead);
    EXPECT_EQ(victim().hits[0].gunNumber, kRifle);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(ActionCameraTest, AnEmptyStepTableFliesTheBulletAtNormalSpeed)
{
    load(R"(, "isBubbleShooting": true)", "[]");
    camera()->startForShot(shotAt("Torso"));
    // The check sits in the predicate, so the scale is looked at while the bullet flies and not
    // just when it is there; 600 frames are 10 seconds.
    ASSERT_TRUE(w.stepUntil([&] {
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
        return arrived();
    }, 600));
    EXPECT_EQ(victim().trapped.size(), 1u);
}

// ---- However the flight ends, the game comes back -----------------------------------

// A bullet that never moves: every step is written with no speed.
const char* kStalledTable = R"([
    {"Stepdistance": 100, "SteptimeScale": 0.2, "BulletSpeed": 0},
    {"Stepdistance": 100, "SteptimeScale": 0.2, "BulletSpeed": 0}])";

TEST_F(ActionCameraTest, AFlightPastItsTimeLimitDeliversTheKillThenAndNotBefore)
{
    load(R"(, "isBubbleShooting": true, "isLastBullet": true)", kStalledTable);
    camera()->startForShot(shotAt("Torso"));
    // The limit runs in unslowed seconds: 360 frames are 6 s here, while at scale 0.2 the game's
    // clock has moved only about 1.2 s.
    w.step(60 * 6);
    EXPECT_TRUE(camera()->isStarted()) << "6 of its 12 s";
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    // A pause does not use the flight's time up.
    Time::setTimeScale(0.0f);
    // Twenty paused seconds would overrun the 12 by themselves if they counted; with them left
    // out, the next 5 s bring the flight to 11.
    w.step(60 * 20);
    EXPECT_TRUE(camera()->isStarted());
    EXPECT_TRUE(victim().trapped.empty());
    Time::setTimeScale(1.0f);
    w.step(60 * 5);
    EXPECT_TRUE(camera()->isStarted()) << "11 of its 12 s";
    // 62 frames take the flight just past 12 s; the two spare ones keep the check off the exact
    // edge.
    w.step(60 * 1 + 2);
    EXPECT_FALSE(camera()->isStarted());
    ASSERT_EQ(victim().trapped.size(), 1u) << "the kill is delivered, by the bullet";
    EXPECT_EQ(victim().trapped[0].gunNumber, kRifle);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(object("HUD")->activeSelf());
    EXPECT_FALSE(GameObject::find("Level")->getComponent<LevelController>()->isLastBullet) << "the soldiers act again";
    EXPECT_TRUE(camera()->bubbleEnemy) << "the trapped enemy shows as after any arrival";
}

TEST_F(ActionCameraTest, AStartWithNoShotThatMissesEndsAtTheLimitWithNoKill)
{
    load(R"(, "isBubbleShooting": true, "isLastBullet": true)");
    // The line climbs from 1.6 to 40 over 10 units, so it passes far above the enemy at z 24 and
    // meets nothing.
    object("Main Camera")->transform().lookAt({0, 40, 10});  // the sky
    camera()->ActionCamCalling();
    w.step(3);
    ASSERT_TRUE(camera()->bullet) << "it flies along the eye's aim";
    ASSERT_TRUE(w.stepUntil([&] { return !camera()->isStarted(); }, 60 * 13));
    EXPECT_TRUE(victim().hits.empty() && victim().trapped.empty());
    EXPECT_FALSE(camera()->bullet) << "the lost bullet is taken away";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(object("HUD")->activeSelf());
    EXPECT_TRUE(object("Main Camera")->getComponent<Camera>()->enabled());
    EXPECT_FALSE(GameObject::find("Level")->getComponent<LevelController>()->isLastBullet);
}

TEST_F(ActionCameraTest, ASceneTriggersStartAfterAFlightCarriesNoShotOfItsOwn)
{
    load(R"(, "isBubbleShooting": true)");
    camera()->startForShot(shotAt("Torso"));
    ASSERT_TRUE(w.stepUntil([&] { return arrived(); }));
    // Waits out the 2 s view of the impact, so the second start meets a camera that has finished
    // with the first.
    w.stepSeconds(2.5f);
    object("Main Camera")->transform().lookAt({0, 40, 10});  // the sky
    camera()->ActionCamCalling();
    w.step(3);
    ASSERT_TRUE(camera()->bullet);
    EXPECT_FALSE(camera()->bulletTravel->hasAim()) << "it flies along the eye's aim, not to the last shot's point";
    ASSERT_TRUE(w.stepUntil([&] { return !camera()->isStarted(); }, 60 * 13));
    EXPECT_EQ(victim().trapped.size(), 1u) << "the earlier kill only";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

struct EndCase {
    int framesIn;      // into the flight when the mission ends (0: before the bullet is made)
    float timeScale;   // what the game's time scale is then (0: stopped by someone else)
};

class MissionEndDuringTheFlight : public ActionCameraTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(MissionEndDuringTheFlight, GivesTheHudAndTheViewBackWithNoKill)
{
    const EndCase c = GetParam();
    load(R"(, "isBubbleShooting": true, "isLastBullet": true)");
    camera()->startForShot(shotAt("Torso"));
    w.step(c.framesIn);
    // A case with scale 1 sets the current scale to itself, so the flight's slow motion is left
    // for missionEnded() to undo; a case with 0 stops the game first, and that stop must survive.
    Time::setTimeScale(c.timeScale > 0.0f ? Time::timeScale() : 0.0f);
    camera()->missionEnded();
    EXPECT_FALSE(camera()->isStarted());
    EXPECT_TRUE(object("HUD")->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), c.timeScale) << "normal time, unless the game was stopped";
    EXPECT_TRUE(object("Main Camera")->getComponent<Camera>()->enabled());
    EXPECT_FALSE(camera()->Camera.get()->activeSelf());
    EXPECT_TRUE(object("MainGun")->activeSelf());
    // Time runs again for 3 s so that a bullet or a delayed kill left behind would get its chance
    // to show.
    Time::setTimeScale(1.0f);
    w.step(60 * 3);
    EXPECT_FALSE(camera()->bullet);
    EXPECT_TRUE(victim().hits.empty() && victim().trapped.empty()) << "no kill after the mission ended";
    EXPECT_FALSE(camera()->isStarted());
}

// The moments are before any step, one frame in, well under way, and the same under a stopped
// game. At 40 frames the bullet has gone 13.3 units at most, short of the torso some 23.5 away.
INSTANTIATE_TEST_SUITE_P(Moments, MissionEndDuringTheFlight,
                         ::testing::Values(EndCase{0, 1.0f}, EndCase{1, 1.0f}, EndCase{40, 1.0f}, EndCase{40, 0.0f}));

}  // namespace

// The bullet camera in a small scene: the shot at the last enemy is carried
// by a slow-motion bullet through the step table, the bullet delivers the
// kill with the part it hit, normal time comes back (even after a step
// written with no time scale), and a level with no bullet kind still gets
// its kill.
#include "controls/action_camera.h"
#include "controls/bullet_travel.h"

#include "mission/damage_args.h"
#include "mission/damage_receiver.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/component_registration.h"
#include "platform/render/camera.h"
#include "test_world.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Stands in for the soldier: it keeps every hit it is dealt.
class VictimDouble : public Component, public DamageReceiver {
public:
    std::vector<DamageArgs> hits;
    void damageHit(const DamageArgs& args) override { hits.push_back(args); }
};

}  // namespace

// The scene text names this type in its components list, so it has to be registered before a scene
// loads; the body is empty because the double reads no fields from the scene.
LONGSHOT_COMPONENT(VictimDouble) {}

namespace {

// Steps 2 and 3 begin past 10 and 20 units (of 50); step 3 has no time scale
// written; the fourth entry would be absurdly fast if it were ever used.
const char* kTable = R"([
    {"Stepdistance": 20, "SteptimeScale": 0.1, "StepCamDistance": [0, 0.2, -1], "StepBulletScale": [0.2, 0.2, 0.2], "FieldOfView": 50, "BulletSpeed": 20},
    {"Stepdistance": 40, "SteptimeScale": 0.5, "StepCamDistance": [0.5, 0.2, -1], "StepBulletScale": [0.3, 0.3, 0.3], "FieldOfView": 45, "BulletSpeed": 20},
    {"Stepdistance": 100, "SteptimeScale": 0, "StepCamDistance": [1, 0.2, -1], "StepBulletScale": [0.4, 0.4, 0.4], "FieldOfView": 40, "BulletSpeed": 20},
    {"Stepdistance": 100, "SteptimeScale": 0.9, "BulletSpeed": 900}])";

// The geometry carries the tests: the main camera stands at height 1.6 at the origin, the torso is
// level with it 24 units ahead and the skull sits 0.7 higher. 24 units is past the 20 at which
// step 3 begins, so one flight can pass through all three steps.
class ActionCameraTest : public ::testing::Test {
protected:
    TestWorld w;

    // Both arguments are pasted into the JSON as they are. levelKind follows the component's type,
    // so it must be empty or begin with a comma; table must be a complete JSON array. A failed
    // ASSERT here leaves only this helper, not the test that called it.
    void load(const std::string& levelKind, const std::string& table = kTable)
    {
        // The "ref" values point at the "id" of other objects, so the ids must stay in step with
        // them. The bullet camera and the action gun start inactive, which lets the tests see them
        // being switched on.
        const std::string json = R"({"objects": [
          {"name": "Level", "components": [{"type": "LevelController")" + levelKind + R"(}]},
          {"id": "main", "name": "Main Camera", "position": [0, 1.6, 0], "components": [{"type": "Camera"}]},
          {"name": "ActionCamera", "components": [{"type": "ActionCamera", "bubbleBullet": "bullet_bubble",
             "netBullet": "bullet_bubble", "MainCamera": {"ref": "main"}, "Camera": {"ref": "cam"},
             "ActionGun": {"ref": "agun"}, "mainGun": {"ref": "mgun"}, "CanvasObj": {"ref": "hud"},
             "ShotDistance": 50, "impactViewSeconds": 2, "actioncamsettings": )" + table + R"(}],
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
    // bulletTravel is empty while no bullet is flying, so it is checked before it is read. The
    // flight loops use this as their stop condition.
    bool arrived() { return camera()->bulletTravel && camera()->bulletTravel->isLastPartActive; }
};

TEST_F(ActionCameraTest, TheBulletFliesThroughTheStepsByDistanceAndKillsWithThePartItHit)
{
    load(R"(, "isBubbleShooting": true)");
    camera()->startForShot(object("Torso"));
    EXPECT_TRUE(camera()->isStarted());
    EXPECT_TRUE(victim().hits.empty()) << "the shot itself deals nothing";

    // The flight is sampled frame by frame into these variables and judged once afterwards, so a
    // broken rule gives one failure instead of one for every frame.
    std::set<float> scales;
    int maxStep = 0;
    bool stepRuleHeld = true, gunsRight = true;
    const bool done = w.stepUntil([&] {
        // Arrival is tested before anything is sampled, because the frame of the kill already has
        // normal time back and would not follow the step rules.
        if (arrived()) return true;
        const ActionCamera& c = *camera();
        // Frames without a bullet have no flight to sample.
        if (!c.bulletTravel) return false;
        scales.insert(Time::timeScale());
        maxStep = std::max(maxStep, c.CurrentStep);
        // Stepdistance acts as a percentage of ShotDistance: 20 of 50 units is 10 for step 1, and
        // 40 of 50 is 20 for step 2.
        if (c.CurrentStep == 1 && c.Traveldistance > 10.0f) stepRuleHeld = false;
        // The extra unit leaves room for the frame in which the bullet passes 20 before the step
        // number follows.
        if (c.CurrentStep == 2 && (c.Traveldistance <= 10.0f || c.Traveldistance > 20.0f + 1.0f)) stepRuleHeld = false;
        const bool actionGunShown = camera()->ActionGun.get()->activeSelf();
        // Exactly one of the two guns must be visible. The second comparison catches frames in
        // which both are shown or both are hidden.
        if (actionGunShown != (c.CurrentStep <= 2) || camera()->mainGun.get()->activeSelf() == actionGunShown) gunsRight = false;
        return false;
    });
    ASSERT_TRUE(done) << "a step written with no time scale still lets the bullet arrive";
    EXPECT_EQ(maxStep, 3) << "four entries give three steps";
    EXPECT_TRUE(stepRuleHeld) << "each step ends past its share of the shot distance";
    EXPECT_TRUE(gunsRight) << "the action gun shows for steps 1 and 2 only";
    EXPECT_TRUE(scales.count(0.1f) && scales.count(0.5f));
    // 0.9 is written only in the fourth entry, so seeing it would mean that entry had been used as
    // a step.
    EXPECT_FALSE(scales.count(0.9f));
    // Step 3 is written with a scale of 0. Passed on as it stands, it would stop game time and the
    // bullet would hang in the air.
    EXPECT_FALSE(scales.count(0.0f));

    ASSERT_EQ(victim().hits.size(), 1u);
    EXPECT_FALSE(victim().hits[0].isHead);
    EXPECT_GT(victim().hits[0].damage, 1000.0f) << "the bullet kills";
    EXPECT_EQ(victim().hits[0].gunNumber, 0) << "not a special-gun kill";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "normal time once the kill is made";
    EXPECT_TRUE(object("HUD")->activeSelf());
    EXPECT_TRUE(camera()->Camera.get()->activeSelf());

    // The kill is checked in the frame of arrival; the end of the shot and the trapped enemy are
    // checked one frame later.
    w.step();
    EXPECT_FALSE(camera()->isStarted());
    const GameObject* bubble = camera()->bubbleEnemy.get();
    ASSERT_TRUE(bubble) << "a bubble level traps the enemy";
    // The torso is at (0, 1.6, 24), so the bubble is expected at (0, 4.6, 24).
    EXPECT_TRUE(math::approxEqual(bubble->transform().position(), object("Torso")->transform().position() + Vec3(0, 3, 0)));
    EXPECT_NEAR(camera()->Camera.get()->getComponent<Camera>()->fieldOfView, 40.0f, 1e-4f) << "after impact the view jumps to 40";
    EXPECT_FALSE(object("Main Camera")->getComponent<Camera>()->enabled());

    // Just over the scene's impactViewSeconds of 2, so the view after the impact has run out.
    w.stepSeconds(2.1f);
    EXPECT_FALSE(camera()->Camera.get()->activeSelf()) << "the gameplay camera takes the view back";
    EXPECT_TRUE(object("Main Camera")->getComponent<Camera>()->enabled());
    // Handing the view back must not deal the kill a second time.
    EXPECT_EQ(victim().hits.size(), 1u);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(ActionCameraTest, AHeadShotLeavesTheTargetAndTheBulletFindsTheHeadAlongTheAim)
{
    load(R"(, "isNetShooting": true)");
    // The aim has to be set before the shot starts, since with no target given it is the only
    // thing that leads to the head: 0.7 up over 24 units, a tilt of about 1.7 degrees.
    object("Main Camera")->transform().lookAt(object("Skull")->transform().position());
    camera()->startForShot(nullptr);
    EXPECT_EQ(camera()->targetObject.get(), nullptr);
    ASSERT_TRUE(w.stepUntil([&] { return arrived(); }));
    ASSERT_EQ(victim().hits.size(), 1u);
    EXPECT_TRUE(victim().hits[0].isHead);
    w.step();
    ASSERT_TRUE(camera()->bubbleEnemy);
    // The skull is at (0, 2.3, 24), so the expected place is (0, 1.3, 24).
    EXPECT_TRUE(math::approxEqual(camera()->bubbleEnemy->transform().position(),
                                  object("Skull")->transform().position() - Vec3(0, 1, 0)))
        << "a net level puts the trapped enemy a unit lower";
}

TEST_F(ActionCameraTest, APauseDuringTheFlightHoldsTheBulletAndResumingBringsTheSlowMotionBack)
{
    load(R"(, "isBubbleShooting": true)");
    camera()->startForShot(object("Torso"));
    // A few frames bring the bullet out, so the pause falls in the middle of the flight.
    w.step(5);
    ASSERT_TRUE(camera()->bullet);
    Time::setTimeScale(0.0f);
    // The position is read one frame into the pause, so that the 30 frames after it can be
    // compared with it exactly.
    w.step();
    const float z = camera()->bullet->transform().position().z;
    w.step(30);
    // The camera sets the time scale during a flight, so it must notice the pause and not write
    // its step's 0.1 over the 0.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(camera()->bullet->transform().position().z, z);
    // Resuming writes plain 1; the camera has to put its own step's scale back in the next frame.
    Time::setTimeScale(1.0f);
    w.step();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f) << "the first step's slow motion again";
    EXPECT_TRUE(w.stepUntil([&] { return arrived(); }));
}

TEST_F(ActionCameraTest, ALevelWithNoBulletKindGetsItsKillAtOnceAtNormalSpeed)
{
    // With nothing pasted in, the level sets neither isBubbleShooting nor isNetShooting.
    load("");
    camera()->startForShot(object("Torso"));
    w.step(3);
    EXPECT_FALSE(camera()->bullet);
    EXPECT_FALSE(camera()->isStarted());
    ASSERT_EQ(victim().hits.size(), 1u);
    EXPECT_FALSE(victim().hits[0].isHead);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(ActionCameraTest, AnEmptyStepTableFliesTheBulletAtNormalSpeed)
{
    load(R"(, "isBubbleShooting": true)", "[]");
    camera()->startForShot(object("Torso"));
    // The scale is checked inside the condition, so it is tested on each polled frame and not just
    // at the end. The limit of 600 is given in frames.
    ASSERT_TRUE(w.stepUntil([&] {
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
        return arrived();
    }, 600));
    EXPECT_EQ(victim().hits.size(), 1u);
}

}  // namespace

// The eye camera's look: look axes turn the view by the sensitivity, pitch
// stops at its limits (recoil moves them), a paused game holds the view, and
// the scope slows the look through the kit's hook.
#include "controls/mouse_look_smooth.h"

#include "mission/progress_store.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/kit/input_control.h"
#include "platform/kit/kit_hooks.h"
#include "platform/kit/weapon.h"
#include "platform/kit/weapon_switcher.h"
#include "platform/render/camera.h"
#include "platform/store/player_prefs.h"
#include "test_world.h"

#include <gtest/gtest.h>

namespace {

class LookTest : public ::testing::Test {
protected:
    TestWorld w;

    // The extra fields are pasted in after canMouseLook, so the text must be empty or begin with a
    // comma.
    void load(const std::string& lookFields = "")
    {
        ASSERT_TRUE(w.loadSceneJson(R"({"objects": [{"name": "Player", "components": [{"type": "InputControl"}],
            "children": [{"name": "Eye", "components": [{"type": "Camera"},
                {"type": "MouseLookSmooth", "canMouseLook": true)" + lookFields + R"(}]}]}]})"));
        w.step();
    }
    MouseLookSmooth& look() { return *GameObject::find("Eye")->getComponent<MouseLookSmooth>(); }
    InputControl& input() { return *GameObject::find("Player")->getComponent<InputControl>(); }
    Transform& eye() { return GameObject::find("Eye")->transform(); }
    // Signed yaw and pitch of the eye (pitch up positive).
    float yaw() { return math::deltaAngle(0.0f, eye().eulerAngles().y); }
    // A positive Euler x tilts the view down, hence the minus. deltaAngle first folds the angle
    // into a signed one: an x of 348 becomes -12, which reads as a pitch of 12 up.
    float pitch() { return -math::deltaAngle(0.0f, eye().eulerAngles().x); }
    // The axes are cleared at the end, so frames stepped afterwards let the camera ease to its aim
    // without adding any turn.
    void turn(float x, float y, int frames)
    {
        input().lookX = x;
        input().lookY = y;
        w.step(frames);
        input().lookX = input().lookY = 0.0f;
    }
};

TEST_F(LookTest, ALookAxisTurnsTheViewBySensitivityAndTheCameraEasesThere)
{
    load(R"(, "sensitivity": 2)");
    turn(1.5f, 0.0f, 10);
    EXPECT_FLOAT_EQ(look().rotationX, 30.0f) << "1.5 a frame x 2 for 10 frames";
    EXPECT_LT(yaw(), 30.0f) << "the camera eases behind the aim";
    EXPECT_GT(yaw(), 0.0f);
    // With the axes at zero these frames add no turn; they only give the camera time to catch up
    // with the aim.
    w.step(60);
    EXPECT_NEAR(yaw(), 30.0f, 0.01f);
    EXPECT_NEAR(pitch(), 0.0f, 0.01f);
    EXPECT_NEAR(eye().eulerAngles().z, 0.0f, 0.01f) << "no roll";
    EXPECT_FLOAT_EQ(look().horizontalDelta, 0.0f) << "no turn in the last frame";
}

TEST_F(LookTest, PositivePitchLooksUp)
{
    load(R"(, "sensitivity": 4)");
    // Two frames at sensitivity 4 give 1 x 4 x 2 = 8 degrees of yaw and 1.5 x 4 x 2 = 12 of pitch.
    turn(1.0f, 1.5f, 2);
    w.step(90);
    EXPECT_NEAR(yaw(), 8.0f, 0.01f);
    EXPECT_NEAR(pitch(), 12.0f, 0.01f);
    EXPECT_GT(eye().forward().y, 0.0f);
    EXPECT_GT(eye().forward().x, 0.0f) << "positive yaw turns right";
}

TEST_F(LookTest, InvertingReversesPitchOnly)
{
    load(R"(, "sensitivity": 4, "invertVerticalLook": true)");
    turn(1.0f, 1.5f, 2);
    w.step(90);
    EXPECT_NEAR(yaw(), 8.0f, 0.01f);
    EXPECT_NEAR(pitch(), -12.0f, 0.01f);
    EXPECT_LT(eye().forward().y, 0.0f);
}

TEST_F(LookTest, PitchStopsAtItsLimitsAndRecoilShiftsThem)
{
    load();
    turn(0.0f, -5.0f, 5);  // would reach -100
    EXPECT_FLOAT_EQ(look().rotationY, -85.0f);
    EXPECT_FLOAT_EQ(look().inputY, -85.0f);

    // Recovery is switched off so that the recoil set next stays at exactly 5 while the limits are
    // checked.
    look().recoilRecovery = 0.0f;
    // Recoil is added to the aim to give the visible pitch, so the aim's limits move the other
    // way: -85 - 5 = -90 and 85 - 5 = 80. At the stops the visible pitch is -90 + 5 = -85 and 80 +
    // 5 = 85.
    look().recoilY = 5.0f;
    turn(0.0f, -5.0f, 2);
    EXPECT_FLOAT_EQ(look().rotationY, -90.0f) << "the limits become -90 and 80";
    EXPECT_FLOAT_EQ(look().inputY, -85.0f) << "the visible pitch stays within -85 to 85";
    turn(0.0f, 5.0f, 60);
    EXPECT_FLOAT_EQ(look().rotationY, 80.0f);
    EXPECT_FLOAT_EQ(look().inputY, 85.0f);
}

TEST_F(LookTest, AnOutsideTurnOfTheCameraBecomesTheAim)
{
    load(R"(, "sensitivity": 1)");
    // The rotation is set directly on the transform, past the look controller. The controller has
    // to take it over in the next frame, or it would pull the view back to its own old aim.
    eye().setRotation(math::fromEuler({-20.0f, 50.0f, 0.0f}));  // 20 up, 50 right
    w.step();
    EXPECT_NEAR(look().rotationX, 50.0f, 1e-3f);
    EXPECT_NEAR(look().rotationY, 20.0f, 1e-3f);
    turn(2.0f, 0.0f, 1);
    w.step(90);
    EXPECT_NEAR(yaw(), 52.0f, 0.01f) << "the look goes on from there";
    EXPECT_NEAR(pitch(), 20.0f, 0.01f);
}

TEST_F(LookTest, ClampAngleWrapsByThreeSixtyKeepingTheSignThenClamps)
{
    struct Case { float angle, min, max, expect; };
    // Whole turns are removed before the limits apply: 720.5 becomes 0.5, and -450 becomes -90,
    // which is then held at -85. 100 and 30 are within one turn and only meet the limits.
    for (const Case c : {Case{720.5f, -360, 360, 0.5f}, Case{-370, -360, 360, -10}, Case{100, -85, 85, 85},
                         Case{-450, -85, 85, -85}, Case{30, -85, 85, 30}})
        EXPECT_FLOAT_EQ(MouseLookSmooth::ClampAngle(c.angle, c.min, c.max), c.expect) << c.angle;
}

TEST_F(LookTest, APausedGameOrADisabledLookHoldsTheView)
{
    load();
    Time::setTimeScale(0.0f);
    turn(3.0f, 3.0f, 10);
    // Time has to run again before the second half; otherwise the pause, and not allowAim, would
    // be what holds the view.
    Time::setTimeScale(1.0f);
    EXPECT_FLOAT_EQ(look().rotationX, 0.0f);
    look().allowAim(false);
    turn(3.0f, 3.0f, 10);
    EXPECT_FLOAT_EQ(look().rotationX, 0.0f);
    EXPECT_NEAR(yaw(), 0.0f, 1e-4f);
}

TEST_F(LookTest, SlowMotionTurnsTheViewSlower)
{
    load(R"(, "sensitivity": 2)");
    Time::setTimeScale(0.25f);
    // 1 x sensitivity 2 x 8 frames would be 16 degrees at full speed; a time scale of 0.25 leaves
    // 4.
    turn(1.0f, 0.0f, 8);
    Time::setTimeScale(1.0f);
    EXPECT_FLOAT_EQ(look().rotationX, 4.0f);
}

TEST_F(LookTest, TheStoredSensitivityGivesHalfToThreeOnceTheSliderAsks)
{
    load(R"(, "sensitivity": 7)");
    PlayerPrefs::SetFloat(keys::Sensitivity, 1.0f);
    EXPECT_FLOAT_EQ(look().sensitivity, 7.0f) << "not read at start";
    struct Case { float stored, expect; };
    // The stored 0 to 1 is spread over 0.5 to 3, so 0.4 gives 0.5 + 0.4 x 2.5 = 1.5.
    for (const Case c : {Case{1.0f, 3.0f}, Case{0.0f, 0.5f}, Case{0.4f, 1.5f}}) {
        PlayerPrefs::SetFloat(keys::Sensitivity, c.stored);
        // Storing a value changes nothing by itself. The look rereads it when this operation, sent
        // by name, reaches the eye object, so the name must match the one the component answers
        // to.
        GameObject::find("Eye")->sendOperation("updateSensitivity");
        EXPECT_FLOAT_EQ(look().sensitivity, c.expect) << c.stored;
    }
}

TEST_F(LookTest, TheDragAreaModeTakesATenthOfThePointerDelta)
{
    load(R"(, "sensitivity": 1, "OnUI": true)");
    // The drag area's data replaces the look axes here: 20 x 0.1 gives 2 degrees of yaw and -10 x
    // 0.1 gives -1 of pitch.
    look().setMouseData({20.0f, -10.0f});
    w.step();
    EXPECT_FLOAT_EQ(look().rotationX, 2.0f);
    EXPECT_FLOAT_EQ(look().rotationY, -1.0f);
    look().setMouseData({0.0f, 0.0f});
    w.step(5);
    EXPECT_FLOAT_EQ(look().rotationX, 2.0f) << "a still finger stops the view";
}

// The real rig: the scope's zoom sensitivity slows the look while zoomed and
// the gun's kick reaches the view through the look controller.
class RigLookTest : public ::testing::Test {
protected:
    TestWorld w;
    void SetUp() override
    {
        ASSERT_TRUE(w.loadSceneJson(R"({"objects": [{"template": "player_rig", "name": "Player"}]})"));
        w.step();
    }
    GameObject& eyeObject() { return *GameObject::find("Main Camera"); }
    MouseLookSmooth& look() { return *eyeObject().getComponent<MouseLookSmooth>(); }
    InputControl& input() { return *GameObject::find("Player")->getComponent<InputControl>(); }
};

TEST_F(RigLookTest, TheScopeSlowsTheLookAndNarrowsTheViewUntilItIsLeft)
{
    WeaponSwitcher& switcher = *GameObject::find("Weapons")->getComponent<WeaponSwitcher>();
    switcher.selectWeapon(3);
    // The weapon switch gets a second to finish before the zoom is held.
    w.stepSeconds(1.0f);
    // sensitivity is the player's setting and sensitivityAmt the value in use. The scope scales
    // only the second, so leaving it can restore the full setting.
    const float base = look().sensitivity;
    input().zoomHold = true;
    w.stepSeconds(1.0f);
    EXPECT_FLOAT_EQ(look().sensitivityAmt, base * 0.25f) << "the sniper's zoom sensitivity";
    EXPECT_FLOAT_EQ(eyeObject().getComponent<Camera>()->fieldOfView, 12.0f);
    input().lookX = 1.0f;
    // The angle is compared over a single frame, so earlier turns do not matter: an axis of 1 must
    // add exactly the slowed sensitivity.
    const float before = look().rotationX;
    w.step();
    input().lookX = 0.0f;
    EXPECT_FLOAT_EQ(look().rotationX - before, base * 0.25f);

    input().zoomHold = false;
    w.stepSeconds(1.0f);
    EXPECT_FLOAT_EQ(look().sensitivityAmt, base);
    EXPECT_FLOAT_EQ(eyeObject().getComponent<Camera>()->fieldOfView, 60.0f);
}

TEST_F(RigLookTest, AShotsKickLiftsTheViewAndSettlesBack)
{
    // An ASSERT, because the hook is called on the next line and has to be set for that.
    ASSERT_TRUE(KitHooks::onRecoil) << "the look controller took the kit's recoil hook";
    // The kick goes straight through the hook, so no weapon has to be fired and the strength is
    // known.
    KitHooks::onRecoil(3.0f, 0.0f);
    w.step(6);
    EXPECT_GT(look().inputY, 0.0f);
    EXPECT_GT(eyeObject().transform().forward().y, 0.0f) << "the view climbs";
    // Two seconds without another kick let the recoil run down to zero and the camera ease back to
    // level.
    w.stepSeconds(2.0f);
    EXPECT_FLOAT_EQ(look().recoilY, 0.0f);
    EXPECT_NEAR(eyeObject().transform().forward().y, 0.0f, 1e-3f);
}

}  // namespace

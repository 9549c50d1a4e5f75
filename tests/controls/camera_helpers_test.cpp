// The smaller view components: the blast shake, the HUD's drag area for the
// look controller, and the stand-alone frame-averaged and two-sample looks.
#include "controls/mouse_look_smooth.h"
#include "controls/shake_camera.h"
#include "controls/smooth_mouse_look_pre.h"
#include "controls/smooth_mouse_look_script.h"
#include "controls/ui_aim.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/virtual_input.h"
#include "platform/ui/pointer_event.h"
#include "test_world.h"

#include <gtest/gtest.h>

namespace {

TEST(ShakeCamera, CallsDuringAShakeAddUpAndTheShakeDecaysBackToRest)
{
    TestWorld w;
    ASSERT_TRUE(w.loadSceneJson(R"({"objects": [{"name": "Cam", "components": [{"type": "ShakeCamera"}]}]})"));
    w.step();
    ShakeCamera& shake = *ShakeCamera::instance.get();
    shake.ShakeCameraMine(2.0f, 1.0f);
    // Two frames keep the first shake running, so the next call falls inside it.
    w.step(2);
    shake.ShakeCameraMine(2.0f, 1.0f);
    // Amounts and durations both add: 2 + 2 gives 4, and the second left of the first shake plus 1
    // gives about 2. The tolerances cover what two frames may have worn off.
    EXPECT_NEAR(shake.startAmount, 4.0f, 0.1f);
    EXPECT_NEAR(shake.startDuration, 2.0f, 0.05f);
    w.step();
    EXPECT_TRUE(shake.isRunning);
    EXPECT_GT(glm::angle(GameObject::find("Cam")->transform().localRotation()), 0.0f);
    // The duration decays by the frame time each frame: about 6.6 s from 2 at 60 frames a second.
    EXPECT_TRUE(w.stepUntil([&] { return !shake.isRunning; }, 60 * 8));
    // A plain countdown from 2 would be over after 2 seconds. Lasting past 5 shows that the
    // duration shrinks by a share of what is left.
    EXPECT_GT(Time::time(), 5.0f);
    // The rotation must end exactly at rest, or each shake would leave the camera slightly tilted.
    EXPECT_FLOAT_EQ(glm::angle(GameObject::find("Cam")->transform().localRotation()), 0.0f);
}

TEST(UIAim, TheViewTurnsOnlyWhileAFingerDragsAndStopsWithAStillFinger)
{
    TestWorld w;
    ASSERT_TRUE(w.loadSceneJson(R"({"objects": [
        {"name": "Player", "components": [{"type": "InputControl"}],
         "children": [{"name": "Eye", "components": [{"type": "MouseLookSmooth", "sensitivity": 1, "OnUI": true}]}]},
        {"name": "AimArea", "components": [{"type": "UI_Aim"}]}]})"));
    w.step();
    UI_Aim& area = *GameObject::find("AimArea")->getComponent<UI_Aim>();
    const MouseLookSmooth& look = *GameObject::find("Eye")->getComponent<MouseLookSmooth>();
    PointerEvent e;
    e.delta = {30.0f, 0.0f};
    // The begin event carries movement of its own, and it must count: 30 pixels x 0.1 x
    // sensitivity 1 is 3 degrees.
    area.onBeginDrag(e);
    w.step(2);  // the area passes the drag on in its frame, the look turns in the next
    EXPECT_TRUE(look.canMouseLook);
    EXPECT_FLOAT_EQ(look.rotationX, 3.0f) << "a tenth of the pixels";
    // No drag event is sent in these ten frames. If the last delta were applied again each frame,
    // the view would go on turning by 3 degrees a frame.
    w.step(10);
    EXPECT_FLOAT_EQ(look.rotationX, 3.0f) << "a finger that stopped sends nothing";
    e.delta = {0.0f, 20.0f};
    area.onDrag(e);
    w.step(2);
    EXPECT_FLOAT_EQ(look.rotationY, 2.0f);
    area.onEndDrag(PointerEvent{});
    w.step();
    EXPECT_FALSE(look.canMouseLook);
}

class StandAloneLookTest : public ::testing::Test {
protected:
    TestWorld w;
    // The virtual axes are static and outlive the test's world, so a value left set would turn the
    // view in later tests.
    ~StandAloneLookTest() override { VirtualInput::reset(); }
};

TEST_F(StandAloneLookTest, TheFrameAveragedLookShowsTheFirstFrameThenLagsNineFrames)
{
    ASSERT_TRUE(w.loadSceneJson(R"({"objects": [{"name": "Cam", "components": [
        {"type": "SmoothMouseLookScript", "axes": "MouseX", "sensitivityX": 1}]}]})"));
    const SmoothMouseLookScript& look = *GameObject::find("Cam")->getComponent<SmoothMouseLookScript>();
    // The axis stays at 2 until the fixture resets it, so each frame from here on adds 2 degrees.
    VirtualInput::setAxis("Mouse X", 2.0f);
    w.step();
    // After one frame the history holds a single value, and its average is that value.
    EXPECT_FLOAT_EQ(look.rotAverageX, 2.0f);
    // 1 + 18 frames make 19, so the angle is 19 x 2 = 38. The average of 2, 4, ... 38 is 20, which
    // is the angle of nine frames earlier.
    w.step(18);
    EXPECT_FLOAT_EQ(look.rotationX, 38.0f);
    EXPECT_FLOAT_EQ(look.rotAverageX, 38.0f - 9 * 2.0f);
    w.step(30);
    // 49 frames have run by now, yet the history stays at 19 entries: old angles are dropped as
    // new ones arrive.
    EXPECT_EQ(look.rotArrayX.size(), 19u);
    EXPECT_FLOAT_EQ(look.rotationY, 0.0f) << "yaw only";
}

TEST(SmoothMouseLookPre, WrapTurnsOnceIntoASingleTurnEitherWay)
{
    EXPECT_FLOAT_EQ(SmoothMouseLookPre::wrap(-370.0f), -10.0f);
    EXPECT_FLOAT_EQ(SmoothMouseLookPre::wrap(365.0f), 5.0f);
    // 200 is already within one turn, so it is kept and not turned into -160.
    EXPECT_FLOAT_EQ(SmoothMouseLookPre::wrap(200.0f), 200.0f);
}

}  // namespace

// The touch controls in the real Gameplay scene, driven by the same scripted
// input `--script` plays: drags on free screen space turn the view, HUD
// buttons throw and call in strikes, and the stock is spent in the store.
#include "touch_mission.h"

#include "controls/moble_input_controller.h"
#include "controls/mouse_look_smooth.h"
#include "mission/progress_store.h"
#include "platform/input/input_service.h"
#include "platform/input/widget_hooks.h"
#include "platform/kit/air_strike.h"
#include "platform/kit/explosive.h"
#include "platform/kit/weapon.h"
#include "platform/kit/weapon_switcher.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/store/player_prefs.h"

#include <gtest/gtest.h>

// ---- Drag to look ---------------------------------------------------------------

struct DragCase {
    float stored;        // "Sensitivity" in the store
    float touchFactor;   // the touch controls' clamp of it
};

class DragTurn : public ::testing::TestWithParam<DragCase> {};

// Checks the clamped factor first, then the turn it produces, so a failure tells a wrong factor
// from wrong look arithmetic.
TEST_P(DragTurn, ADragTurnsTheViewByTheStoredSensitivity)
{
    const DragCase c = GetParam();
    TouchMission m(1, {{"Sensitivity", c.stored}});
    m.startMission();
    EXPECT_FLOAT_EQ(m.touch().sensitivity, c.touchFactor);

    const float yaw0 = m.look().rotationX;
    const int frames = 10;
    const float dx = 0.01f;  // of the screen width, per frame
    m.play(dragScript(0.35f, 0.45f, dx, frames, "up"));
    // Runs a few frames past the drag's ten so that the release has been played before the yaw and
    // the look input are read.
    m.world().step(frames + 5);

    // Each pixel dragged turns 0.08 x the touch factor x the look controller's speed in degrees.
    const float pixels = dx * static_cast<float>(Screen::width()) * frames;
    // Ten frames of 0.01 cover a tenth of the screen. On a screen 1000 pixels wide that is 100
    // pixels, and with a factor of 0.5 the turn is 100 x 0.08 x 0.5 = 4 times sensitivityAmt.
    const float expected = pixels * 0.08f * c.touchFactor * m.look().sensitivityAmt;
    EXPECT_NEAR(m.look().rotationX - yaw0, expected, expected * 0.02f);
    EXPECT_EQ(m.input().lookX, 0.0f) << "lifting the finger stops the turn";
}

// 0.5 and 1.0 pass through unchanged, while a stored 0 is raised to 0.2, so a drag still turns the
// view at the lowest setting.
INSTANTIATE_TEST_SUITE_P(Sensitivities, DragTurn,
                         ::testing::Values(DragCase{0.5f, 0.5f}, DragCase{1.0f, 1.0f}, DragCase{0.0f, 0.2f}));

TEST(TouchLook, ACancelledTouchStopsTheTurn)
{
    TouchMission m(1);
    m.startMission();
    // With nullptr in place of "up" the script leaves the finger down, so the cancel below is what
    // ends the touch.
    m.play(dragScript(0.35f, 0.45f, 0.005f, 5, nullptr));
    m.world().step(6);
    // Without this check the zeros further down would also pass if the drag had never begun.
    EXPECT_NE(m.input().lookX, 0.0f) << "the finger is moving";

    // The system takes the finger away (a call comes in, the window loses focus).
    m.inputService().queueTouch(0, TouchPhase::Canceled, -1, -1);
    m.world().step(2);
    EXPECT_EQ(m.input().lookX, 0.0f);
    EXPECT_EQ(m.input().lookY, 0.0f);
    // The yaw is watched as well as the input, since a turn still running in the look controller
    // would not show in lookX.
    const float stopped = m.look().rotationX;
    m.world().step(30);
    EXPECT_NEAR(m.look().rotationX, stopped, 1e-4f) << "no finger down: the view must not keep turning";
}

TEST(TouchLook, FingersOnButtonsDoNotTurnTheView)
{
    TouchMission m(1);
    m.startMission();
    const float yaw0 = m.look().rotationX;
    // A drag that starts on the fire button stays a press of that button.
    Vec2 fire;
    ASSERT_TRUE(widgetHooks().locate("Fire", fire));
    const float x = fire.x / static_cast<float>(Screen::width());
    // The widget's position and the script count height from opposite edges, so y is flipped: 180
    // pixels on a screen 720 high becomes 1 - 0.25 = 0.75. Unflipped, the drag could start on free
    // screen and turn the view.
    const float y = 1.0f - fire.y / static_cast<float>(Screen::height());
    m.play(dragScript(x, y, 0.002f, 8, "up"));
    m.world().step(12);
    EXPECT_NEAR(m.look().rotationX, yaw0, 1e-3f);
}

TEST(TouchLook, TheRightMouseButtonHoldsTheScopeAndTurnsTheView)
{
    TouchMission m(1);
    m.startMission();
    InputService& in = *m.world().engine().service<InputService>();
    in.queueMouseMove(0.5f, 0.5f);
    // Button 1 is the right one; the left is 0.
    in.queueMouseButton(1, true, 0.5f, 0.5f);
    m.world().step(2);
    EXPECT_TRUE(m.input().zoomHold);
    const float yaw0 = m.look().rotationX;
    for (int i = 1; i <= 5; ++i) {
        // One move for each frame, 0.01 of the width at a time. The fifth ends at 0.55, where the
        // button is then released, so the release adds no movement of its own.
        in.queueMouseMove(0.5f + 0.01f * i, 0.5f);
        m.world().step();
    }
    EXPECT_GT(m.look().rotationX, yaw0 + 1.0f);
    in.queueMouseButton(1, false, 0.55f, 0.5f);
    m.world().step(2);
    EXPECT_FALSE(m.input().zoomHold);
    EXPECT_EQ(m.input().lookX, 0.0f);
}

// The scope remembers who raised it. A right click made while the button's scope is up must leave
// it up on release, and the scope button must still be able to lower it afterwards.
TEST(TouchLook, ReleasingTheRightMouseButtonKeepsAScopeTheScopeButtonRaised)
{
    TouchMission m(1);
    m.startMission();
    m.play("[{" + at(1) + ", \"press\": \"Zoom\"}]");
    m.world().step(3);
    ASSERT_TRUE(m.input().zoomHold);
    InputService& in = m.inputService();
    in.queueMouseButton(1, true, 0.5f, 0.5f);
    m.world().step(5);
    in.queueMouseButton(1, false, 0.5f, 0.5f);
    m.world().step(3);
    EXPECT_TRUE(m.input().zoomHold) << "the mouse did not raise this scope, so it does not lower it";
    // Frame 1 again, though eleven frames have been stepped since the first script: its frames
    // count from the call to play.
    m.play("[{" + at(1) + ", \"press\": \"Zoom\"}]");
    m.world().step(3);
    EXPECT_FALSE(m.input().zoomHold) << "the scope button still lowers it";
}

// ---- Throwables ---------------------------------------------------------------

TEST(TouchThrowables, TheThrowButtonSpendsAGrenadeInTheStoreAtOnce)
{
    // One throw looked at three times: after two frames the stock is spent, half a second later
    // the grenade is in the air, and at about 1.1 s the hold has ended.
    TouchMission m(1, {{"Grenades", 3}});
    m.startMission();
    m.play("[{" + at(1) + ", \"press\": \"Throw\"}]");
    m.world().step(2);
    EXPECT_EQ(PlayerPrefs::GetInt("Grenades"), 2);
    // The controller's count has to agree with the store, which was spent in the same press.
    EXPECT_EQ(m.gc().grenadeCount, 2);
    EXPECT_FALSE(m.gc().isGrenadeSelected);
    m.world().stepSeconds(0.5f);
    EXPECT_EQ(findObjectsOfType<Explosive>().size(), 1u) << "one grenade in the air";
    m.world().stepSeconds(0.6f);
    EXPECT_FALSE(m.input().grenadeHold) << "the throw lets go after 1 s";
}

TEST(TouchThrowables, AFlashBangAmongSoldiersHurtsNobody)
{
    TouchMission m(1, {{"Flashbang", 1}, {"Grenades", 3}});
    m.startMission();
    m.world().stepSeconds(1.5f);  // the guards are set up
    auto guards = m.liveSoldiers();
    ASSERT_FALSE(guards.empty());
    m.aimAt(guards.front()->transform().position() + Vec3(0, 6, 0));  // lob it over the wall
    // Slot 2 is the flash-bang and slot 1 the grenade.
    m.touch().selectBomb(2);
    m.world().step();
    EXPECT_EQ(PlayerPrefs::GetInt("Flashbang"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Grenades"), 3);
    EXPECT_TRUE(Globals::isFlashSelected);
    m.world().stepSeconds(6.0f);
    EXPECT_TRUE(findObjectsOfType<Explosive>().empty()) << "the flash-bang went off";
    // The soldiers are looked up afresh, as six seconds have passed since `guards` was filled.
    for (TerroristController* s : findObjectsOfType<TerroristController>()) EXPECT_EQ(s->Health, s->totalhealth) << s->gameObject().name;

    // With none left the button does nothing, and says nothing.
    m.touch().selectBomb(2);
    m.world().step();
    EXPECT_FALSE(m.input().grenadeHold);
    // Still 0 and not -1: a press on an empty stock must not count it down.
    EXPECT_EQ(PlayerPrefs::GetInt("Flashbang"), 0);
}

TEST(TouchThrowables, OutOfGrenadesShowsTheNoticeAndThrowsNothing)
{
    TouchMission m(1, {{"Grenades", 0}});
    m.startMission();
    m.touch().selectBomb(1);
    m.world().step();
    EXPECT_FALSE(m.input().grenadeHold);
    EXPECT_TRUE(GameObject::find("OutOfGrenades")) << "the notice shows at once";
    // The default of -1 tells a stored 0 from a key that is missing.
    EXPECT_EQ(PlayerPrefs::GetInt("Grenades", -1), 0);
}

TEST(TouchThrowables, OnlySlotsOneAndTwoExist)
{
    // Both stocks are filled so that a wrong index taken for either slot would show up as a spent
    // item.
    TouchMission m(1, {{"Grenades", 2}, {"Flashbang", 2}});
    m.startMission();
    for (int index : {0, 3, -1, 100}) {
        m.touch().selectBomb(index);
        m.world().step();
        EXPECT_FALSE(m.input().grenadeHold) << index;
    }
    EXPECT_EQ(PlayerPrefs::GetInt("Grenades"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("Flashbang"), 2);
    EXPECT_TRUE(findObjectsOfType<Explosive>().empty());
}

TEST(TouchThrowables, APressDuringAThrowSpendsNothing)
{
    // Presses at 0, 0.3 and 1.3 s. The second falls inside the first throw's 1 s hold and is
    // ignored, so the stock goes 3, 2, 2, 1.
    TouchMission m(1, {{"Grenades", 3}});
    m.startMission();
    m.touch().selectBomb(1);
    m.world().stepSeconds(0.3f);
    m.touch().selectBomb(1);
    EXPECT_EQ(PlayerPrefs::GetInt("Grenades"), 2);
    m.world().stepSeconds(1.0f);
    m.touch().selectBomb(1);  // the first throw is over: this one goes
    // Read with no step in between: the stock is spent inside selectBomb itself.
    EXPECT_EQ(PlayerPrefs::GetInt("Grenades"), 1);
}

// ---- Air strikes ----------------------------------------------------------------

TEST(TouchAirStrike, ThreePressesWithTwoStrikesLeftCallInTwo)
{
    TouchMission m(1, {{"AirStrike", 2}});
    m.startMission();
    // The presses are 30 frames, or half a second, apart, so each strike's arrival can be told
    // from the next.
    m.play("[{" + at(1) + ", \"press\": \"AirStrike\"}, {" + at(31) + ", \"press\": \"AirStrike\"}, {" + at(61) +
           ", \"press\": \"AirStrike\"}]");
    m.world().step(63);
    EXPECT_EQ(PlayerPrefs::GetInt("AirStrike", -1), 0);
    EXPECT_TRUE(m.world().log().contains("No More Air Strikes"));
    EXPECT_TRUE(GameObject::find("OutOfAirStrikes")) << "the third press shows the notice";
    EXPECT_TRUE(findObjectsOfType<AirStrike>().empty()) << "nothing arrives before 2 s";

    // 62 of the 120 frames since the first press have already run. This brings the clock to 2.05 s
    // after the first press and 1.55 s after the second, so one strike is due and the other isn't.
    m.world().stepSeconds(2.0f - 62.0f / 60.0f + 0.05f);  // 2 s after the first press
    EXPECT_EQ(findObjectsOfType<AirStrike>().size(), 1u);
    m.world().stepSeconds(0.5f);  // 2 s after the second
    EXPECT_EQ(findObjectsOfType<AirStrike>().size(), 2u);
}

TEST(TouchAirStrike, ANegativeStockCallsInNothing)
{
    // A stock below zero must be treated like an empty one; a test for exactly zero would let this
    // press through and take the count to -2.
    TouchMission m(1, {{"AirStrike", -1}});
    m.startMission();
    m.play("[{" + at(1) + ", \"press\": \"AirStrike\"}, {" + at(31) + ", \"press\": \"AirStrike\"}]");
    // Long enough for both presses: the second comes at about 0.5 s and its strike would arrive at
    // about 2.5 s.
    m.world().stepSeconds(3.0f);
    EXPECT_TRUE(findObjectsOfType<AirStrike>().empty());
    EXPECT_EQ(PlayerPrefs::GetInt("AirStrike"), -1) << "nothing spent";
    EXPECT_EQ(m.gc().airStrikeCount, -1);
    EXPECT_TRUE(m.world().log().contains("No More Air Strikes -1"));
}

// ---- Buttons ---------------------------------------------------------------------

TEST(TouchButtons, ReloadTwiceWithinTheResetTimeEndsAtTheFirstReset)
{
    // The second press, at 0.1 s, doesn't extend the first one's reset at 0.2 s. By 0.22 s the
    // flag is down, and the last check, at 0.42 s, finds it still down.
    TouchMission m(1);
    m.startMission();
    m.touch().reloadWeapon();
    m.world().stepSeconds(0.1f);
    m.touch().reloadWeapon();
    EXPECT_TRUE(m.input().reloadPress);
    m.world().stepSeconds(0.12f);
    EXPECT_FALSE(m.input().reloadPress) << "0.2 s after the first press";
    m.world().stepSeconds(0.2f);
    EXPECT_FALSE(m.input().reloadPress);
}

TEST(TouchButtons, TheFireButtonHoldsTheTriggerWhilePressed)
{
    TouchMission m(1);
    m.startMission();
    m.play("[{" + at(1) + ", \"press\": \"Fire\", \"hold\": 0.5}]");
    // Three frames in, the press is on; the 0.6 s that follow outlast its 0.5 s hold.
    m.world().step(3);
    EXPECT_TRUE(m.input().fireHold);
    m.world().stepSeconds(0.6f);
    EXPECT_FALSE(m.input().fireHold);
}

TEST(TouchButtons, RunReleaseCoastsToAStopInAFifthOfASecond)
{
    TouchMission m(1);
    m.startMission();
    m.touch().runBtnPressed(true);
    EXPECT_TRUE(m.world().log().contains("Run : True"));
    m.touch().runBtnUnPressed();
    // Sprinting ends within the call itself, while the forward movement fades over the next 0.2 s:
    // still above zero at 0.1 s, exactly zero by 0.22 s.
    EXPECT_FALSE(m.input().sprintHold);
    m.world().stepSeconds(0.1f);
    EXPECT_GT(m.input().moveY, 0.0f);
    m.world().stepSeconds(0.12f);
    EXPECT_EQ(m.input().moveY, 0.0f);
}

TEST(TouchButtons, TheScopeButtonZoomsTheViewAndASecondTapLeavesIt)
{
    TouchMission m(1);
    m.startMission();
    m.world().stepSeconds(1.0f);
    Camera* eye = m.eye().gameObject().getComponent<Camera>();
    // Read after a second of play and kept by value, as the view has to come back to exactly this
    // angle.
    const float normal = eye->fieldOfView;
    m.play("[{" + at(1) + ", \"press\": \"Zoom\"}, {" + at(60) + ", \"press\": \"Zoom\"}]");
    m.world().stepSeconds(0.5f);
    EXPECT_TRUE(m.input().zoomHold);
    EXPECT_LT(eye->fieldOfView, normal - 10.0f);
    // The second tap comes at frame 60 and this step ends at frame 90, which leaves half a second
    // for zooming out.
    m.world().stepSeconds(1.0f);
    EXPECT_FALSE(m.input().zoomHold);
    EXPECT_FLOAT_EQ(eye->fieldOfView, normal);
}

TEST(TouchButtons, TheSniperScopeComesUpOnceZoomedInAndGoesWhenTheMissionEnds)
{
    TouchMission m(2);  // the rooftops start with the sniper rifle
    m.startMission();
    m.world().stepSeconds(1.0f);
    const Renderer& renderer = *m.world().engine().service<Renderer>();
    m.touch().zoomBtnOnClick();
    m.world().step();
    // The overlay waits for the zoom to finish, so one frame after the tap it must still be
    // hidden, even though the scope has been asked for.
    EXPECT_FALSE(renderer.scope.visible) << "the view is still closing in";
    m.world().stepSeconds(0.4f);
    EXPECT_TRUE(renderer.scope.visible);

    // Ends the mission with the scope up, so that the hold and the overlay both have something to
    // clear.
    m.gc().setMissionCompleted();
    m.world().step(3);
    EXPECT_FALSE(m.input().zoomHold) << "the hands come off at the end";
    EXPECT_FALSE(renderer.scope.visible) << "no scope over the result screen";
}

TEST(TouchButtons, AutoAimFiresWhileTheCrosshairRestsOnASoldierAndHidesTheFireButton)
{
    TouchMission m(1);
    m.startMission();
    m.world().stepSeconds(1.5f);
    m.play("[{" + at(1) + ", \"press\": \"AutoAim\"}]");
    m.world().step(3);
    EXPECT_TRUE(m.input().AutoShoot);
    // find passes over hidden objects, so a null result here means the button is not showing.
    EXPECT_FALSE(GameObject::find("Fire")) << "the fire button hides under auto-shoot";

    Weapon* gun = GameObject::find("Weapons")->getComponent<WeaponSwitcher>()->currentWeaponComponent();
    // The baseline for both halves: unchanged after half a second on the sky, higher after half a
    // second on a guard.
    const int before = gun->shotsFired();
    m.aimAt(m.eye().position() + Vec3(0, 2, 10));  // the sky: nobody under the crosshair
    m.world().stepSeconds(0.5f);
    EXPECT_EQ(gun->shotsFired(), before);
    EXPECT_FALSE(m.input().fireHold);

    TerroristController* guard = m.liveSoldiers().front();
    // Aims again on each frame, as the guard may move and the crosshair must stay on him for
    // auto-shoot to fire.
    for (int i = 0; i < 30; ++i) {
        m.aimAt(GameplayScenario::zoneCentre(*guard, "Body"));
        m.world().step();
    }
    EXPECT_GT(gun->shotsFired(), before) << "the gun fires on its own on a person";
}

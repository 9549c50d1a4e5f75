// The input state's own buttons and the crosshair: auto-shoot fires while the
// crosshair rests on a person (civilians too) and stops off them; the fire
// button hides meanwhile; the pick-up press refreshes the ammunition a second
// later; a firing point asked for twice is walked to once.
#include "kit_fixture.h"

#include "platform/kit/aim_reticle.h"
#include "platform/kit/input_control.h"

namespace {

// The buttons are referred to by id and not by name. The gun has no spread or recoil, so firing
// does not move the aim off the target, and the pick-up button starts inactive.
constexpr char kRig[] = R"({"name": "Player", "components": [{"type": "PlayerBody"},
    {"type": "InputControl", "ShootButton": {"ref": "fire"}, "PickButton": {"ref": "pick"}}, {"type": "AimReticle"}],
  "children": [{"name": "Cam", "components": [{"type": "Camera"}], "children": [
    {"name": "Gun", "components": [{"type": "Weapon", "spread": 0, "recoilPitch": 0, "recoilYaw": 0, "fireRate": 0.1}]}]}]},
  {"id": "fire", "name": "FireButton"},
  {"id": "pick", "name": "PickButton", "active": false},
  {"name": "Point", "position": [0, 0, 30]})";

class ButtonsTest : public KitWorldTest {
protected:
    void loadWith(const std::string& targets)
    {
        load(std::string(kRig) + ", " + targets);
        // One frame runs before a test touches the components, so that they have started.
        w.step();
    }
    InputControl& input() { return the<InputControl>("Player"); }
    AimReticle& reticle() { return the<AimReticle>("Player"); }
    Weapon& gun() { return the<Weapon>("Gun"); }
};

TEST_F(ButtonsTest, AutoShootFiresWhileTheCrosshairRestsOnAPerson)
{
    loadWith(box("Bystander", "[0, 0, 10]", "[1, 2, 1]", "Default", "", "Civilian"));
    input().WeaponOperateState(true);
    // An inactive object is not found by this lookup, so a hidden button reads as absent.
    EXPECT_FALSE(object("FireButton")) << "the fire button hides while auto-shoot is on";
    w.stepSeconds(0.5f);
    EXPECT_TRUE(input().fireHold);
    EXPECT_EQ(reticle().reticleColor, Color(1, 0, 0, 1));
    // At 0.1 s a shot, half a second allows about five; asking for four leaves room for the frames
    // before the first.
    EXPECT_GE(gun().shotsFired(), 4);

    object("Cam")->transform().setLocalEulerAngles({0, 90, 0});  // looking away
    w.step(2);
    EXPECT_FALSE(input().fireHold);
    EXPECT_EQ(reticle().reticleColor, Color::white());
    const int fired = gun().shotsFired();
    w.stepSeconds(0.5f);
    EXPECT_EQ(gun().shotsFired(), fired);

    input().WeaponOperateState(false);
    EXPECT_TRUE(object("FireButton"));
    // The camera still looks away from the person, so auto-shoot would clear this trigger in the
    // next frame if it were still on.
    input().fireHold = true;
    w.step();
    EXPECT_TRUE(input().fireHold) << "with auto-shoot off the trigger is the player's";
}

TEST_F(ButtonsTest, APickUpPressRefreshesTheAmmunitionOneSecondLater)
{
    // The loader puts a comma before its argument, so some target must be given even where a test
    // aims at nothing.
    loadWith(box("Crate", "[5, 0, 0]"));
    int refreshes = 0;
    KitHooks::updateAmmoInfo = [&] { ++refreshes; };
    input().PickWeapon(true);
    EXPECT_TRUE(input().usePress);
    EXPECT_TRUE(input().useHold);
    // The checks at 0.9 s and 1.1 s close in on the one-second delay from both sides.
    w.stepSeconds(0.9f);
    EXPECT_EQ(refreshes, 0);
    w.stepSeconds(0.2f);
    EXPECT_EQ(refreshes, 1);
    input().PickWeapon(false);
    // Two seconds would be enough for another refresh, so the unchanged count shows that letting
    // go does not start one.
    w.stepSeconds(2.0f);
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(input().useHold);
}

TEST_F(ButtonsTest, ThePickUpButtonShowsOnceUntilHidden)
{
    loadWith(box("Crate", "[5, 0, 0]"));
    input().ShowPickUpButton(true, "Rifle");
    EXPECT_TRUE(object("PickButton"));
    // Asking again while the button is shown must neither hide it nor fail.
    input().ShowPickUpButton(true, "Rifle");
    EXPECT_TRUE(object("PickButton")) << "a second show changes nothing";
    input().ShowPickUpButton(false, "");
    EXPECT_FALSE(object("PickButton")) << "hidden once the crosshair leaves the item";
}

TEST_F(ButtonsTest, TheSameFiringPointTwiceChangesNothing)
{
    loadWith(box("Crate", "[5, 0, 0]"));
    Transform* point = &object("Point")->transform();
    // The zoom flag serves as a marker. The first move clears it; it is then set by hand, and a
    // second move to the same point must leave it alone, which shows that the repeated request was
    // dropped before it had any effect.
    input().zoomHold = true;
    input().MoveToNextPos(point);
    EXPECT_FALSE(input().zoomHold) << "leaves the scope";
    EXPECT_EQ(input().DestPoint.get(), point);
    input().zoomHold = true;
    input().MoveToNextPos(point);
    EXPECT_TRUE(input().zoomHold);
}

}  // namespace

// The desktop player's keys and quick taps in a mission: Esc opens the pause
// menu and closes it again, a tap of FIRE or Space shorter than a frame still
// fires, and the ammunition counter follows a reload.
#include "touch_mission.h"

#include "mission/ui_controller.h"
#include "platform/core/time.h"
#include "platform/input/input_service.h"
#include "platform/input/widget_hooks.h"
#include "platform/kit/weapon.h"
#include "platform/kit/weapon_switcher.h"
#include "platform/render/screen.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

namespace {

Weapon& gunInHand() { return *GameObject::find("Weapons")->getComponent<WeaponSwitcher>()->currentWeaponComponent(); }

// The FIRE button's centre, 0..1 from the top-left.
Vec2 fireButton()
{
    // The centre comes in pixels with y counted upwards, so y is flipped. On a 1920 by 1080 screen
    // (1680, 270) becomes 1680 / 1920 = 0.875 and 1 - 270 / 1080 = 0.75.
    Vec2 centre;
    EXPECT_TRUE(widgetHooks().locate("Fire", centre));
    return {centre.x / static_cast<float>(Screen::width()), 1.0f - centre.y / static_cast<float>(Screen::height())};
}

enum class Tap { SpaceKey, Finger, MouseClick };

// Press and release are both queued before any step, so the next frame receives them together and
// a look at the final state alone would find nothing held. The caller must step the world
// afterwards.
void tapWithinOneFrame(TouchMission& m, Tap tap)
{
    InputService& in = m.inputService();
    const Vec2 fire = fireButton();
    switch (tap) {
    case Tap::SpaceKey:
        in.queueKey("Space", true);
        in.queueKey("Space", false);
        break;
    case Tap::Finger:
        in.queueTouch(0, TouchPhase::Began, fire.x, fire.y);
        in.queueTouch(0, TouchPhase::Ended, fire.x, fire.y);
        break;
    case Tap::MouseClick:
        in.queueMouseButton(0, true, fire.x, fire.y);
        in.queueMouseButton(0, false, fire.x, fire.y);
        break;
    }
}

}  // namespace

TEST(DesktopKeys, EscOpensThePauseMenuAndClosesIt)
{
    TouchMission m(1);
    m.startMission();
    UIController& hud = *findObjectOfType<UIController>();
    // The presses come at 1 and 20, their releases at 3 and 22. The checks after 5 and then 25
    // steps fall between the two presses and after the second; a release must separate them for
    // the second to count as a new press.
    m.play("[{" + at(1) + R"(, "key": "Escape"}, {)" + at(3) + R"(, "key": "Escape", "down": false}, {)" + at(20) +
           R"(, "key": "Escape"}, {)" + at(22) + R"(, "key": "Escape", "down": false}])");
    m.world().step(5);
    EXPECT_TRUE(hud.pauseMenuParent->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    m.world().step(20);
    EXPECT_FALSE(hud.pauseMenuParent->activeSelf()) << "the second Esc resumes";
    EXPECT_TRUE(hud.hudParent->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST(DesktopKeys, ATapShorterThanAFrameStillFires)
{
    // Each kind of tap gets a fresh mission, so no shot or held button carries over. The trace
    // prints the enum's number: 0 Space, 1 finger, 2 mouse.
    for (Tap tap : {Tap::SpaceKey, Tap::Finger, Tap::MouseClick}) {
        SCOPED_TRACE(static_cast<int>(tap));
        TouchMission m(1);
        m.startMission();
        m.world().stepSeconds(1.0f);  // the rifle is up
        // Fifty up for ten along is about 79 degrees above the horizon, well over the soldiers'
        // heads.
        m.aimAt(m.eye().position() + Vec3(0, 50, 10));
        const int before = gunInHand().shotsFired();
        tapWithinOneFrame(m, tap);
        m.world().step(3);
        // Exactly one more: the tap is neither lost nor fired twice.
        EXPECT_EQ(gunInHand().shotsFired(), before + 1);
        EXPECT_FALSE(m.input().fireHold) << "and lets go";
    }
}

TEST(DesktopKeys, TheAmmunitionCounterFollowsShotsAndAReload)
{
    TouchMission m(1);
    m.startMission();
    m.world().stepSeconds(1.0f);
    m.aimAt(m.eye().position() + Vec3(0, 50, 10));
    const Text& ammo = *findObjectOfType<UIController>()->ammoText;
    m.play("[{" + at(1) + R"(, "press": "Fire", "hold": 0.5}])");
    // The 0.8 s outlasts the 0.5 s hold, so firing has stopped before the magazine and the counter
    // are compared.
    m.world().stepSeconds(0.8f);
    Weapon& gun = gunInHand();
    ASSERT_LT(gun.bulletsLeft, gun.bulletsPerReload);
    const std::string full = std::to_string(gun.bulletsPerReload);
    EXPECT_EQ(ammo.text, std::to_string(gun.bulletsLeft) + "/" + full) << "the last shot is counted";

    m.play("[{" + at(1) + R"(, "key": "R"}, {)" + at(3) + R"(, "key": "R", "down": false}])");
    // The extra 0.2 s covers the key press and the end of the reload. The magazine is asserted
    // first, so a failure on the text below points at the counter and not at the reload.
    m.world().stepSeconds(gun.reloadTime + 0.2f);
    ASSERT_EQ(gun.bulletsLeft, gun.bulletsPerReload) << "reloaded";
    EXPECT_EQ(ammo.text, full + "/" + full) << "the counter shows the full magazine without another shot";
}

// The first-person kit: the gun in hand fires from the player's input at its
// rate and reloads from its spare ammo, the switcher hands over between owned
// guns, and the body keeps its own hit points after reporting every hit.
#include "test_world.h"

#include "platform/core/time.h"
#include "platform/kit/input_control.h"
#include "platform/kit/player_body.h"
#include "platform/kit/weapon.h"
#include "platform/kit/weapon_switcher.h"

#include <gtest/gtest.h>

namespace {

// Runs a player with three guns, of which only the first is owned, through firing, reloading,
// switching and taking damage. The scene is loaded afresh for each test and stepped once, after
// which weapon A is in hand. Tests hold or release fields of InputControl and step the world so
// that the gun and the switcher can react. Guns are addressed in two ways: slots count from 0 in
// weaponOrder, while weapon numbers count from 1, and 0 means empty hands.
constexpr char kRig[] = R"({"objects": [
  {"name": "Player", "components": [{"type": "PlayerBody"}, {"type": "InputControl"}], "children": [
    {"name": "Weapons", "components": [{"type": "WeaponSwitcher", "firstWeapon": 1, "ownedSlots": [0],
       "weaponOrder": [{"ref": "a"}, {"ref": "b"}, {"ref": "c"}]}],
     "children": [
       {"id": "a", "name": "A", "components": [{"type": "Weapon", "weaponNumber": 1, "fireRate": 0.1, "bulletsLeft": 30,
          "bulletsPerReload": 30, "ammo": 10, "reloadTime": 1.0, "zoomFieldOfView": 20, "normalFieldOfView": 60}]},
       {"id": "b", "name": "B", "components": [{"type": "Weapon", "weaponNumber": 2}]},
       {"id": "c", "name": "C", "components": [{"type": "Weapon", "weaponNumber": 3}]}]}]}]})";

class KitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(w.loadSceneJson(kRig));
        w.step();
    }
    InputControl& input() { return *GameObject::find("Player")->getComponent<InputControl>(); }
    PlayerBody& body() { return *GameObject::find("Player")->getComponent<PlayerBody>(); }
    WeaponSwitcher& switcher() { return *GameObject::find("Weapons")->getComponent<WeaponSwitcher>(); }
    // Takes a slot, not a weapon number: slot 0 is weapon 1. The result is dereferenced unchecked,
    // so the slot must exist.
    Weapon& weapon(int slot) { return *switcher().weaponInSlot(slot); }

    TestWorld w;
};

TEST_F(KitTest, GunInHandFiresWhileFireIsHeldAtItsRate)
{
    Weapon& gun = weapon(0);
    input().fireHold = true;
    // Shots fall at 0, 0.1, 0.2, 0.3 and 0.4 s. Stopping at 0.49 s keeps the sixth, due at 0.5 s,
    // out of the count.
    w.stepSeconds(0.49f);
    EXPECT_EQ(gun.shotsFired(), 5) << "one shot every 0.1 s from the first frame";
    EXPECT_EQ(gun.bulletsLeft, 25);
    input().fireHold = false;
    w.stepSeconds(0.5f);
    EXPECT_EQ(gun.shotsFired(), 5);
}

TEST_F(KitTest, EveryShotReachesTheGameBeforeItsRays)
{
    int shots = 0;
    Weapon::shotHandler = [&](Weapon&) { ++shots; };
    input().fireHold = true;
    w.step();
    // The handler is static and holds a reference to the local counter, so it is cleared before
    // the counter goes out of scope.
    Weapon::shotHandler = nullptr;
    EXPECT_EQ(shots, 1);
}

TEST_F(KitTest, EmptyMagazineReloadsFromTheSpareAmmoAfterTheReloadTime)
{
    Weapon& gun = weapon(0);
    // With one bullet left, the first shot empties the magazine and starts the reload without a
    // press of the reload button.
    gun.bulletsLeft = 1;
    input().fireHold = true;
    w.step();
    // Released so that the refilled gun does not fire and disturb the count of 10 below.
    input().fireHold = false;
    EXPECT_TRUE(gun.isReloading());
    // 0.9 s is still inside the reload time of 1 s, and the bullets arrive only at its end. The
    // next 0.15 s goes past it.
    w.stepSeconds(0.9f);
    EXPECT_EQ(gun.bulletsLeft, 0);
    w.stepSeconds(0.15f);
    EXPECT_FALSE(gun.isReloading());
    EXPECT_EQ(gun.bulletsLeft, 10) << "only the 10 spare bullets were left";
    EXPECT_EQ(gun.ammo, 0);
    // Three of 30 leaves plenty of room in the magazine, so the empty spare is the only thing that
    // can stop this reload.
    gun.bulletsLeft = 3;
    input().reloadPress = true;
    w.step();
    EXPECT_FALSE(gun.isReloading()) << "no spare ammo, no reload";
}

TEST_F(KitTest, ScopeFollowsZoomHold)
{
    Weapon& gun = weapon(0);
    EXPECT_FLOAT_EQ(gun.currentFieldOfView(), 60.0f);
    input().zoomHold = true;
    w.step();
    EXPECT_FLOAT_EQ(gun.currentFieldOfView(), 20.0f);
}

TEST_F(KitTest, DeadPlayerDoesNotFire)
{
    body().ApplyDamage(200.0f);
    input().fireHold = true;
    // Ten frames last about 0.17 s, in which a living player would have fired twice.
    w.step(10);
    EXPECT_EQ(weapon(0).shotsFired(), 0);
}

TEST_F(KitTest, SwitcherHandsOverOnlyToOwnedGunsAfterTheSwitchTime)
{
    WeaponSwitcher& s = switcher();
    EXPECT_EQ(s.currentWeapon, 1);
    EXPECT_TRUE(GameObject::find("A"));
    // B is part of the scene, yet find does not return it until it is taken in hand. That makes
    // find a test of which gun is active.
    EXPECT_FALSE(GameObject::find("B"));

    EXPECT_FALSE(s.selectWeapon(2)) << "not owned";
    EXPECT_FALSE(s.selectWeapon(9)) << "no such gun";
    EXPECT_EQ(s.currentWeapon, 1);

    // Slot 1 holds weapon 2, the one asked for on the next line.
    s.setOwned(1, true);
    EXPECT_TRUE(s.selectWeapon(2));
    EXPECT_EQ(s.currentWeapon, 0) << "nothing in hand mid-switch";
    EXPECT_FALSE(GameObject::find("A"));
    // The scene sets no switchTime, so this wait has to be longer than the default.
    w.stepSeconds(0.35f);
    EXPECT_EQ(s.currentWeapon, 2);
    EXPECT_TRUE(GameObject::find("B"));
}

TEST_F(KitTest, NextWeaponPressCyclesThroughOwnedGunsOncePerPress)
{
    WeaponSwitcher& s = switcher();
    // With no switch time the new gun is in hand at once, and the frames below count presses only.
    s.switchTime = 0.0f;
    s.setOwned(2, true);
    input().selectNextPress = true;
    w.step(5);  // held: one switch only
    EXPECT_EQ(s.currentWeapon, 3) << "slot 1 is not owned and is skipped";
    // A frame with the button up is needed before the next press can count as a new one.
    input().selectNextPress = false;
    w.step();
    input().selectNextPress = true;
    w.step();
    EXPECT_EQ(s.currentWeapon, 1) << "wraps around";
}

TEST_F(KitTest, FirstWeaponSetAfterTheStartIsTakenInHand)
{
    WeaponSwitcher& s = switcher();
    s.switchTime = 0.0f;
    s.setOwned(2, true);
    s.setFirstWeapon(3);
    // Read without stepping: with a switch time of zero, the change is complete when
    // setFirstWeapon returns.
    EXPECT_EQ(s.currentWeapon, 3);
}

TEST_F(KitTest, BodyReportsEveryHitThenKeepsItsOwnHitPoints)
{
    std::vector<float> reported;
    body().damageReported = [&](float d) { reported.push_back(d); };
    body().ApplyDamage(30.0f);
    // Negative damage heals. 100 - 30 gives 70, and adding 50 would make 120, which is capped at
    // 100. The 99.5 that follows leaves 0.5, below the 1 point needed to live.
    body().ApplyDamage(-50.0f);
    EXPECT_FLOAT_EQ(body().hitPoints, 100.0f) << "healing stops at the maximum";
    body().ApplyDamage(99.5f);
    EXPECT_TRUE(body().isDead()) << "below 1 hit point";
    EXPECT_FALSE(body().canMove());
    body().ApplyDamage(5.0f);
    EXPECT_EQ(reported, (std::vector<float>{30.0f, -50.0f, 99.5f, 5.0f})) << "reported even after death";
    // The callback refers to the local vector, while the body lives on in the fixture until after
    // this function returns.
    body().damageReported = nullptr;
}

}  // namespace

// The slow-motion bullet camera in the real Gameplay scene, played with the
// HUD's buttons: the last kill always arrives and the game comes back to
// normal time with its HUD, the kill names the gun that fired the shot, the
// impact leaves only the trapped enemy, and a mission that ends during the
// flight shows its screen.
#include "gameplay_scenario.h"

#include "controls/action_camera.h"
#include "controls/bullet_travel.h"
#include "mission/ui_controller.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/kit/weapon.h"
#include "platform/kit/weapon_switcher.h"
#include "platform/render/camera.h"
#include "platform/runtime/run_report.h"

#include <gtest/gtest.h>

namespace {

// Cast and dereference are both unchecked, so this may be called only while a loaded scene holds
// the camera and it really is an ActionCamera.
ActionCamera& bulletCamera() { return *static_cast<ActionCamera*>(BulletCamera::instance()); }
Weapon* gunInHand() { return GameObject::find("Weapons")->getComponent<WeaponSwitcher>()->currentWeaponComponent(); }
MissionFigures report() { return RunReport::figures().value_or(MissionFigures{}); }

// Distance is measured on the ground plane with height ignored, so a body that has dropped or a
// rifle lying lower still counts. An object exactly at the radius does not.
int countNear(const std::string& name, const Vec3& at, float radius)
{
    int n = 0;
    for (GameObject* o : Engine::get().objects())
        if (o->name == name && glm::length(Vec2(o->transform().position().x - at.x, o->transform().position().z - at.z)) < radius)
            ++n;
    return n;
}

// Presses GUN until the kit weapon with this number is in hand.
void bringToHand(GameplayScenario& s, int weaponNumber)
{
    // The gun is looked up anew on each pass, so no press is made if it is already in hand and
    // four are made at most. The ASSERT below leaves this helper alone; the calling test goes on.
    for (int i = 0; i < 4 && gunInHand()->weaponNumber != weaponNumber; ++i) {
        s.press("Switch");
        s.world().stepSeconds(0.6f);  // the switch takes 0.4 s
    }
    ASSERT_EQ(gunInHand()->weaponNumber, weaponNumber);
}

// Shoots every guard but the named one through the scope, head shots.
void killAllBut(GameplayScenario& s, const std::string& last, float maxSeconds)
{
    // The limit runs on unscaled time, so slow motion cannot stretch it. Each shot gets what
    // remains: 20 s into a limit of 90, the next may take 70. Running out is silent, which is why
    // callers assert the kill count afterwards.
    const double end = Time::unscaledTimeAsDouble() + maxSeconds;
    for (;;) {
        TerroristController* next = nullptr;
        // The list is fetched again after every shot, since the soldier aimed at may be gone by
        // then; no pointer is kept from one pass to the next.
        for (TerroristController* t : s.liveSoldiers())
            if (t->gameObject().name != last) next = next ? next : t;
        if (!next || Time::unscaledTimeAsDouble() >= end) break;
        s.tapFireAtSoldier(*next, "Head", static_cast<float>(end - Time::unscaledTimeAsDouble()));
    }
}

// Null when no live soldier has the name. The pointer is good for aiming at once; a test that
// looks at the guard after his death wraps it in a Ref.
TerroristController* soldierNamed(GameplayScenario& s, const std::string& name)
{
    for (TerroristController* t : s.liveSoldiers())
        if (t->gameObject().name == name) return t;
    return nullptr;
}

// A plain function rather than a lambda at each use, so it can be handed to tapFireAtSoldier as
// its last argument as well as asserted on.
bool started() { return bulletCamera().isStarted(); }

// ---- The flight always ends -------------------------------------------------------

TEST(BulletCameraFlight, AHipShotThatHitsOffTheAimStillCarriesTheKillAndGivesTheGameBack)
{
    GameplayScenario s(1, 3);
    s.startMission();
    bringToHand(s, 2);  // the M4
    s.press("Zoom");
    killAllBut(s, "Guard 5", 90.0f);
    ASSERT_EQ(s.level().killedEnemies, 4);
    // The same button that raised the scope lowers it, so the presses must stay paired; the assert
    // on zoomHold catches a press that went missing.
    s.press("Zoom");  // from the hip again
    s.world().step(3);
    ASSERT_FALSE(s.input().zoomHold);

    // Aimed beside the last guard: only the gun's spread puts a shot on him,
    // so the ray that decides the kill is not the line of the view.
    TerroristController* guard = soldierNamed(s, "Guard 5");
    ASSERT_TRUE(guard);
    // The Ref turns false once the guard's object is destroyed, so the lambdas below can test it
    // before they use it.
    Ref<TerroristController> last(guard);
    const auto beside = [&] {
        const Vec3 body = GameplayScenario::zoneCentre(*last, "Body");
        // Up crossed with the line of sight gives a level sideways direction. For a body 38 m
        // straight along +z it is (38, 0, 0), normalized to (1, 0, 0), so the aim lands 0.45 m to
        // the +x side at chest height or wherever the body zone's centre lies.
        const Vec3 across = glm::normalize(glm::cross(Vec3(0, 1, 0), body - s.eye().position()));
        return body + across * 0.45f;
    };
    // The sideways offset means an angle only at a known range: 0.45 m at 38 m is about 0.7
    // degrees, which the spread has to bridge. Were the guard moved much nearer or farther, the
    // 0.45 would need retuning.
    EXPECT_NEAR(glm::distance(s.eye().position(), GameplayScenario::zoneCentre(*last, "Body")), 38.0f, 3.0f);
    // The aim falls back to a point straight ahead once the guard is gone, so it never reads a
    // dead Ref. Firing stops on the flight, his death or his disappearance, and the next assert
    // tells the flight from an ordinary kill.
    ASSERT_TRUE(s.tapFireAt([&] { return last ? beside() : s.eye().position() + s.eye().forward(); },
                            [&] { return started() || !last || last->dead; }, 60.0f));
    ASSERT_TRUE(started()) << "a spread shot on the last guard starts the bullet camera";
    s.world().step(3);
    EXPECT_LT(Time::timeScale(), 1.0f);
    EXPECT_FALSE(s.hudRoot().activeSelf()) << "the HUD is hidden during the flight";

    ASSERT_TRUE(s.world().stepUntil([&] { return s.ended(); }, 60 * 30)) << "the bullet reaches the guard";
    s.world().step(2);
    EXPECT_EQ(RunReport::endResult(), "complete");
    EXPECT_EQ(report().kills, 5);
    EXPECT_FALSE(last) << "the guard is gone";
    EXPECT_FALSE(started());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(s.hudRoot().activeSelf());
    s.world().step(60 * 3);
    EXPECT_TRUE(s.eye().gameObject().getComponent<Camera>()->enabled()) << "the gameplay camera has the view back";
    EXPECT_TRUE(UIController::Instance->missionCompleteParent->activeInHierarchy());
}

TEST(BulletCameraFlight, TheCountdownRunningOutDuringTheFlightShowsTheGameOverScreen)
{
    GameplayScenario s(1, 3);
    s.startMission();
    bringToHand(s, 3);  // the sniper
    s.press("Zoom");
    killAllBut(s, "Guard 5", 90.0f);
    ASSERT_EQ(s.level().killedEnemies, 4);
    TerroristController* guard = soldierNamed(s, "Guard 5");
    ASSERT_TRUE(guard);
    s.tapFireAtSoldier(*guard, "Head", 30.0f, started);
    ASSERT_TRUE(started());
    s.world().step(3);
    ASSERT_FALSE(s.hudRoot().activeSelf());

    // Set after the flight has begun, so the clock runs out with the bullet still in the air.
    // Going by the time left, the mission ends as the timer reaches 1, not 0: 1.05 - 1 = 0.05.
    s.level().levelTimer = 1.05f;  // a twentieth of a second of game time left
    ASSERT_TRUE(s.world().stepUntil([&] { return s.ended(); }, 60 * 5)) << "the countdown still runs in slow motion";
    EXPECT_EQ(RunReport::endResult(), "gameover");
    // One frame and no more: the flight has to be undone by now, while the game-over screen has
    // not yet set the time scale to 0, which is checked further down.
    s.world().step();
    EXPECT_FALSE(started()) << "the flight ends with the mission";
    EXPECT_TRUE(s.hudRoot().activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "until the game-over screen stops the game";
    EXPECT_TRUE(s.eye().gameObject().getComponent<Camera>()->enabled());
    EXPECT_EQ(s.level().killedEnemies, 4) << "no kill after the mission has ended";

    s.world().step(60 * 4);  // frames: the game-over screen stops the game's time
    EXPECT_TRUE(UIController::Instance->gameOverParent->activeInHierarchy()) << "the player sees the game-over screen";
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
}

// ---- The impact ----------------------------------------------------------------------

TEST(BulletCameraImpact, TheLastGuardIsTakenWholeIntoTheBubbleWithNoBodyOrRifleLeft)
{
    GameplayScenario s(1, 3);
    s.startMission();
    bringToHand(s, 3);
    s.press("Zoom");
    killAllBut(s, "Guard 5", 90.0f);
    ASSERT_EQ(s.level().killedEnemies, 4);
    // This is the baseline for the same count after the impact: still 4 there means the fifth
    // guard added none.
    EXPECT_EQ(s.world().log().count("Bubble Ragdoll"), 4) << "the first four die their own death";

    Ref<TerroristController> last(soldierNamed(s, "Guard 5"));
    ASSERT_TRUE(last);
    s.tapFireAtSoldier(*last, "Head", 30.0f, started);
    ASSERT_TRUE(started());
    // Both places are taken while the bullet is in flight, because the impact destroys the guard
    // and his transform with him. The spot he stood on serves the search for remains, the head the
    // bubble's height.
    const Vec3 stood = last->transform().position();
    const Vec3 head = GameplayScenario::zoneCentre(*last, "Head");

    ASSERT_TRUE(s.world().stepUntil([&] { return bulletCamera().bubbleEnemy.get() != nullptr; }, 60 * 30));
    s.world().step(3);
    EXPECT_FALSE(last) << "the guard's whole object goes";
    const GameObject* bubble = bulletCamera().bubbleEnemy.get();
    ASSERT_TRUE(bubble);
    // With the head at a height of 1.7 the bubble is expected at 4.7; the 0.3 leaves room for
    // movement in the three frames since it appeared.
    EXPECT_LT(glm::distance(bubble->transform().position(), head + Vec3(0, 3, 0)), 0.3f)
        << "the trapped guard floats three units above the part that was hit";
    EXPECT_TRUE(bubble->transform().find("Trapped Soldier")) << "the guard shows inside it";
    EXPECT_EQ(countNear("SoldierDeadBody", stood, 3.0f), 0) << "no corpse under the bubble";
    EXPECT_EQ(countNear("DroppedRifle", stood, 3.0f), 0) << "no dropped rifle under the bubble";
    EXPECT_EQ(s.world().log().count("Bubble Ragdoll"), 4) << "the trapped guard has no death of his own";

    ASSERT_TRUE(s.world().stepUntil([&] { return s.ended(); }, 60 * 5));
    EXPECT_EQ(RunReport::endResult(), "complete");
    EXPECT_EQ(s.level().killedEnemies, 5) << "the kill counts once";
    EXPECT_EQ(report().headShots, 5) << "the bullet's kill is the head shot its ray made";
}

// ---- The kill names the gun -------------------------------------------------------

TEST(BulletCameraKill, TheRidgePlayedAsItsHintSaysTwoM4KillsThenThreeSniperKillsWins)
{
    GameplayScenario s(6, 5);
    s.startMission();
    ASSERT_EQ(gunInHand()->weaponNumber, 2) << "the ridge starts with the M4 in hand";
    s.press("Zoom");
    for (int kill = 0; kill < 2; ++kill) {
        // Fetched per kill, so the front is a soldier still alive; the check for an empty list has
        // to come before front().
        auto live = s.liveSoldiers();
        ASSERT_FALSE(live.empty());
        ASSERT_TRUE(s.tapFireAtSoldier(*live.front(), "Head", 40.0f));
    }
    ASSERT_EQ(s.level().killedEnemies, 2);
    EXPECT_EQ(s.level().specialGunKilled, 0);

    bringToHand(s, 3);  // GUN: the sniper rifle
    while (!s.ended() && !s.liveSoldiers().empty()) {
        TerroristController* next = s.liveSoldiers().front();
        ASSERT_TRUE(s.tapFireAtSoldier(*next, "Head", 40.0f, started));
        // Once the last shot starts the flight its target is still listed as alive. Waiting for
        // the end here keeps the loop from firing at him again.
        if (started()) {
            ASSERT_TRUE(s.world().stepUntil([&] { return s.ended(); }, 60 * 30));
        }
    }
    s.world().stepSeconds(1.0f);
    // Two M4 kills left this at 0, so 3 needs all three sniper kills; without the bullet camera's
    // it would stop at 2.
    EXPECT_EQ(s.level().specialGunKilled, 3) << "the bullet camera's kill is the sniper's";
    EXPECT_EQ(RunReport::endResult(), "complete");
}

}  // namespace

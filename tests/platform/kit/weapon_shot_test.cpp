// Real shots: the ray leaves the aim camera through the gun's layers, every
// hit goes to the game's handler before the kit's own impact, nothing is
// called for a miss, the rate holds in simulated time, and the scope narrows
// both the view and the spread.
#include "kit_fixture.h"

#include "platform/core/time.h"
#include "platform/kit/input_control.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"

#include <cmath>
#include <vector>

namespace {

// The player at the origin looking along +Z through its camera, the gun under the camera.
std::string rig(const std::string& gunFields)
{
    // Spread and recoil start at zero so that a shot runs straight along +Z and leaves the camera
    // still. gunFields comes after them without a leading comma; a test that passes "spread" or
    // "recoilPitch" repeats the key and relies on the later value winning.
    return R"({"name": "Player", "components": [{"type": "PlayerBody"}, {"type": "InputControl"}], "children": [
        {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 60}], "children": [
          {"name": "Gun", "components": [{"type": "Weapon", "spread": 0, "recoilPitch": 0, "recoilYaw": 0)" +
           (gunFields.empty() ? "" : ", " + gunFields) + R"(}], "children": [
            {"name": "MuzzleFlash", "components": [{"type": "Billboard", "additive": true}]}]}]}]})";
}

// Fires through the player's input rather than by calling the gun, so trigger handling, rate and
// reload all take part. loadRig runs one frame before the test touches anything.
class ShotTest : public KitWorldTest {
protected:
    void loadRig(const std::string& gunFields, const std::string& targets = "")
    {
        load(rig(gunFields) + (targets.empty() ? "" : ", " + targets));
        w.step();
    }
    InputControl& input() { return the<InputControl>("Player"); }
    Weapon& gun() { return the<Weapon>("Gun"); }
    Camera& cam() { return the<Camera>("Cam"); }
    // Holds the trigger for one frame.
    void pull()
    {
        // The first frame fires and the second lets the gun see the release, so two pulls in a row
        // are two presses even for a gun that is not automatic. One pull costs two frames of
        // simulated time, which the timed checks after it include.
        input().fireHold = true;
        w.step();
        input().fireHold = false;
        w.step();
    }
};

TEST_F(ShotTest, RayPassesThroughExcludedLayersAndTheHandlerGetsTheColliderBehind)
{
    // The glass stands in the ray's path at z = 5 but on the Enemy layer, which the mask leaves
    // out. The wall is 1 deep around z = 10, so its near face is at 9.5.
    loadRig(R"("layerMask": ["Default"])", box("Glass", "[0, 0, 5]", "[2, 2, 0.2]", "Enemy") + ", " +
                                              box("Wall", "[0, 0, 10]", "[2, 2, 1]"));
    std::vector<ShotHit> hits;
    Weapon::hitHandler = [&](Weapon&, const ShotHit& h) { hits.push_back(h); };
    pull();
    ASSERT_EQ(hits.size(), 1u);
    const GameObject* wall = object("Wall");
    EXPECT_EQ(hits[0].object, wall);
    EXPECT_EQ(hits[0].collider, wall->getComponent<BoxCollider>());
    EXPECT_NEAR(hits[0].point.z, 9.5f, 1e-3f) << "the wall's near face";
    EXPECT_NEAR(hits[0].direction.z, 1.0f, 1e-5f);
    EXPECT_FALSE(hits[0].isSecondCast);
}

TEST_F(ShotTest, TheGamesClassificationRunsBeforeTheKitsOwnImpact)
{
    loadRig("", box("Wall", "[0, 0, 10]", "[2, 2, 1]"));
    // Starting at -1 tells a handler that never ran from one that ran and saw zero.
    int hitsSeenByGame = -1;
    int sparksSeenByGame = -1;
    Weapon::hitHandler = [&](Weapon& g, const ShotHit&) {
        hitsSeenByGame = g.hitsTaken();
        sparksSeenByGame = g.visibleSparks();
    };
    pull();
    EXPECT_EQ(hitsSeenByGame, 0) << "the kit had not counted the hit yet";
    EXPECT_EQ(sparksSeenByGame, 0) << "nor shown its impact";
    EXPECT_EQ(gun().hitsTaken(), 1);
}

TEST_F(ShotTest, AWallShowsADustPuffABodyABloodPuffEachGoneAfterItsTime)
{
    // The very short fireRate keeps the second pull from being held back by the first. The soldier
    // stands in front of the wall and takes the first shot.
    loadRig(R"("fireRate": 0.01, "sparkTime": 0.35, "bloodTime": 0.3)",
            box("Soldier", "[0, 0, 5]", "[1, 1, 1]", "Default", "", "Body") + ", " + box("Wall", "[0, 0, 10]", "[4, 4, 1]"));
    pull();
    EXPECT_EQ(gun().visiblePuffs(ImpactSparks::Kind::Blood), 1);
    EXPECT_EQ(gun().visiblePuffs(ImpactSparks::Kind::Dust), 0);
    w.stepSeconds(0.35f);
    EXPECT_EQ(gun().visibleSparks(), 0) << "the blood puff is gone after its time";

    // Taking the soldier out of the scene opens the line to the wall, so the next shot raises dust
    // instead of blood.
    GameObject::find("Soldier")->setActive(false);
    pull();
    EXPECT_EQ(gun().visiblePuffs(ImpactSparks::Kind::Dust), 1);
    EXPECT_EQ(gun().visiblePuffs(ImpactSparks::Kind::Blood), 0);
    // With the release frame of pull() this is about 0.22 s after the shot, inside the 0.35 s of
    // sparkTime; the next 0.2 s takes it to about 0.42 s, past it.
    w.stepSeconds(0.2f);
    EXPECT_EQ(gun().visibleSparks(), 1) << "dust hangs a little longer";
    w.stepSeconds(0.2f);
    EXPECT_EQ(gun().visibleSparks(), 0);
}

TEST_F(ShotTest, MetalShowsAShortSparkAndNoDust)
{
    loadRig(R"("fireRate": 0.01, "metalSparkTime": 0.15)",
            box("Truck", "[0, 0, 5]", "[2, 2, 1]", "Default", "", "Vehicle") + ", " +
                box("Tank", "[0, 0, 8]", "[2, 2, 1]", "Default", "", "Metal"));
    for (const char* target : {"Truck", "Tank"}) {
        SCOPED_TRACE(target);
        pull();
        EXPECT_EQ(gun().visiblePuffs(ImpactSparks::Kind::Sparks), 1);
        EXPECT_EQ(gun().visiblePuffs(ImpactSparks::Kind::Dust), 0);
        w.stepSeconds(0.2f);
        EXPECT_EQ(gun().visibleSparks(), 0) << "a spark is brief";
        // The truck hides the tank, so it has to go before the second round can hit the tank.
        GameObject::find(target)->setActive(false);
    }
}

TEST_F(ShotTest, AMissCallsNoHitHandlerButStillReachesTheShotHook)
{
    // The box covers x from 4.5 to 5.5, well clear of a ray along x = 0.
    loadRig("", box("Aside", "[5, 0, 10]"));
    int shots = 0, hits = 0;
    Weapon::shotHandler = [&](Weapon&) { ++shots; };
    Weapon::hitHandler = [&](Weapon&, const ShotHit&) { ++hits; };
    pull();
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(hits, 0);
}

TEST_F(ShotTest, ExtraPelletsAreSecondCastsThatMakeNoEffects)
{
    loadRig(R"("pelletsPerShot": 3)", box("Wall", "[0, 0, 10]", "[4, 4, 1]"));
    std::vector<bool> second;
    // Records the flags in call order: one pull with three pellets calls the handler three times,
    // and only the first call has isSecondCast false. A handler that counts trigger pulls has to
    // look at that flag.
    Weapon::hitHandler = [&](Weapon&, const ShotHit& h) { second.push_back(h.isSecondCast); };
    pull();
    EXPECT_EQ(second, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(gun().hitsTaken(), 1) << "only the first cast counts";
}

// fireRate is the time between shots in seconds, so a smaller value fires faster.
struct RateCase {
    float fireRate;
    int expectedShots;  // holding the trigger for 1 s from the first frame
};

// WithParamInterface adds the parameter to the existing ShotTest fixture, which already derives
// from a gtest Test.
class FireRateTest : public ShotTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(FireRateTest, HoldingTheTriggerFiresAtTheRateInSimulatedTime)
{
    loadRig("\"bulletsLeft\": 100, \"bulletsPerReload\": 100, \"fireRate\": " + std::to_string(GetParam().fireRate));
    input().fireHold = true;
    // Shots fall at 0, rate, 2 * rate and so on below 1 s. For 0.15 that is 0 to 0.9, seven shots;
    // for 0.04 it is 0 to 0.96, twenty-five, where a schedule rounded to 3 frames would give only
    // twenty.
    w.stepSeconds(1.0f);
    EXPECT_EQ(gun().shotsFired(), GetParam().expectedShots) << "rate " << GetParam().fireRate;
}

// 0.04 s is not a whole number of 1/60 s frames: the schedule must not round it up to 3 frames.
INSTANTIATE_TEST_SUITE_P(Rates, FireRateTest,
                         ::testing::Values(RateCase{0.1f, 10}, RateCase{0.04f, 25}, RateCase{0.25f, 4}, RateCase{0.15f, 7}));

TEST_F(ShotTest, ASlowedGameFiresSlowerAndAPausedOneNotAtAll)
{
    loadRig(R"("fireRate": 0.1, "bulletsLeft": 100, "bulletsPerReload": 100)");
    input().fireHold = true;
    Time::setTimeScale(0.5f);
    // Shots at 0, 0.1, 0.2, 0.3 and 0.4 s of game time make five.
    w.step(60);  // one real second, half a second of game time
    EXPECT_EQ(gun().shotsFired(), 5);
    Time::setTimeScale(0.0f);
    w.step(60);
    EXPECT_EQ(gun().shotsFired(), 5);
}

TEST_F(ShotTest, ANonAutomaticGunFiresOncePerPress)
{
    loadRig(R"("automatic": false, "fireRate": 0.05)");
    input().fireHold = true;
    w.stepSeconds(1.0f);
    EXPECT_EQ(gun().shotsFired(), 1);
    // The gun needs a frame with the trigger up before pull() can count as a second press.
    input().fireHold = false;
    w.step();
    pull();
    EXPECT_EQ(gun().shotsFired(), 2);
}

TEST_F(ShotTest, BulletsRunOutThenTheReloadRefillsFromTheSpare)
{
    // Three shots at 0, 0.1 and 0.2 s empty the magazine, so 0.45 s falls inside the 0.5 s reload.
    loadRig(R"("fireRate": 0.1, "bulletsLeft": 3, "bulletsPerReload": 3, "ammo": 4, "reloadTime": 0.5)");
    input().fireHold = true;
    w.stepSeconds(0.45f);
    EXPECT_EQ(gun().shotsFired(), 3);
    EXPECT_EQ(gun().bulletsLeft, 0);
    EXPECT_TRUE(gun().isReloading()) << "a dry magazine reloads by itself";
    // With the trigger up the refilled rounds stay in the magazine, so the counts can be read: 3
    // loaded and 4 - 3 = 1 spare.
    input().fireHold = false;
    w.stepSeconds(0.6f);
    EXPECT_EQ(gun().bulletsLeft, 3);
    EXPECT_EQ(gun().ammo, 1);

    input().fireHold = true;
    w.stepSeconds(0.25f);
    EXPECT_EQ(gun().shotsFired(), 6);
    // The empty magazine reloads again but finds one spare bullet, so it holds one round rather
    // than three, and the total ends at 7.
    w.stepSeconds(1.0f);
    EXPECT_EQ(gun().shotsFired(), 7) << "the last spare bullet";
    EXPECT_EQ(gun().ammo, 0);
    w.stepSeconds(1.0f);
    EXPECT_EQ(gun().shotsFired(), 7) << "nothing left to fire";
    EXPECT_FALSE(gun().isReloading());
}

TEST_F(ShotTest, ScopeEasesTheFieldOfViewInAndBack)
{
    loadRig(R"("zoomFieldOfView": 20, "normalFieldOfView": 60, "zoomSpeed": 160, "zoomSensitivity": 0.3)");
    std::vector<float> lookFactors;
    KitHooks::onScopeLook = [&](float f) { lookFactors.push_back(f); };
    input().zoomHold = true;
    w.step();
    EXPECT_LT(cam().fieldOfView, 60.0f);
    EXPECT_GT(cam().fieldOfView, 20.0f) << "eased, not snapped";
    // The view has 40 degrees to go, which at 160 degrees per second takes 0.25 s.
    w.stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(cam().fieldOfView, 20.0f);
    input().zoomHold = false;
    w.stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(cam().fieldOfView, 60.0f);
    ASSERT_GE(lookFactors.size(), 3u);
    EXPECT_FLOAT_EQ(lookFactors.front(), 0.3f) << "slower look through the scope, every frame";
    EXPECT_FLOAT_EQ(lookFactors.back(), 1.0f) << "back to full speed once, on leaving it";
    // The factor before the last is still 0.3, so the 1.0 was sent just once. The size check above
    // keeps this index in range.
    EXPECT_FLOAT_EQ(lookFactors[lookFactors.size() - 2], 0.3f);
}

TEST_F(ShotTest, TheScopeNarrowsTheSpread)
{
    // A 0.3 m target at 20 m: 0.43 degrees across, inside the scoped spread, far inside the hip spread.
    loadRig(R"("spread": 6, "zoomSpread": 0.2, "fireRate": 0.05, "bulletsLeft": 200, "bulletsPerReload": 200)",
            box("Target", "[0, 0, 20]", "[0.3, 0.3, 0.3]"));
    int hits = 0;
    Weapon::hitHandler = [&](Weapon&, const ShotHit&) { ++hits; };
    input().fireHold = true;
    w.stepSeconds(1.0f);
    const int hipShots = gun().shotsFired();
    const int hipHits = hits;
    EXPECT_LT(hipHits, hipShots / 2) << hipHits << " of " << hipShots;

    input().fireHold = false;
    input().zoomHold = true;
    // Raises the scope a frame before the trigger, so that no counted shot is fired from the hip.
    w.step();
    hits = 0;
    input().fireHold = true;
    w.stepSeconds(1.0f);
    // shotsFired() runs on from the first half, so the hip shots are taken off. Every scoped shot
    // has to hit.
    EXPECT_EQ(hits, gun().shotsFired() - hipShots);
}

TEST_F(ShotTest, MuzzleFlashShowsBrieflyForEveryShot)
{
    // The long fireRate keeps the held trigger from firing again, and relighting the flash, before
    // the last check.
    loadRig(R"("muzzleFlashTime": 0.05, "fireRate": 0.5)");
    EXPECT_FALSE(gun().muzzleFlashVisible()) << "hidden until the first shot";
    input().fireHold = true;
    w.step();
    EXPECT_TRUE(gun().muzzleFlashVisible());
    w.stepSeconds(0.1f);
    EXPECT_FALSE(gun().muzzleFlashVisible());
}

TEST_F(ShotTest, RecoilGoesToTheLookHookOrKicksTheCameraAndSettles)
{
    loadRig(R"("recoilPitch": 2, "recoilYaw": 0, "recoilRecovery": 10, "fireRate": 1)");
    float pitch = 0.0f;
    KitHooks::onRecoil = [&](float p, float) { pitch += p; };
    pull();
    EXPECT_FLOAT_EQ(pitch, 2.0f);
    EXPECT_TRUE(math::approxEqual(cam().transform().forward(), math::kForward)) << "the hook took it";

    // Without a hook the gun kicks the camera itself. The second that follows lets the fireRate of
    // 1 allow another shot.
    KitHooks::onRecoil = nullptr;
    w.stepSeconds(1.0f);
    input().fireHold = true;
    w.step();
    input().fireHold = false;
    // A kick of 2 degrees lifts the forward vector by sin 2 = 0.035; the lower bound leaves room
    // for recovery within the same frame.
    EXPECT_GT(cam().transform().forward().y, 0.02f) << "kicked up";
    w.stepSeconds(0.5f);
    EXPECT_NEAR(cam().transform().forward().y, 0.0f, 1e-4f) << "settled back";
}

}  // namespace

// A player's shot as the game sees it: the tag of the hit collider routes it
// to a body-part relay, the bullet camera, the mission controller or the pipe;
// the relays scale the damage and carry the gun and grenade to the kill report.
#include "mission_doubles.h"
#include "mission_scene.h"

#include "mission/body_part_damage_manager.h"
#include "mission/damage_manager.h"
#include "mission/shot_impact.h"
#include "platform/kit/weapon.h"

namespace {

// A soldier with head, body and legs colliders, each with its relay.
std::string soldier(const std::string& name, float headMultiplier = 1.0f)
{
    // Collider names are the soldier's name plus Head, Body or Legs, which is how tests aim at
    // them, so each soldier in a scene needs its own name. The body relay leaves its multiplier at
    // the default of 1, and the legs halve the damage.
    return R"({"name": ")" + name + R"(", "components": [{"type": "TestSoldier"}], "children": [
        {"name": ")" + name + R"(Head", "tag": "Head", "components": [{"type": "BodyPartDamageManager", "damageMultiplier": )" +
           std::to_string(headMultiplier) + R"(}]},
        {"name": ")" + name + R"(Body", "tag": "Body", "components": [{"type": "BodyPartDamageManager"}]},
        {"name": ")" + name + R"(Legs", "tag": "Legs", "components": [{"type": "BodyPartDamageManager", "damageMultiplier": 0.5}]}]})";
}

// Adds one-level scenes and direct shots to the mission fixture. shoot() calls the weapon's
// HitObject with a chosen collider, so no aiming, ray or frame is needed to land a hit.
class ShotTest : public MissionTest {
protected:
    void loadWith(const std::string& conditions, const std::string& extraObjects)
    {
        SceneSpec layout;
        layout.levels.push_back({});
        layout.levels[0].conditions = conditions;
        layout.extraObjects = extraObjects;
        load(layout);
    }
    // Guns out of hand are inactive, so they are taken from the weapon order.
    Weapon& gun(const std::string& name)
    {
        // Slots follow weaponOrder, where 0 is the knife. Any name other than Pistol or Rifle
        // gives the sniper.
        const int slot = name == "Pistol" ? 1 : name == "Rifle" ? 2 : 3;
        return *switcher().weaponInSlot(slot);
    }
    void shoot(Weapon& weapon, const std::string& colliderName)
    {
        ShotHit hit;
        hit.object = object(colliderName);
        // Stops at a misspelled collider name, so that a shot at nothing cannot pass for a shot
        // that did no damage.
        ASSERT_TRUE(hit.object) << colliderName;
        weapon.HitObject(hit);
    }
    TestSoldier& soldierNamed(const std::string& name) { return *object(name)->getComponent<TestSoldier>(); }
};

// 100 x 0.8 = 80, while the pistol's own damage of 30 plays no part. The multiplier stays below 1
// so that the soldier survives the hit.
TEST_F(ShotTest, HeadHitDealsOneHundredTimesThePartsMultiplierWhateverTheGun)
{
    loadWith("", soldier("S", 0.8f));
    Weapon& pistol = gun("Pistol");
    pistol.damage = 30;
    shoot(pistol, "SHead");
    const TestSoldier& s = soldierNamed("S");
    EXPECT_FLOAT_EQ(s.last.damage, 80.0f);
    EXPECT_TRUE(s.last.isHead);
    EXPECT_FALSE(s.last.isPlayer) << "the relay passes the hit on as not from the player";
    EXPECT_EQ(s.last.attacker, nullptr);
    EXPECT_EQ(s.last.gunNumber, 1);
}

// The legs take 40 x 0.5 = 20 and the body 40 x 1, so Health goes from 100 to 80 to 40.
TEST_F(ShotTest, BodyAndLegsHitsDealTheWeaponsDamageTimesTheMultiplier)
{
    loadWith("", soldier("S"));
    Weapon& rifle = gun("Rifle");
    rifle.damage = 40;
    shoot(rifle, "SLegs");
    EXPECT_FLOAT_EQ(soldierNamed("S").last.damage, 20.0f);
    EXPECT_FALSE(soldierNamed("S").last.isHead);
    shoot(rifle, "SBody");
    EXPECT_FLOAT_EQ(soldierNamed("S").Health, 40.0f);
}

TEST_F(ShotTest, AHeadShotKillIsCountedAsAHeadShotWithTheKillingGun)
{
    // Three enemies are required, so this kill is not the last one and the shot stays an ordinary
    // hit. The head shot deals 100, exactly the soldier's Health, so one is enough.
    loadWith(R"("isKillEnemies": true, "totalEnemies": 3, "isKillWithHeadShot": true, "headShotCount": 1,
                "isKillWithSpecificGun": true, "specificGunKillCount": 1)",
             soldier("S"));
    // Matches the sniper's weaponNumber in the scene, so the kill counts for the special gun only
    // if the relay carries the gun number through.
    level().SpecialGunId = 3;
    shoot(gun("Sniper"), "SHead");
    EXPECT_EQ(level().killedEnemies, 1);
    EXPECT_EQ(level().KilledByHeadShots, 1);
    EXPECT_EQ(level().specialGunKilled, 1) << "the kill report names the gun that made it";
    EXPECT_EQ(gc().headShots, 1);
    // The soldier is destroyed with a 0.01 s delay, so the world has to run on before the lookup
    // comes back empty.
    w().step(2);
    EXPECT_FALSE(object("S")) << "the soldier is gone after its death";
}

TEST_F(ShotTest, TheShotAtTheLastEnemyStartsTheBulletCameraWithItsRayInsteadOfDamage)
{
    for (const char* zone : {"SBody", "SLegs", "SHead"}) {
        // Every zone needs its own world: once a camera has started, later shots no longer reach
        // it.
        freshWorld();
        loadWith(R"("isKillEnemies": true, "totalEnemies": 5)",
                 soldier("S") + R"(, {"name": "BulletCam", "components": [{"type": "TestBulletCamera"}]})");
        // Four of five kills are reported without any soldier, which makes the next shot the one
        // at the last enemy.
        kill(4);
        Weapon& rifle = gun("Rifle");
        ShotHit hit;
        hit.object = object(zone);
        // A point away from the part's own position shows that the camera gets the ray's hit point
        // and not the collider's place.
        hit.point = {0.3f, 1.4f, 37.0f};
        rifle.HitObject(hit);
        const TestBulletCamera& camera = *object("BulletCam")->getComponent<TestBulletCamera>();
        ASSERT_TRUE(camera.started) << zone;
        EXPECT_EQ(camera.shot.part, object(zone)) << "every zone hands over the part its ray hit";
        EXPECT_TRUE(math::approxEqual(camera.shot.point, hit.point)) << zone;
        EXPECT_EQ(camera.shot.gunNumber, rifle.weaponNumber) << zone;
        // The carried shot starts at the muzzle flash if the gun has one, and otherwise at the gun
        // itself.
        EXPECT_TRUE(math::approxEqual(camera.shot.muzzle, rifle.muzzleFlash ? rifle.muzzleFlash->transform().position()
                                                                            : rifle.transform().position()));
        EXPECT_TRUE(level().isLastBullet);
        EXPECT_EQ(soldierNamed("S").hits, 0);
    }
}

// S is the camera's target and T a bystander. A kill on T would fill the quota of five while the
// slow bullet is still in flight, so both must stay unhurt and the count must stay at 4.
TEST_F(ShotTest, WhileTheBulletCameraCarriesTheLastKillNoShotHurtsASoldier)
{
    loadWith(R"("isKillEnemies": true, "totalEnemies": 5)",
             soldier("S") + ", " + soldier("T") + R"(, {"name": "BulletCam", "components": [{"type": "TestBulletCamera"}]})");
    kill(4);
    shoot(gun("Pistol"), "SBody");
    const TestBulletCamera& camera = *object("BulletCam")->getComponent<TestBulletCamera>();
    ASSERT_TRUE(camera.started);
    // A held trigger or the auto-aim keeps firing during the flight.
    for (const char* part : {"SHead", "SBody", "TBody", "THead"}) shoot(gun("Rifle"), part);
    EXPECT_EQ(soldierNamed("S").hits, 0) << "the target dies only by the slow bullet";
    EXPECT_EQ(soldierNamed("T").hits, 0) << "nor may another kill overtake it";
    EXPECT_EQ(camera.starts, 1);
    EXPECT_EQ(level().killedEnemies, 4);
}

TEST_F(ShotTest, OnceTheMissionHasEndedTheLastShotIsAnOrdinaryHitAndTheCameraHearsOfTheEnd)
{
    loadWith(R"("isKillEnemies": true, "totalEnemies": 5)",
             soldier("S") + R"(, {"name": "BulletCam", "components": [{"type": "TestBulletCamera"}]})");
    kill(4);
    // Ends the mission with four of five kills done, so the next shot would still count as the
    // last one if the end were ignored.
    gc().setGameOver();
    const TestBulletCamera& camera = *object("BulletCam")->getComponent<TestBulletCamera>();
    EXPECT_EQ(camera.missionEnds, 1);
    shoot(gun("Pistol"), "SHead");
    EXPECT_FALSE(camera.started) << "no slow motion over the game-over screen";
    EXPECT_EQ(soldierNamed("S").hits, 1);
}

// The head is chosen because it deals 100 and kills at once; a pistol body hit would deal only 20
// and leave the fifth kill open.
TEST_F(ShotTest, WithoutABulletCameraTheLastShotStillKills)
{
    loadWith(R"("isKillEnemies": true, "totalEnemies": 5)", soldier("S"));
    kill(4);
    shoot(gun("Pistol"), "SHead");
    EXPECT_EQ(level().killedEnemies, 5);
    EXPECT_TRUE(gc().isMissionCompleted);
}

// With no kill conditions there is no last enemy to work out, so the hit goes to the soldier as
// usual even with a camera in the scene.
TEST_F(ShotTest, ALevelWithoutAQuotaNeverStartsTheBulletCamera)
{
    loadWith("", soldier("S") + R"(, {"name": "BulletCam", "components": [{"type": "TestBulletCamera"}]})");
    shoot(gun("Pistol"), "SBody");
    EXPECT_FALSE(object("BulletCam")->getComponent<TestBulletCamera>()->started);
    EXPECT_EQ(soldierNamed("S").hits, 1);
}

TEST_F(ShotTest, CiviliansTakeHitsOnlyUntilTheKillQuotaIsMet)
{
    loadWith(R"("isKillEnemies": true, "totalEnemies": 1)",
             R"({"name": "C", "components": [{"type": "TestCivilian"}], "children": [
                   {"name": "CBody", "tag": "Civilian", "components": [{"type": "BodyPartDamageManager", "damageMultiplier": 2}]}]})");
    shoot(gun("Pistol"), "CBody");
    const TestCivilian& c = *object("C")->getComponent<TestCivilian>();
    EXPECT_EQ(c.hits, 1);
    // The pistol's default damage of 20 times the relay's multiplier of 2.
    EXPECT_FLOAT_EQ(c.last.damage, 40.0f);
    EXPECT_NE(c.last.attacker, nullptr) << "civilians learn who shot them";
    // Fills the quota of one, after which the same shot must leave the civilian's count at 1.
    kill(1);
    shoot(gun("Pistol"), "CBody");
    EXPECT_EQ(c.hits, 1);
}

TEST_F(ShotTest, PipeShotBreaksThePipeOnlyAfterTheMolotov)
{
    SceneSpec layout;
    layout.levels.push_back({});
    layout.extraObjects = R"({"name": "Pipe", "tag": "Pipe"})";
    load(layout);
    // Added to the level object after loading, because that is where the pipe handling finds it.
    // The first shot, with molotovFired still false, has to do nothing.
    TestHostageLevel& hostages = *gc().levelObj->addComponent<TestHostageLevel>();
    shoot(gun("Pistol"), "Pipe");
    EXPECT_EQ(hostages.pipeBreaks, 0);
    hostages.molotovFired = true;
    // Set to a visible value first, so that the -1 below can only come from the pipe shot.
    hud().countdownSeconds = 20;
    shoot(gun("Pistol"), "Pipe");
    EXPECT_EQ(hostages.pipeBreaks, 1);
    EXPECT_EQ(hud().countdownSeconds, -1) << "the countdown display is hidden";
}

// The zone has neither a relay nor a soldier, so its tag alone has to activate the level's enemies
// and switch the trigger object off.
TEST_F(ShotTest, HitOnAnEnemyHitZoneWakesTheLevel)
{
    SceneSpec layout;
    layout.levels.push_back({});
    layout.levels[0].controller = R"("activationTrigger": {"ref": "trigger"})";
    layout.levels[0].children = R"({"id": "trigger", "name": "Trigger"})";
    layout.extraObjects = R"({"name": "Zone", "tag": "EnemyBody"})";
    load(layout);
    shoot(gun("Pistol"), "Zone");
    EXPECT_TRUE(level().allEnemiesActive);
    EXPECT_FALSE(level().activationTrigger->activeSelf());
}

TEST_F(ShotTest, EveryShotAlertsEverySoldier)
{
    loadWith("", soldier("A") + ", " + soldier("B"));
    // Goes through the fire input and one frame rather than HitObject, since the alert belongs to
    // firing and not to hitting: neither soldier is aimed at, and each hears one shot once.
    kitInput().fireHold = true;
    w().step();
    EXPECT_EQ(soldierNamed("A").alerts, 1);
    EXPECT_EQ(soldierNamed("B").alerts, 1);
}

TEST_F(ShotTest, RelaysAreQuietWithoutAnOwnerAndTheSingleArgumentFormOnlyLogs)
{
    loadWith("", R"({"name": "Loose", "tag": "Body", "components": [{"type": "BodyPartDamageManager"}]})");
    shoot(gun("Pistol"), "Loose");  // no soldier above the part: no damage, no crash
    // The form that takes a bare number carries no gun, part or grenade data, and is expected to
    // write a log line only.
    object("Loose")->getComponent<BodyPartDamageManager>()->ApplyDamage(10.0f);
    EXPECT_TRUE(w().log().contains("No Damage is programmed"));
}

TEST_F(ShotTest, GrenadeBlastThroughTheRelayCarriesTheGrenadeToTheKillReport)
{
    // The quota of two leaves the enemy task open after this kill, so the grenade task has to
    // complete by its own count.
    loadWith(R"("isKillEnemies": true, "totalEnemies": 2, "isKillWithGrenade": true, "grenadeKillEnemyCount": 1)",
             soldier("S"));
    DamageArgs blast;
    blast.damage = 150.0f;
    blast.isExplosion = true;
    blast.isGrenade = true;
    // Handed straight to the relay, as no gun is involved. 150 x 1 is more than the soldier's 100
    // Health, so a single blast makes the kill, and isGrenade must survive the relay although
    // isExplosion does not.
    object("SBody")->getComponent<BodyPartDamageManager>()->ApplyDamage(blast);
    EXPECT_FALSE(soldierNamed("S").last.isExplosion) << "the relay passes every hit on as not an explosion";
    EXPECT_EQ(level().killedWithGrenade, 1);
    EXPECT_TRUE(level().isGrenadeTaskCompleted);
}

TEST_F(ShotTest, DamagePropHurtsOnlyThePlayer)
{
    loadWith("", R"({"name": "Spikes", "components": [{"type": "DamageManager", "damage": 12}]}, {"name": "Crate", "tag": "Wall"})");
    DamageManager& spikes = *object("Spikes")->getComponent<DamageManager>();
    // Touches are reported by direct call, without physics. The crate must change nothing; the
    // player then loses 12 of 100, and the controller's playerHP and the body's hitPoints have to
    // agree on 88.
    spikes.touchedBy(*object("Crate"));
    EXPECT_FLOAT_EQ(gc().playerHP, 100.0f);
    spikes.touchedBy(*object("Player"));
    EXPECT_FLOAT_EQ(gc().playerHP, 88.0f);
    EXPECT_FLOAT_EQ(body().hitPoints, 88.0f);
}

}  // namespace

// Damage by body part, the one kill report with the part, gun and grenade
// that made it, the health bar, what is left after death in each shooting
// mode, and the bullet camera's kill, which leaves nothing.
#include "soldier_scene.h"

#include "characters/enemy_health_bar.h"
#include "mission/body_part_damage_manager.h"
#include "mission/kill_report.h"
#include "mission/shot_impact.h"

namespace {

// Stands in for a health bar and keeps what it is told. It is a Component so that it can be added
// to the soldier's own object, and an EnemyHealthBar so that HealthLocator can point to it.
class RecordingHealthBar : public Component, public EnemyHealthBar {
public:
    // In order of arrival, the first fill by the set-up included.
    std::vector<float> values;
    bool destroyedBar = false;
    void updateBarValue(float value) override { values.push_back(value); }
    void DestroyHealthBar() override { destroyedBar = true; }
};

class SoldierDamageTest : public SoldierTest {
protected:
    // Hands the gun a finished hit on the named zone, with no aiming and no ray, so the damage
    // does not depend on the scene's geometry. A missing zone fails the test but returns only from
    // this helper; the caller carries on.
    void shoot(int gunSlot, const std::string& zone, const std::string& soldierName = "S1")
    {
        ShotHit hit;
        hit.object = zoneOf(soldierName, zone);
        ASSERT_TRUE(hit.object) << zone;
        gun(gunSlot).HitObject(hit);
    }
    // Searches under the one soldier, since the zone names repeat on every soldier. Returns the
    // first relay's object with that name, or null when there is none.
    GameObject* zoneOf(const std::string& soldierName, const std::string& zone)
    {
        std::vector<BodyPartDamageManager*> relays;
        object(soldierName)->getComponentsInChildren(relays);
        for (BodyPartDamageManager* r : relays)
            if (r->gameObject().name == zone) return &r->gameObject();
        return nullptr;
    }
};

// One shot at a soldier with full health, and what it leaves.
struct HitCase {
    const char* zone;
    int gunSlot;  // 1 pistol (30), 2 rifle (40), 3 sniper (90)
    float health;
    const char* reported;  // "" when the soldier lives
};

class DamageByZone : public SoldierDamageTest, public ::testing::WithParamInterface<HitCase> {};

// A single hit from full health. The empty reported text stands for a survivor, and from it follow
// the expected dead flag, the kill count and the head-shot count.
TEST_P(DamageByZone, RemovesTheZonesShareAndAKillNamesThePart)
{
    const HitCase& c = GetParam();
    load();
    pastSetUp();
    shoot(c.gunSlot, c.zone);
    TerroristController& s = soldier();
    EXPECT_FLOAT_EQ(s.Health, c.health);
    // Tests the first character: an empty string starts with its terminating zero.
    const bool killed = *c.reported != 0;
    EXPECT_EQ(s.dead, killed);
    EXPECT_EQ(level().killedEnemies, killed ? 1 : 0);
    EXPECT_EQ(gc().headShots, std::string(c.reported) == "Head" ? 1 : 0);
}

// Full health is 100. The rifle's 40 leaves 60 on the body, but on the legs only 40 x 0.5 = 20 is
// taken and 80 is left; the sniper's 90 on the body leaves 10. The head kills even with the
// pistol, the weakest gun.
INSTANTIATE_TEST_SUITE_P(Zones, DamageByZone,
                         ::testing::Values(HitCase{"HeadZone", 1, 0.0f, "Head"},  // 100 whatever the gun
                                           HitCase{"BodyZone", 2, 60.0f, ""},
                                           HitCase{"LegsZone", 2, 80.0f, ""},     // multiplier 0.5
                                           HitCase{"BodyZone", 3, 10.0f, ""}),
                         [](const auto& p) { return std::string(p.param.zone) + "_gun" + std::to_string(p.param.gunSlot); });

// Measures how far the Body child leans from its pose before the hit. The rifle on the body takes
// 40 of 100, so the soldier survives and the lean cannot come from dying.
TEST_F(SoldierDamageTest, AHitHeLivesThroughMakesHimFlinchForAMomentThenStandAgain)
{
    load();
    pastSetUp();
    Transform* body = object("S1")->transform().find("Body");
    ASSERT_TRUE(body);
    const Quat upright = body->localRotation();
    // Angle in degrees between two rotations. The absolute value is needed because q and -q are
    // the same rotation, and the cap at 1 because rounding can push the dot product just above it,
    // where acos gives NaN. A dot product of 0.9914 is a lean of about 15 degrees.
    const auto tilt = [&] { return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(upright, body->localRotation()))))); };
    shoot(2, "BodyZone");
    ASSERT_FALSE(soldier().dead);
    float most = 0.0f;
    // Keeps the largest lean over these frames, so the test does not depend on which frame holds
    // the peak.
    for (int frame = 0; frame < 12; ++frame) {  // a fifth of a second
        w().step();
        most = std::max(most, tilt());
    }
    EXPECT_GT(most, 15.0f) << "a clear flinch";
    w().stepSeconds(0.5f);
    EXPECT_LT(tilt(), 5.0f) << "and over within half a second";
}

// S1 dies to the sniper and S2 to a grenade. All three kill tasks are switched on, so a report
// made twice or with the wrong cause would show in one of the counters.
TEST_F(SoldierDamageTest, KillIsReportedOnceWithTheGunAndTheGrenadeThatMadeIt)
{
    SoldierScene scene;
    scene.soldiers = {SoldierSetup{"S1", {0, 0, 5}, ""}, SoldierSetup{"S2", {6, 0, 5}, ""}};
    // The targets lie above the two kills made here, so the mission stays open and goes on
    // counting.
    scene.conditions = R"("isKillEnemies": true, "totalEnemies": 5, "isKillWithHeadShot": true, "headShotCount": 3,
                          "isKillWithSpecificGun": true, "specificGunKillCount": 3,
                          "isKillWithGrenade": true, "grenadeKillEnemyCount": 3)";
    scene.meta = R"("gunType": "M4")";
    load(scene);
    pastSetUp();
    ASSERT_EQ(level().SpecialGunId, 2) << "the rifle is the special gun";

    // Two sniper hits in one frame take S1 to 0 and below: one report.
    shoot(3, "BodyZone", "S1");
    // The first hit leaves 10 of 100 and the second kills. No frame is stepped between them, so S1
    // is still in the scene for the late hit that follows.
    shoot(3, "BodyZone", "S1");
    EXPECT_EQ(level().killedEnemies, 1);
    shoot(2, "LegsZone", "S1");  // in its last 0.01 s: a hit, no report
    EXPECT_EQ(level().killedEnemies, 1);
    // The late hit came from the rifle, which is the special gun here. A count of 1 would mean
    // that it had taken over the sniper's kill.
    EXPECT_EQ(level().specialGunKilled, 0);
    EXPECT_EQ(level().KilledByHeadShots, 0);

    // A grenade blast reaches S2 through its three zones.
    DamageArgs blast;
    // The same arguments go to all three zones with no frame between them, so S2 must absorb the
    // hits that follow its death without a second report.
    blast.damage = 60;
    blast.isExplosion = true;
    blast.isGrenade = true;
    for (const char* zone : {"HeadZone", "BodyZone", "LegsZone"})
        zoneOf("S2", zone)->getComponent<BodyPartDamageManager>()->ApplyDamage(blast);
    EXPECT_EQ(level().killedEnemies, 2);
    EXPECT_EQ(level().killedWithGrenade, 1);
    EXPECT_EQ(level().KilledByHeadShots, 0) << "a blast is never a head shot";
    // One frame is longer than the 0.01 s a dead soldier stays, so both are gone after it.
    w().step();
    EXPECT_FALSE(object("S1"));
    EXPECT_FALSE(object("S2"));
}

TEST_F(SoldierDamageTest, RifleKillCountsForTheSpecialGunTask)
{
    SoldierScene scene;
    scene.conditions = R"("isKillEnemies": true, "totalEnemies": 5, "isKillWithSpecificGun": true, "specificGunKillCount": 3)";
    scene.meta = R"("gunType": "M4")";
    load(scene);
    pastSetUp();
    // At 40 a hit the health goes 100, 60, 20 and then to 0, so only the third shot kills and one
    // special-gun kill is counted.
    for (int i = 0; i < 3; ++i) shoot(2, "BodyZone");
    EXPECT_EQ(level().killedEnemies, 1);
    EXPECT_EQ(level().specialGunKilled, 1);
}

// The bar is given the health before it is cut off at 0, as a fraction of 100: 100 - 30 gives 0.7,
// then 70 - 120 = -50 gives -0.5. The soldier's own Health stops at 0.
TEST_F(SoldierDamageTest, HealthBarFollowsEveryHitBelowZeroOnAnOverkillThenGoes)
{
    load();
    TerroristController& s = soldier();
    RecordingHealthBar* bar = s.gameObject().addComponent<RecordingHealthBar>();
    // Has to happen before pastSetUp(), because the set-up sends the first value, 1.0.
    s.HealthLocator.reset(bar);
    pastSetUp();
    ASSERT_EQ(bar->values, std::vector<float>{1.0f}) << "set-up fills it";
    shoot(1, "BodyZone");                   // 30
    DamageArgs big;
    big.damage = 120;
    zoneOf("S1", "BodyZone")->getComponent<BodyPartDamageManager>()->ApplyDamage(big);
    EXPECT_EQ(bar->values, (std::vector<float>{1.0f, 0.7f, -0.5f}));
    EXPECT_TRUE(bar->destroyedBar);
    EXPECT_FLOAT_EQ(s.Health, 0.0f);
}

// The soldier is alerted first so that it has a routine to lose. The checks before the step see it
// dead but present; those after it see it gone.
TEST_F(SoldierDamageTest, DeathStopsTheSoldierAndRemovesItAHundredthOfASecondLater)
{
    SoldierScene scene;
    scene.conditions = R"("isKillEnemies": true, "totalEnemies": 5)";  // the kill ends nothing
    load(scene);
    pastSetUp();
    TerroristController& s = soldier();
    s.getAlert();
    w().stepSeconds(0.6f);
    const std::size_t routinesAlive = w().engine().routineCount();
    ASSERT_GE(routinesAlive, 1u);
    shoot(1, "HeadZone");
    EXPECT_TRUE(s.isDeadEnemy);
    EXPECT_FALSE(s.isShooting());
    // Exactly one fewer: the death must end this soldier's routine and leave the others running.
    EXPECT_EQ(w().engine().routineCount(), routinesAlive - 1) << "its alert routine stopped";
    EXPECT_TRUE(object("S1")) << "still there in the frame of the hit";
    w().step();
    EXPECT_FALSE(object("S1"));
    EXPECT_EQ(count("SoldierDeadBody"), 0) << "no special mode: nothing is left";
}

// A shooting mode, named by its level flag, with the log text and the remains expected of a death
// in it.
struct ModeCase {
    const char* flag;
    const char* log;
    bool atPlacement;  // else where the soldier stood
    bool dropsGun;
};

class BodyReplacement : public SoldierDamageTest, public ::testing::WithParamInterface<ModeCase> {};

// Kills with a head shot in the given mode, then looks for exactly one body, at the placement
// point or where the soldier stood.
TEST_P(BodyReplacement, LeavesTheBodyWhereTheModeSays)
{
    const ModeCase& c = GetParam();
    SoldierScene scene;
    scene.level = std::string("\"") + c.flag + "\": true";
    // Far from the DeathSpot at (-4, 3, 12), so a body in the wrong one of the two places cannot
    // pass.
    scene.soldiers[0].position = {2, 0, 6};
    scene.soldiers[0].fields = R"("deathPlacementPos": {"ref": "spot"})";
    scene.extraObjects = R"({"id": "spot", "name": "DeathSpot", "position": [-4, 3, 12]})";
    load(scene);
    pastSetUp();
    // Copied before the shot, because the soldier's object is gone after the next step.
    const Vec3 stood = soldier().transform().position();
    shoot(1, "HeadZone");
    EXPECT_TRUE(w().log().contains(c.log));
    w().step();
    EXPECT_FALSE(object("S1"));
    GameObject* body = object("SoldierDeadBody");
    ASSERT_TRUE(body);
    const Vec3 expected = c.atPlacement ? Vec3(-4, 3, 12) : stood;
    EXPECT_LT(glm::length(body->transform().position() - expected), 1e-4f) << str(body->transform().position());
    // Of the three modes only isBubbleShooting leaves a rifle behind.
    EXPECT_EQ(count("DroppedRifle"), c.dropsGun ? 1 : 0);
    EXPECT_EQ(count("SoldierDeadBody"), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, BodyReplacement,
                         ::testing::Values(ModeCase{"isBubbleShooting", "Bubble Ragdoll", true, true},
                                           ModeCase{"isNetShooting", "Net Ragdoll", false, false},
                                           ModeCase{"isHangOnShooting", "Hang Ragdoll", true, false}),
                         [](const auto& p) { return std::string(p.param.flag); });

class BodyWithoutPlacement : public SoldierDamageTest, public ::testing::WithParamInterface<const char*> {};

// A soldier with no placement point is a normal case (a level may leave it
// out): the body lies where he stood, and nothing is logged about it.
TEST_P(BodyWithoutPlacement, LiesWhereTheSoldierStoodAndNothingIsLogged)
{
    SoldierScene scene;
    scene.level = std::string("\"") + GetParam() + "\": true";
    // Two soldiers at different places, so that each body has to be matched to its own soldier and
    // not to one shared spot.
    scene.soldiers = {SoldierSetup{"S1", {2, 0, 6}, R"("deathPlacementPos": null)"},
                      SoldierSetup{"S2", {-3, 0, 8}, R"("deathPlacementPos": null)"}};
    load(scene);
    pastSetUp();
    const std::vector<Vec3> stood{soldier("S1").transform().position(), soldier("S2").transform().position()};
    shoot(1, "HeadZone", "S1");
    shoot(1, "HeadZone", "S2");
    w().step();
    std::vector<Vec3> bodies;
    // The comparison below goes by index, so it relies on the engine listing the bodies in the
    // order of the kills, S1 before S2.
    for (GameObject* o : Engine::get().objects())
        if (o->name == "SoldierDeadBody") bodies.push_back(o->transform().position());
    // An assertion and not an expectation, since the loop below reads both entries.
    ASSERT_EQ(bodies.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_LT(glm::length(bodies[i] - stood[i]), 1e-4f) << str(bodies[i]) << " vs " << str(stood[i]);
    EXPECT_FALSE(w().log().contains("deathPlacementPos"));
}

// These are the two modes that use the placement point; under isNetShooting the body lies where
// the soldier stood in any case.
INSTANTIATE_TEST_SUITE_P(Modes, BodyWithoutPlacement, ::testing::Values("isBubbleShooting", "isHangOnShooting"),
                         [](const auto& p) { return std::string(p.param); });

// Takes the same cases as BodyReplacement, but reads just flag and log: no body or gun may be left
// in any mode.
class TakenByTheBulletCamera : public SoldierDamageTest, public ::testing::WithParamInterface<ModeCase> {};

// The kill goes through killSoldierPart() with PartKill::Trapped instead of a gun's hit. It must
// count like a normal kill and stop the routine, yet skip the mode's own death, even though a
// placement point is set.
TEST_P(TakenByTheBulletCamera, TheSoldierGoesWholeWithOneReportAndNothingLeft)
{
    const ModeCase& c = GetParam();
    SoldierScene scene;
    scene.level = std::string("\"") + c.flag + "\": true";
    scene.conditions = R"("isKillEnemies": true, "totalEnemies": 5, "isKillWithSpecificGun": true, "specificGunKillCount": 3)";
    // Makes gun slot 3, the one passed to killSoldierPart() below, the special gun.
    scene.meta = R"("gunType": "Sniper")";
    scene.soldiers[0].fields = R"("deathPlacementPos": {"ref": "spot"})";
    scene.extraObjects = R"({"id": "spot", "name": "DeathSpot", "position": [-4, 3, 12]})";
    load(scene);
    pastSetUp();
    TerroristController& s = soldier();
    s.getAlert();
    w().stepSeconds(0.6f);
    const std::size_t routinesAlive = w().engine().routineCount();

    killSoldierPart(*zoneOf("S1", "HeadZone"), {0, 2, 0}, 3, PartKill::Trapped);
    EXPECT_TRUE(s.dead);
    EXPECT_TRUE(s.isDeadEnemy);
    EXPECT_LT(w().engine().routineCount(), routinesAlive) << "its alert routine stopped";
    EXPECT_EQ(level().killedEnemies, 1);
    // The two head-shot counters differ: KilledByHeadShots belongs to a task these conditions
    // leave out and stays 0, while gc().headShots goes up for the same kill.
    EXPECT_EQ(level().KilledByHeadShots, 0) << "no head-shot task here; the part still names it";
    EXPECT_EQ(gc().headShots, 1);
    EXPECT_EQ(level().specialGunKilled, 1) << "the sniper's kill";
    // Hits in its last hundredth of a second count nothing more.
    killSoldierPart(*zoneOf("S1", "BodyZone"), {0, 2, 0}, 3, PartKill::Trapped);
    // An ordinary gun hit after the second trapped kill: neither way in may add to the count once
    // the soldier is dead.
    shoot(3, "BodyZone");
    EXPECT_EQ(level().killedEnemies, 1);

    EXPECT_FALSE(w().log().contains(c.log)) << "no death of its own";
    w().step();
    EXPECT_FALSE(object("S1"));
    EXPECT_EQ(count("SoldierDeadBody"), 0);
    EXPECT_EQ(count("DroppedRifle"), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, TakenByTheBulletCamera,
                         ::testing::Values(ModeCase{"isBubbleShooting", "Bubble Ragdoll", true, true},
                                           ModeCase{"isNetShooting", "Net Ragdoll", false, false},
                                           ModeCase{"isHangOnShooting", "Hang Ragdoll", true, false}),
                         [](const auto& p) { return std::string(p.param.flag); });

}  // namespace

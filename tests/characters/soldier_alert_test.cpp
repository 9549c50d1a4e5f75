// What alerts a soldier and what the alert starts: a player shot, the player
// walking into its trigger, damage to a soldier that was still calm; never
// before its set-up, and only once.
#include "soldier_scene.h"

#include "characters/enemy_trigger.h"
#include "mission/body_part_damage_manager.h"

namespace {

using SoldierAlertTest = SoldierTest;

// Fires once before the set-up and once after it. The early shot must leave no trace, so that the
// later one still finds an alert to use.
TEST_F(SoldierAlertTest, ShotDuringTheFirstSecondIsIgnoredAndALaterShotAlerts)
{
    load();
    TerroristController& s = soldier();
    ASSERT_TRUE(gun(2).fire());
    // The flag is false both before set-up and after an alert. The empty MyName shows which of the
    // two this is, and the check after pastSetUp() that the flag has become true confirms it.
    EXPECT_FALSE(s.canAlertOther);
    EXPECT_TRUE(s.MyName.empty()) << "set-up has not run yet";

    pastSetUp();
    EXPECT_EQ(s.MyName, "Soldiers");
    EXPECT_TRUE(s.canAlertOther) << "the early shot did not use up the alert";
    EXPECT_EQ(s.CurrentBehave, Behave::STANDING);

    w().stepSeconds(0.2f);
    ASSERT_TRUE(gun(2).fire());
    EXPECT_FALSE(s.canAlertOther);
    w().stepSeconds(0.6f);
    EXPECT_EQ(s.CurrentBehave, Behave::AIMING_PLAYER) << "the Soldiers routine heads for its alert point";
}

// One value of TypeOfEnemies with the name and behaviour it leads to; fields carries extra soldier
// JSON and may be left out of an entry.
struct ClassCase {
    const char* typeOfEnemies;
    const char* myName;
    Behave afterHalfASecond;  // what the alert routine has set 0.6 s after the alert
    const char* fields = "";
};

// SoldierTest is already a gtest fixture, so the parameter comes in through WithParamInterface and
// not TestWithParam, which would bring in a second Test base.
class AlertRoutineByClass : public SoldierTest, public ::testing::WithParamInterface<ClassCase> {};

// Calls getAlert() directly, so the result depends on the class alone and not on which event
// raised the alert.
TEST_P(AlertRoutineByClass, StartsTheRoutineOfItsClass)
{
    const ClassCase& c = GetParam();
    SoldierScene scene;
    // Builds the inside of a JSON object. The comma goes in only when there are extra fields,
    // giving for instance "TypeOfEnemies": "Tactical", "CurrentBehave": "STANDING", "AlertTime":
    // 3.
    scene.soldiers[0].fields = std::string(R"("TypeOfEnemies": ")") + c.typeOfEnemies + R"(", "CurrentBehave": "STANDING")" +
                                (*c.fields ? std::string(", ") + c.fields : "");
    load(scene);
    pastSetUp();
    TerroristController& s = soldier();
    EXPECT_EQ(s.MyName, c.myName);
    s.getAlert();
    EXPECT_FALSE(s.canAlertOther);
    w().stepSeconds(0.6f);
    // Compared as integers so that a failure prints readable numbers.
    EXPECT_EQ(static_cast<int>(s.CurrentBehave), static_cast<int>(c.afterHalfASecond)) << c.typeOfEnemies;
}

// The 3 s AlertTime is far longer than the 0.6 s the test waits, so the tactical classes are
// caught while still hesitating.
INSTANTIATE_TEST_SUITE_P(
    Classes, AlertRoutineByClass,
    ::testing::Values(ClassCase{"Chief", "Chiefs", Behave::AIMING_PLAYER},
                      ClassCase{"Soldier", "Soldiers", Behave::AIMING_PLAYER},
                      ClassCase{"Ranger", "Rangers", Behave::StandingRoof},
                      ClassCase{"Roof", "RoofTarget", Behave::StandingRoof},
                      ClassCase{"Commandor", "Commandors", Behave::AggressiveBeh},
                      ClassCase{"rocketLauncher", "rocketLauncher", Behave::STANDING},
                      // The tactical classes hesitate for AlertTime on their first alert.
                      ClassCase{"Tactical", "Tactical", Behave::AIMING_RANDOM, R"("AlertTime": 3)"},
                      ClassCase{"TacticalExpert", "TacticalExpert", Behave::AIMING_RANDOM, R"("AlertTime": 3)"},
                      // No routine: the soldier stays as it was, but cannot be alerted again.
                      ClassCase{"CustomCover", "", Behave::STANDING}),
    [](const auto& p) { return std::string(p.param.typeOfEnemies); });

// Counts the engine's routines around each alert without stepping a frame, so no routine can
// finish in between and hide a new one. The first alert adds exactly one; a direct second call and
// a real shot add none.
TEST_F(SoldierAlertTest, SecondAlertStartsNothingMore)
{
    load();
    pastSetUp();
    TerroristController& s = soldier();
    const std::size_t before = w().engine().routineCount();
    s.getAlert();
    const std::size_t alerted = w().engine().routineCount();
    EXPECT_EQ(alerted, before + 1);
    s.getAlert();
    gun(2).fire();
    EXPECT_EQ(w().engine().routineCount(), alerted);
}

// The player stands inside the sphere from the start, so arming alone has to raise the alert, with
// no fresh step across the edge. The checks at 1.8 s and 2.1 s lie on either side of the 2 s mark.
TEST_F(SoldierAlertTest, PlayerInsideTheTriggerAlertsOnceItIsArmedAfterTwoSeconds)
{
    SoldierScene scene;
    scene.playerPosition = {0, 0, 0};  // 5 m from the soldier, inside its 8 m sphere
    load(scene);
    TerroristController& s = soldier();
    const EnemyTrigger* trigger = s.gameObject().getComponentInChildren<EnemyTrigger>();
    ASSERT_TRUE(trigger);
    w().stepSeconds(1.8f);
    EXPECT_TRUE(s.canAlertOther) << "set up, and the trigger is still off";
    EXPECT_FALSE(trigger->isEnemyTrigger);
    w().stepSeconds(0.3f);
    EXPECT_TRUE(trigger->isEnemyTrigger);
    EXPECT_FALSE(s.canAlertOther);
}

TEST_F(SoldierAlertTest, PlayerWalkingIntoTheTriggerAlertsAndOtherObjectsDoNot)
{
    SoldierScene scene;
    // A kinematic body with a collider can touch a trigger as a character would, so the soldier
    // staying calm comes from what the object is and not from a contact that physics could not
    // report.
    scene.extraObjects = R"({"name": "Crate", "position": [30, 0, 30], "components": [
        {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider", "size": [1, 1, 1], "center": [0, 0.5, 0]}]})";
    load(scene);
    TerroristController& s = soldier();
    // Well past the 2 s arming time; earlier, a calm soldier would prove nothing about the crate.
    w().stepSeconds(3.0f);
    object("Crate")->transform().setPosition({1, 0, 5});
    w().stepSeconds(0.5f);
    EXPECT_TRUE(s.canAlertOther) << "only the player alerts";

    player().transform().setPosition({0, 0, 1});
    w().stepSeconds(0.2f);
    EXPECT_FALSE(s.canAlertOther);
}

// Sends the same hit twice, before and after set-up. The first must leave both soldiers ready to
// be alerted, the second must alert both although only S1 is hit.
TEST_F(SoldierAlertTest, FirstDamageToACalmSoldierAlertsEverySoldierButNotBeforeItsSetUp)
{
    SoldierScene scene;
    scene.soldiers = {SoldierSetup{"S1", {0, 0, 5}, ""}, SoldierSetup{"S2", {10, 0, 20}, ""}};
    load(scene);
    // Both soldiers have a zone of this name and the lookup is by name alone, so the assertion on
    // damageManager() below makes sure that it found S1's.
    BodyPartDamageManager* legs = object("LegsZone")->getComponent<BodyPartDamageManager>();
    ASSERT_TRUE(legs);
    ASSERT_EQ(dynamic_cast<TerroristController*>(legs->damageManager()), &soldier("S1"));
    DamageArgs hit;
    hit.damage = 10;
    legs->ApplyDamage(hit);  // during the first second: alerts nobody
    pastSetUp();
    EXPECT_TRUE(soldier("S1").canAlertOther);
    EXPECT_TRUE(soldier("S2").canAlertOther);

    legs->ApplyDamage(hit);
    EXPECT_FALSE(soldier("S1").canAlertOther);
    EXPECT_FALSE(soldier("S2").canAlertOther) << "the hit woke the other soldier too";
    // From 100 to 90 fits both hits at the legs' multiplier of 0.5: 10 x 0.5, twice.
    EXPECT_FLOAT_EQ(soldier("S1").Health, 90.0f);
}

}  // namespace

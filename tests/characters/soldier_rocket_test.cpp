// The rocket soldier: his alert routine only cycles the launcher's poses; the
// launcher on his shoulder sends a rocket each time the firing pose comes
// round during the mission, and the rocket goes off at the first thing in its
// way, hurting the player alone.
#include "soldier_scene.h"

#include "characters/rocket_launcher.h"
#include "characters/soldier_rocket.h"
#include "platform/core/time.h"
#include "platform/kit/player_body.h"

namespace {

class SoldierRocketTest : public SoldierTest {
protected:
    // A rocket soldier 20 m in front of the player, a rifleman beside the player.
    void loadRocketMan(const std::string& extraObjects = "")
    {
        SoldierScene scene;
        scene.soldiers = {SoldierSetup{"R1", {0, 0, 5}, "", "soldier_rocket_launcher"},
                          SoldierSetup{"S2", {1.5, 0, -15}, ""}};
        scene.extraObjects = extraObjects;
        load(scene);
        // Blasts reach the mission through the player's body; the rifleman's shots do not.
        PlayerBody* body = player().getComponent<PlayerBody>();
        auto reported = body->damageReported;
        body->damageReported = [this, reported](float damage) {
            blastDamage += damage;
            if (reported) reported(damage);
        };
    }
    float blastDamage = 0.0f;
    RocketLauncher& launcher() { return *soldier("R1").gameObject().getComponentInChildren<RocketLauncher>(); }
    int rocketsInFlight() const { return count("SoldierRocket"); }
    // Steps until a rocket has flown and gone off, or `seconds` pass; the times it left and went off.
    struct Flight {
        double left = -1, wentOff = -1;
    };
    Flight nextRocket(float seconds)
    {
        Flight f;
        const double end = Time::timeAsDouble() + seconds;
        while (Time::timeAsDouble() < end) {
            w().step();
            const bool flying = rocketsInFlight() > 0;
            if (flying && f.left < 0) f.left = Time::timeAsDouble();
            if (!flying && f.left >= 0) {
                f.wentOff = Time::timeAsDouble();
                break;
            }
        }
        return f;
    }
};

TEST_F(SoldierRocketTest, TheTemplateMakesARocketLauncherSoldier)
{
    loadRocketMan();
    pastSetUp();
    EXPECT_EQ(soldier("R1").MyName, "rocketLauncher");
    EXPECT_EQ(launcher().rocketsFired(), 0);
}

TEST_F(SoldierRocketTest, AlertedHeFiresOneRocketEachTimeTheFiringPoseComesRound)
{
    loadRocketMan();
    gc().startMissionOnClick();
    pastSetUp();
    soldier("R1").getAlert();
    const double alerted = Time::timeAsDouble();
    // The routine reaches the firing pose 14 to 19 s after the alert (1 + 3 + 0.2 + 3..4 + 7..11 s).
    const Flight first = nextRocket(25.0f);
    ASSERT_GE(first.left, 0.0) << "no rocket";
    EXPECT_GE(first.left - alerted, 14.0);
    EXPECT_LE(first.left - alerted, 19.5);
    EXPECT_EQ(launcher().rocketsFired(), 1);
    // 20 m at 28 m/s; on the player, or just past him when the spread made it miss.
    ASSERT_GE(first.wentOff, 0.0);
    EXPECT_NEAR(first.wentOff - first.left, 20.0 / 28.0, 0.15);
    EXPECT_GT(blastDamage, 2.0f) << "its blast reaches the player";
    EXPECT_LE(blastDamage, 6.0f);
    EXPECT_FLOAT_EQ(soldier("S2").Health, 100.0f) << "a soldier's rocket hurts the player alone";
    // One a cycle: the next comes a whole cycle (about 15 to 21 s) later.
    const Flight second = nextRocket(25.0f);
    ASSERT_GE(second.left, 0.0);
    EXPECT_GT(second.left - first.left, 14.0);
    EXPECT_EQ(launcher().rocketsFired(), 2);
}

TEST_F(SoldierRocketTest, ARocketThatMissesGoesOffJustPastThePlayer)
{
    loadRocketMan();
    launcher().spread = 0.0f;
    gc().startMissionOnClick();
    pastSetUp();
    // Half a metre beside him: the rocket passes the capsule's side by a hand's breadth.
    player().transform().setPosition(Vec3(0.55f, 0.0f, -15.0f));
    GameObject::findWithTag("BulletPoint")->transform().setPosition(Vec3(0.0f, 1.6f, -15.0f));
    soldier("R1").getAlert();
    Vec3 last{0, 0, 0};
    bool flew = false;
    const double end = Time::timeAsDouble() + 25.0;
    while (Time::timeAsDouble() < end) {
        w().step();
        if (GameObject* rocket = object("SoldierRocket")) {
            flew = true;
            last = rocket->transform().position();
        } else if (flew) {
            break;
        }
    }
    ASSERT_TRUE(flew);
    EXPECT_LT(last.z, -14.5f) << str(last);
    EXPECT_GT(last.z, -16.6f) << "a metre past the aim point at most: " << str(last);
    EXPECT_GT(blastDamage, 0.0f);
}

TEST_F(SoldierRocketTest, NoRocketBeforeTheAlarmOrBeforeTheMissionStarts)
{
    loadRocketMan();
    pastSetUp();
    w().stepSeconds(25.0f);  // calm: his pose never reaches the firing one
    EXPECT_EQ(launcher().rocketsFired(), 0);
    soldier("R1").getAlert();
    w().stepSeconds(25.0f);  // alerted, but the briefing is still up
    EXPECT_EQ(launcher().rocketsFired(), 0);
    EXPECT_FLOAT_EQ(blastDamage, 0.0f);
}

TEST_F(SoldierRocketTest, ARocketGoesOffAtAWallInItsWay)
{
    // A wall 10 m in front of the player: the blast there does not reach him.
    loadRocketMan(R"({"name": "Wall", "layer": "Static", "position": [0, 1.5, -5],
                      "components": [{"type": "BoxCollider", "size": [8, 3, 0.4]}]})");
    gc().startMissionOnClick();
    pastSetUp();
    soldier("R1").getAlert();
    Vec3 last{0, 0, 0};
    const double end = Time::timeAsDouble() + 25.0;
    bool flew = false;
    while (Time::timeAsDouble() < end) {
        w().step();
        if (GameObject* rocket = object("SoldierRocket")) {
            flew = true;
            last = rocket->transform().position();
        } else if (flew) {
            break;
        }
    }
    ASSERT_TRUE(flew);
    EXPECT_GT(last.z, -4.8f - 0.5f) << "it never passed the wall: " << str(last);
    EXPECT_FLOAT_EQ(blastDamage, 0.0f);
}

}  // namespace

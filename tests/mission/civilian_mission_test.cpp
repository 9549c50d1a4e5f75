// Civilians in a mission: a civilian shot to death fails the mission 1.5 s
// later (once, however many lethal hits) and is gone 4 s after; a civilian
// dying after the quota was met leaves the won mission won. A fleeing
// civilian caught by a blast leaves a ragdoll in its pose and is removed.
#include "hud_scene.h"
#include "mission_scene.h"

#include "characters/civilian.h"
#include "characters/civilian_behavior.h"
#include "mission/body_part_damage_manager.h"
#include "platform/core/time.h"
#include "platform/data/scene_loader.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/run_report.h"

#include <fstream>

namespace {

// These tests damage civilians through their hit zones and check which ending follows, and when. A
// hit enters at the damage component of a body part and reaches the behaviour on the parent
// object. A death there marks the level and, after a delay, ends the mission through the game
// controller. The level has to be loaded before the helpers are used, since they look objects up
// by name. Later tests repeat the death with the real HUD, check the civilian template, and cover
// the separate fleeing civilian, which leaves a ragdoll behind.
class CivilianTest : public MissionTest {
protected:
    // One level with a civilian (two hit zones) and a quota of one soldier.
    void loadCivilianLevel(float health = 50.0f)
    {
        SceneSpec layout;
        layout.levels.push_back({});
        layout.levels[0].conditions = R"("isKillEnemies": true, "totalEnemies": 1)";
        // The behaviour sits on the parent and the zones on its children, so each hit has to
        // travel up. Only the head sets a multiplier: 40 damage there counts as 80.
        layout.levels[0].children = R"({"name": "Walker", "tag": "Civilian", "components": [
            {"type": "CivilianBehavior", "health": )" + std::to_string(health) + R"(}],
          "children": [{"name": "Chest", "tag": "Civilian", "components": [{"type": "BodyPartDamageManager"}]},
                       {"name": "Head", "tag": "Civilian", "components": [{"type": "BodyPartDamageManager", "damageMultiplier": 2}]}]})";
        load(layout);
        // The mission is started before any shot, so a death falls into a running mission.
        gc().startMissionOnClick();
        w().step();
    }
    void shoot(const char* part, float damage)
    {
        // The hit is applied directly, without a weapon or a ray, so the amount is exact and no
        // frame passes between two calls.
        DamageArgs hit;
        hit.damage = damage;
        object(part)->getComponent<BodyPartDamageManager>()->ApplyDamageCivilian(hit);
    }
    // Returns null once the body has been removed, so callers may dereference it only while the
    // body is still there.
    CivilianBehavior* walker()
    {
        GameObject* o = object("Walker");
        return o ? o->getComponent<CivilianBehavior>() : nullptr;
    }
};

TEST_F(CivilianTest, ShotToDeathFailsTheMissionAfterTheDelaysAndTheBodyGoes)
{
    loadCivilianLevel();
    shoot("Chest", 30.0f);
    EXPECT_FALSE(walker()->isDead) << "20 health left";
    shoot("Chest", 30.0f);
    ASSERT_TRUE(walker()->isDead);
    // The level is marked in the same call as the lethal hit, well before the game over that it
    // explains.
    EXPECT_TRUE(level().isCivilianKill);
    // The two steps bracket the delay: nothing at 1.4 s, game over by 1.55 s.
    w().stepSeconds(1.4f);
    EXPECT_FALSE(gc().isGameover) << "the game over comes 1.5 s after the death";
    w().stepSeconds(0.15f);
    EXPECT_TRUE(gc().isGameover);
    EXPECT_EQ(RunReport::endResult(), "gameover");
    w().step(120);  // the game over freezes time on the way
    EXPECT_TRUE(object("Walker")) << "the body stays 4 s";
    EXPECT_EQ(hud().gameOverScreens, 1) << "the failure screen, with the civilian message when the HUD is real";
    // The body's removal wait stands still while time is frozen, so the scale is put back to 1.
    // The 180 frames then add 3 s, which with the first 1.55 s is past the 4 s even if the frames
    // between counted for nothing.
    Time::setTimeScale(1.0f);
    w().step(180);
    EXPECT_FALSE(object("Walker"));
}

TEST_F(CivilianTest, TwoLethalHitsInOneFrameAreOneDeathAndOneGameOver)
{
    loadCivilianLevel();
    // No step separates the three hits. The head shot alone is lethal, 40 times 2 against 50
    // health, so the other two strike a civilian who is already dead.
    shoot("Head", 40.0f);
    shoot("Chest", 60.0f);
    shoot("Chest", 60.0f);
    // Health stops at 0 instead of going down to -30.
    EXPECT_EQ(walker()->health, 0.0f);
    w().step(480);
    EXPECT_EQ(hud().gameOverScreens, 1);
}

TEST_F(CivilianTest, DeathAfterTheQuotaKeepsTheWonMission)
{
    loadCivilianLevel();
    // The order matters: this kill meets the quota of one, so the mission is already won when the
    // civilian dies.
    kill(1);
    ASSERT_TRUE(gc().isMissionCompleted);
    shoot("Chest", 100.0f);  // a blast, say: the shot handling already spares civilians then
    ASSERT_TRUE(walker()->isDead);
    EXPECT_FALSE(level().isCivilianKill);
    // The 480 frames are 8 s, far beyond the 1.5 s after which a game over would have come.
    w().step(480);
    EXPECT_FALSE(gc().isGameover);
    EXPECT_EQ(hud().gameOverScreens, 0);
    EXPECT_EQ(hud().missionCompleteScreens, 1);
    EXPECT_EQ(RunReport::endResult(), "complete");
}

// With the real HUD: the failure screen names the civilian, 1.5 s + 1 s after the death.
class CivilianHudTest : public HudTest {};

TEST_F(CivilianHudTest, ShotCivilianFailsWithTheCivilianMessageAfterTheDelays)
{
    HudSceneSpec layout;
    layout.levelChildren = R"({"name": "Walker", "tag": "Civilian", "components": [{"type": "CivilianBehavior", "health": 40}],
        "children": [{"name": "Chest", "tag": "Civilian", "components": [{"type": "BodyPartDamageManager"}]}]})";
    load(layout);
    startMission();
    DamageArgs hit;
    // One hit of 50 exceeds the 40 health, so the time read next is the moment of death.
    hit.damage = 50.0f;
    object("Chest")->getComponent<BodyPartDamageManager>()->ApplyDamageCivilian(hit);
    const double died = Time::timeAsDouble();
    ASSERT_TRUE(w().stepUntil([&] { return shown(ui().gameOverParent); }, 600));
    EXPECT_NEAR(Time::timeAsDouble() - died, 2.5, 0.05) << "1.5 s to the game over, 1 s to its screen";
    // Entry 5 of the messages is the one for a killed civilian.
    EXPECT_EQ(text(ui().levelFailedText), ui().levelFailedMessage.at(5));
}

TEST(CivilianTemplate, HitZonesAreTaggedCivilianAndReachTheCivilian)
{
    TestWorld w;
    GameObject* civilian = SceneLoader::instantiate("civilian", Vec3(0, 0, 5));
    ASSERT_NE(civilian, nullptr) << SceneLoader::lastError();
    w.step();
    CivilianBehavior& behavior = *civilian->getComponent<CivilianBehavior>();
    int zones = 0;
    // The zones lie at different depths below the root, and a hit on each must still find the
    // behaviour on the root.
    for (const char* path : {"Body/BodyZone", "Body/Head/HeadZone", "LegsZone"}) {
        Transform* zone = civilian->transform().find(path);
        ASSERT_NE(zone, nullptr) << path;
        EXPECT_TRUE(zone->gameObject().compareTag("Civilian")) << path;
        DamageArgs hit;
        hit.damage = 10.0f;
        zone->gameObject().getComponent<BodyPartDamageManager>()->ApplyDamageCivilian(hit);
        ++zones;
    }
    EXPECT_EQ(zones, 3);
    // Three hits of 10 take at least 30 from 100. The check is an upper limit, because a zone may
    // multiply its damage.
    EXPECT_LT(behavior.health, 100.0f - 30.0f + 0.01f);
    EXPECT_FALSE(behavior.isDead);
}

// A fleeing civilian with one posed part; the ragdoll template has the same
// part with a rigidbody.
class FleeingTest : public ::testing::Test {
protected:
    // The ragdoll template is written into the world's own data folder. Its part starts inactive,
    // so the test can tell that taking over the pose also switches it on.
    void SetUp() override
    {
        const auto folder = w.dataDir() / "templates";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "test_ragdoll.json") << R"({"name": "Ragdoll", "children": [
            {"name": "Spine", "active": false, "components": [{"type": "Rigidbody", "mass": 1, "useGravity": false},
                                                               {"type": "SphereCollider", "radius": 0.2}]}]})";
        SceneLoader::setExtraTemplateFolder(folder.string());
    }
    // The folder and the template cache belong to SceneLoader and outlive the world, so they are
    // reset for the tests that follow.
    void TearDown() override
    {
        SceneLoader::setExtraTemplateFolder("");
        SceneLoader::clearTemplateCache();
    }
    TestWorld w;
};

TEST_F(FleeingTest, BlastLeavesARagdollInThePoseAndRemovesTheCivilian)
{
    ASSERT_TRUE(w.loadSceneJson(R"({"objects": [
      {"name": "Runner", "position": [3, 0, 4], "components": [{"type": "Civilian", "deadTemplate": "test_ragdoll"}],
       "children": [{"name": "Spine", "position": [0, 1.2, 0.3], "rotation": [0, 90, 0]}]}]})"))
        << SceneLoader::lastError();
    w.step();
    Civilian& runner = *GameObject::find("Runner")->getComponent<Civilian>();
    runner.Die();
    // Die creates the ragdoll at once but leaves the civilian in place until a later frame, so its
    // field can still be read here.
    ASSERT_TRUE(runner.deadRagdoll);
    Transform* spine = runner.deadRagdoll->transform().find("Spine");
    ASSERT_NE(spine, nullptr);
    EXPECT_TRUE(spine->gameObject().activeSelf()) << "switched on as the civilian's part is";
    // The parent is not rotated, so the offsets simply add: (3, 0, 4) plus (0, 1.2, 0.3). This is
    // checked before any step, while physics has not yet moved the part.
    EXPECT_EQ(spine->position(), Vec3(3, 1.2f, 4.3f));
    // A turn of 90 degrees about the vertical axis takes forward from +z to +x.
    EXPECT_LT(math::angleBetween(spine->forward(), Vec3(1, 0, 0)), 1.0f);
    w.step(3);
    EXPECT_FALSE(GameObject::find("Runner"));
    // No player in this scene: the push is straight up from below.
    EXPECT_GT(spine->gameObject().getComponent<Rigidbody>()->velocity().y, 1.0f);
}

TEST_F(FleeingTest, WithoutARagdollTheCivilianIsStillRemoved)
{
    ASSERT_TRUE(w.loadSceneJson(R"({"objects": [{"name": "Runner", "components": [{"type": "Civilian"}]}]})"));
    w.step();
    // No template is named, so there is no pose to hand over, and the removal must not depend on
    // one.
    GameObject::find("Runner")->getComponent<Civilian>()->Die();
    w.step();
    EXPECT_FALSE(GameObject::find("Runner"));
}

}  // namespace

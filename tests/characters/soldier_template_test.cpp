// The soldier template as scene data: its hit zones reach the soldier, its
// animator answers to every name the soldier uses, and a soldier made from
// it stands on the navmesh.
#include "soldier_scene.h"

#include "characters/soldier_animation.h"
#include "mission/body_part_damage_manager.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/physics.h"

#include <gmock/gmock.h>

namespace {

using SoldierTemplateTest = SoldierTest;

TEST_F(SoldierTemplateTest, HeadBodyAndLegsZonesAreTaggedAndRelayToTheSoldier)
{
    load();
    TerroristController& s = soldier();
    std::vector<BodyPartDamageManager*> relays;
    s.gameObject().getComponentsInChildren(relays);
    std::vector<std::string> tags;
    for (BodyPartDamageManager* relay : relays) {
        tags.push_back(relay->gameObject().tag());
        // The cast turns the relay's damage interface back into a soldier; a relay with no
        // manager, or with some other receiver, compares unequal and the message names its object.
        EXPECT_EQ(dynamic_cast<TerroristController*>(relay->damageManager()), &s) << relay->gameObject().name;
    }
    // Order among the children is free, but the match is exact: a fourth relay or a second Head
    // fails as surely as a missing one.
    EXPECT_THAT(tags, ::testing::UnorderedElementsAre("Head", "Body", "Legs"));
}

TEST_F(SoldierTemplateTest, AnimatorKnowsEveryParameterAndTheReloadStateOnLayerThree)
{
    load();
    const Animator* anim = soldier().Anim.get();
    ASSERT_TRUE(anim);
    for (std::string_view name :
         {soldier_anim::Vertical, soldier_anim::Horizontal, soldier_anim::InputMagnitude, soldier_anim::StandingPose,
          soldier_anim::VerAimAngle, soldier_anim::HorAimAngle, soldier_anim::IsShoot, soldier_anim::IsStopRU,
          soldier_anim::IsStopLU, soldier_anim::isCrouch, soldier_anim::IsReload, soldier_anim::isFlash,
          soldier_anim::isCoverLeft, soldier_anim::isCoverRight, soldier_anim::HitTrg, soldier_anim::ReloadTrg,
          soldier_anim::Dead})
        EXPECT_TRUE(anim->HasParameter(name)) << name;
    const AnimatorController* controller = anim->runtimeController();
    // Layers count from zero, so layer 3 needs at least four of them; asserting first keeps the
    // index below in range.
    ASSERT_GT(controller->layers.size(), 3u);
    EXPECT_GE(controller->layers[3].findState(soldier_anim::ReloadState), 0);
    // A second of the soldier's own running covers names he uses that the list above does not
    // hold; the log can be judged only after it.
    w().stepSeconds(1.0f);
    EXPECT_FALSE(w().log().contains("unknown")) << "a name the soldier uses is missing from the controller";
}

TEST_F(SoldierTemplateTest, SoldierStandsOnTheNavmeshWithItsMuzzleOutsideItsOwnColliders)
{
    load();
    w().step(2);
    TerroristController& s = soldier();
    ASSERT_TRUE(s.navAgent);
    EXPECT_TRUE(s.navAgent->isOnNavMesh());
    ASSERT_TRUE(s.audioController);
    ASSERT_TRUE(s.audioSouce) << "the second source for alert, hit and death sounds";
    EXPECT_NE(s.audioController.get(), s.audioSouce.get());
    ASSERT_TRUE(s.bulletSpawnPoint);
    // A ray from the muzzle straight ahead meets nothing of the soldier itself.
    RaycastHit hit;
    // The name in the message is read only when the ray was blocked, since otherwise hit may name
    // no object.
    const bool blocked = Physics::raycast(s.bulletSpawnPoint->position(), s.transform().forward(), 5.0f, hit);
    EXPECT_FALSE(blocked) << (blocked ? hit.gameObject->name : "");
}

TEST_F(SoldierTemplateTest, AKilledSoldierFallsBackwardsOntoItsPlacementPoint)
{
    SoldierScene scene;
    scene.level = R"("isBubbleShooting": true)";
    scene.soldiers[0].position = {3, 0, 6};
    load(scene);
    TerroristController& s = soldier();
    s.transform().setRotation(math::fromEuler({0.0f, 90.0f, 0.0f}));  // facing +X
    pastSetUp();
    // Taken after the turn and the set-up but before the hit, so the expected spot follows from
    // where he really stood, even if settling moved him a little.
    const Vec3 stood = s.transform().position();
    DamageArgs kill;
    kill.damage = 500.0f;
    s.damageHit(kill);
    w().step();
    GameObject* body = object("SoldierDeadBody");
    ASSERT_TRUE(body);
    // Facing +X, behind him is -X: a soldier standing at exactly (3, 0, 6) leaves his body at
    // (2.2, 0, 6). The 90 degree turn matters, since an offset along a fixed world Z would not
    // pass.
    const Vec3 expected = stood - Vec3(0.8f, 0.0f, 0.0f);  // 0.8 m behind him, on his ground
    EXPECT_LT(glm::length(body->transform().position() - expected), 1e-3f) << str(body->transform().position());
    EXPECT_FALSE(w().log().contains("deathPlacementPos"));
}

}  // namespace

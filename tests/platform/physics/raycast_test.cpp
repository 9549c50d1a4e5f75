// Ray, sphere and overlap queries: layer masks, triggers, scale, moving and
// disabled colliders, and which body part of a soldier-like object a shot hits.
#include "physics_fixture.h"

#include "platform/data/scene_loader.h"
#include "platform/physics/mesh_collider.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Unit length along +Z, so for a ray starting at z = 0 the hit distance and the z of the hit point
// are the same number.
const Vec3 kForwardRay{0, 0, 1};

struct MaskCase {
    const char* what;
    std::uint32_t mask;
    const char* onlyLayer;  // when set, the mask is this one layer (read once the table is loaded)
    const char* expected;   // nullptr: no hit
};

// Each case gives the mask as bits or as a layer name. A name wins over the bits, so cases that
// set onlyLayer leave mask at 0.
class LayerMaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(LayerMaskTest, RaySkipsLayersOutsideItsMask)
{
    // The walls stand one behind the other on the ray, with front faces at z = 4.75, 9.75 and
    // 1.75. The nearest one whose layer is in the mask therefore decides the result, and each wall
    // is the answer to one of the cases.
    TestWorld w;
    makeBox(w, "EnemyWall", {0, 0, 5}, {4, 4, 0.5f}, "Enemy");
    makeBox(w, "StaticWall", {0, 0, 10}, {4, 4, 0.5f}, "Static");
    makeBox(w, "IgnoredWall", {0, 0, 2}, {4, 4, 0.5f}, "Ignore Raycast");
    w.step();

    const MaskCase& c = GetParam();
    RaycastHit hit;
    // The name is looked up here and not in the case table, because the table's values are made
    // before this test has a world.
    const std::uint32_t mask = c.onlyLayer ? TagsAndLayers::mask({c.onlyLayer}) : c.mask;
    const bool found = Physics::raycast({0, 0, 0}, kForwardRay, 100.0f, hit, mask);
    // A case without an expected name ends here, since after a miss there is no object to compare.
    // The failure message still guards against a null gameObject.
    if (!c.expected) {
        EXPECT_FALSE(found) << c.what << " hit " << (hit.gameObject ? hit.gameObject->name : "?");
        return;
    }
    ASSERT_TRUE(found) << c.what;
    EXPECT_EQ(hit.gameObject->name, c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Masks, LayerMaskTest,
    ::testing::Values(MaskCase{"default mask skips Ignore Raycast", Physics::kDefaultRaycastLayers, nullptr, "EnemyWall"},
                      MaskCase{"Static only passes through the enemy", 0u, "Static", "StaticWall"},
                      MaskCase{"all layers", Physics::kAllLayers, nullptr, "IgnoredWall"},
                      MaskCase{"Player only hits nothing", 0u, "Player", nullptr},
                      MaskCase{"empty mask", 0u, nullptr, nullptr}));

// The query runs without a step after makeBox, so a new collider has to be visible to rays at
// once.
TEST(RaycastTest, ReportsPointNormalDistanceAndTheColliderItHit)
{
    TestWorld w;
    GameObject* wall = makeBox(w, "Wall", {1, 2, 10}, {4, 4, 2}, "Static");
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({1, 2, 0}, {0, 0, 3}, 50.0f, hit));  // direction need not be unit length
    // The front face is at 10 - 2 / 2 = 9. Counted in multiples of the direction {0, 0, 3} the
    // answer would be 3, so 9 shows that the distance is in world units.
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 9.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_EQ(hit.collider, wall->getComponent<BoxCollider>());
    EXPECT_EQ(hit.transform, &wall->transform());
    EXPECT_EQ(hit.rigidbody, nullptr);

    // 8.9 ends just short of the face at 9. The next call uses the overload that takes a Ray and
    // no distance limit.
    EXPECT_FALSE(Physics::raycast({1, 2, 0}, kForwardRay, 8.9f, hit)) << "stops at maxDistance";
    EXPECT_TRUE(Physics::raycast(Ray{{1, 2, 0}, kForwardRay}, hit));
}

TEST(RaycastTest, TriggersAreSeenOnlyWhenAsked)
{
    TestWorld w;
    GameObject* zone = makeBox(w, "Zone", {0, 0, 5}, {4, 4, 1});
    // The flag is set after the collider was added, and the queries below must already respect it.
    zone->getComponent<BoxCollider>()->isTrigger = true;
    makeBox(w, "Wall", {0, 0, 10}, {4, 4, 1});
    RaycastHit hit;
    // The zone's face at 4.5 is in front of the wall's at 9.5, so getting the wall means that the
    // ray went through the trigger. Asking for triggers turns the answer round.
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, kForwardRay, 100.0f, hit));
    EXPECT_EQ(hit.gameObject->name, "Wall");
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, kForwardRay, 100.0f, hit, Physics::kDefaultRaycastLayers, QueryTriggers::Collide));
    EXPECT_EQ(hit.gameObject->name, "Zone");
}

// A soldier built like the game's: a root with "Head", "Body" and "Legs"
// child colliders, optionally carried by a kinematic rigidbody on the root.
GameObject* makeSoldier(TestWorld& w, const Vec3& at, bool withBody)
{
    // The root has no collider of its own. A hit therefore always lands on a part, and the tests
    // climb from there to the root.
    GameObject* root = w.create("Soldier");
    root->setLayer(layerOf("Enemy"));
    root->transform().setPosition(at);
    if (withBody) root->addComponent<Rigidbody>()->isKinematic = true;
    struct Part {
        const char* name;
        Vec3 centre;
        float radius, height;
    };
    // Half the height either side of each centre gives Head 1.5 to 1.8, Body 0.8 to 1.5 and Legs 0
    // to 0.9. The shot heights 1.7, 1.2 and 0.3 each fall inside one part only.
    for (const Part& p : {Part{"Head", {0, 1.65f, 0}, 0.15f, 0.3f}, Part{"Body", {0, 1.15f, 0}, 0.3f, 0.7f},
                          Part{"Legs", {0, 0.45f, 0}, 0.25f, 0.9f}}) {
        GameObject* part = w.create(p.name, &root->transform());
        part->setTag(p.name);
        part->setLayer(layerOf("Enemy"));
        part->transform().setLocalPosition(p.centre);
        auto* capsule = part->addComponent<CapsuleCollider>();
        capsule->radius = p.radius;
        capsule->height = p.height;
    }
    return root;
}

struct PartCase {
    float height;
    const char* tag;
};

// The bool chooses whether the root carries a kinematic body, so every part is shot both with and
// without one, six cases in all.
class BodyPartTest : public ::testing::TestWithParam<std::tuple<bool, PartCase>> {};

TEST_P(BodyPartTest, ShotAtAHeightHitsThatPart)
{
    const auto [withBody, part] = GetParam();
    TestWorld w;
    GameObject* soldier = makeSoldier(w, {3, 0, 20}, withBody);
    makeBox(w, "Wall", {3, 1, 30}, {10, 4, 1}, "Static");
    w.step();
    // Soldiers move: shoot at where it is now, not where it was built.
    soldier->transform().setPosition({-2, 0, 20});
    // This step must carry the root's new position to the child colliders, through the body or
    // through the transforms alone. The widest part has radius 0.3, so a ray at x = -2 cannot
    // touch parts left behind at x = 3.
    w.step();

    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({-2, part.height, 0}, kForwardRay, 100.0f, hit));
    EXPECT_EQ(hit.gameObject->tag(), part.tag);
    // The hit names the part's own transform, while the rigidbody, when there is one, is the one
    // found on the root above it.
    EXPECT_EQ(&hit.transform->root(), &soldier->transform());
    EXPECT_EQ(hit.rigidbody, withBody ? soldier->getComponent<Rigidbody>() : nullptr);
    EXPECT_LT(hit.distance, 20.0f);
}

INSTANTIATE_TEST_SUITE_P(Parts, BodyPartTest,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values(PartCase{1.7f, "Head"}, PartCase{1.2f, "Body"},
                                                              PartCase{0.3f, "Legs"})));

TEST(RaycastTest, MaskedRayPassesThroughSoldierPartsOnAnotherLayer)
{
    TestWorld w;
    makeSoldier(w, {0, 0, 5}, true);
    makeBox(w, "Wall", {0, 1, 10}, {4, 4, 1}, "Static");
    RaycastHit hit;
    // Height 1.2 runs through the Body part at z = 5, well before the wall, so only the mask can
    // let the ray reach the wall.
    ASSERT_TRUE(Physics::raycast({0, 1.2f, 0}, kForwardRay, 100.0f, hit, TagsAndLayers::mask({"Static"})));
    EXPECT_EQ(hit.gameObject->name, "Wall");
}

// A long ray (a sniper's 800 m) past a small round part tens of metres away,
// as a shot at a head: one that passes just outside it hits nothing, one just
// inside hits its near side, never a point somewhere beyond it.
struct PastASphereCase {
    float passesAt;  // how far the ray passes from the centre of the 0.15 sphere
    float yaw;       // the part's turn (a soldier facing the shooter)
};

class PastASphere : public ::testing::TestWithParam<PastASphereCase> {};

TEST_P(PastASphere, ALongRayHitsItsNearSideOrNothing)
{
    const PastASphereCase c = GetParam();
    const Vec3 origin{0, 5.6f, 3}, centre{-4.01184f, 1.67521f, 58.1638f};
    const float radius = 0.15f;
    TestWorld w;
    makeSphere(w, "Head", centre, radius)->transform().setRotation(math::fromEuler({0, c.yaw, 5}));
    w.step();
    const Vec3 toCentre = centre - origin;
    const Vec3 across = glm::normalize(glm::cross(toCentre, Vec3(0, 1, 0)) + glm::cross(toCentre, Vec3(1, 0, 0)) * 0.8f);
    const Vec3 aim = glm::normalize(centre + across * c.passesAt - origin);
    const float along = glm::dot(toCentre, aim);
    const float off = glm::length(toCentre - aim * along);
    for (float range : {100.0f, 800.0f, 5000.0f}) {
        RaycastHit hit;
        std::vector<RaycastHit> all;
        const bool found = Physics::raycast(origin, aim, range, hit);
        Physics::raycastAll(origin, aim, range, all);
        if (off > radius + 1e-3f) {
            EXPECT_FALSE(found) << "passes " << off << " from the centre; hit at " << hit.distance << ", range " << range;
            EXPECT_TRUE(all.empty()) << "range " << range;
            continue;
        }
        if (off > radius - 1e-3f) continue;  // a graze either way
        const float nearSide = along - std::sqrt(radius * radius - off * off);
        ASSERT_TRUE(found) << "range " << range;
        EXPECT_NEAR(hit.distance, nearSide, 5e-3f) << "range " << range;
        ASSERT_EQ(all.size(), 1u) << "range " << range;
        EXPECT_NEAR(all[0].distance, nearSide, 5e-3f) << "range " << range;
    }
}

INSTANTIATE_TEST_SUITE_P(Shots, PastASphere,
                         ::testing::Values(PastASphereCase{0.0f, 184}, PastASphereCase{0.1f, 184}, PastASphereCase{0.14f, 176},
                                           PastASphereCase{0.152f, 176}, PastASphereCase{0.155f, 184},
                                           PastASphereCase{0.17f, 190}, PastASphereCase{0.25f, 176}));

TEST(RaycastTest, WorldScaleAppliesToTheShape)
{
    TestWorld w;
    GameObject* parent = w.create("Parent");
    // The scale sits on the parent alone and must reach the box's place and its size: centre 5 * 4
    // = 20, half depth 2, front face 18.
    parent->transform().setLocalScale({1, 1, 4});
    makeBox(w, "Box", {0, 0, 5}, {1, 1, 1}, "Default", &parent->transform());  // centre at z = 20, 4 deep
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, kForwardRay, 100.0f, hit));
    EXPECT_NEAR(hit.distance, 18.0f, 1e-3f);

    // Changing the scale afterwards must rebuild the shape as well as move it. With the old depth
    // of 4 the face would be at 10 - 2 = 8 instead of 9.
    parent->transform().setLocalScale({1, 1, 2});  // centre at z = 10, 2 deep
    w.step();
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, kForwardRay, 100.0f, hit));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
}

TEST(RaycastTest, StaticColliderFollowsItsTransformAndLeavesWhenDisabled)
{
    TestWorld w;
    GameObject* box = makeBox(w, "Box", {0, 0, 5}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, kForwardRay, 100.0f, hit));

    box->transform().setPosition({10, 0, 5});
    // Passes the move on to the physics side without running a step. The two rays then check that
    // the old place is empty and the new one filled.
    Physics::syncTransforms();
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, kForwardRay, 100.0f, hit));
    ASSERT_TRUE(Physics::raycast({10, 0, 0}, kForwardRay, 100.0f, hit));

    // Neither a step nor a sync follows the enable and active changes, so each has to show in the
    // very next query.
    box->getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_FALSE(Physics::raycast({10, 0, 0}, kForwardRay, 100.0f, hit));
    box->getComponent<BoxCollider>()->setEnabled(true);
    EXPECT_TRUE(Physics::raycast({10, 0, 0}, kForwardRay, 100.0f, hit));
    box->setActive(false);
    EXPECT_FALSE(Physics::raycast({10, 0, 0}, kForwardRay, 100.0f, hit));
    box->setActive(true);
    EXPECT_TRUE(Physics::raycast({10, 0, 0}, kForwardRay, 100.0f, hit));
    // Unlike the switches above, destruction is checked after a step and not straight after the
    // call.
    destroy(box);
    w.step();
    EXPECT_FALSE(Physics::raycast({10, 0, 0}, kForwardRay, 100.0f, hit));
}

TEST(RaycastTest, ShapeChangesFromCodeTakeEffect)
{
    TestWorld w;
    GameObject* ball = makeSphere(w, "Ball", {0, 0, 10}, 1.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, kForwardRay, 100.0f, hit));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
    // The radius is assigned directly, with no call that announces the change, so the step is what
    // gives the engine its chance to notice. The surface then moves from 10 - 1 = 9 to 10 - 3 = 7.
    ball->getComponent<SphereCollider>()->radius = 3.0f;
    w.step();
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, kForwardRay, 100.0f, hit));
    EXPECT_NEAR(hit.distance, 7.0f, 1e-3f);
}

TEST(RaycastTest, RaycastAllReturnsEveryHitNearestFirst)
{
    TestWorld w;
    // Created as 30, 10, 20 so that neither creation order nor its reverse happens to be sorted by
    // distance.
    for (int z : {30, 10, 20}) makeBox(w, "Box" + std::to_string(z), {0, 0, static_cast<float>(z)}, {1, 1, 1});
    const auto hits = Physics::raycastAll({0, 0, 0}, kForwardRay, 100.0f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject->name, "Box10");
    EXPECT_EQ(hits[1].gameObject->name, "Box20");
    EXPECT_EQ(hits[2].gameObject->name, "Box30");
    EXPECT_NEAR(hits[1].distance, 19.5f, 1e-3f);
    EXPECT_NEAR(hits[1].point.z, 19.5f, 1e-3f);
    // A limit of 15 keeps Box10 with its face at 9.5 and drops Box20, whose face is at 19.5.
    EXPECT_EQ(Physics::raycastAll({0, 0, 0}, kForwardRay, 15.0f).size(), 1u);
}

TEST(RaycastTest, SphereCastStopsOneRadiusShortAndSeesWhatARayMisses)
{
    TestWorld w;
    makeBox(w, "Wall", {0, 0, 10}, {2, 2, 1});
    RaycastHit hit;
    // The distance is how far the sphere's centre travels, not where it touches: the face is at
    // 9.5, less the radius 0.5 gives 9.
    ASSERT_TRUE(Physics::sphereCast({0, 0, 0}, 0.5f, kForwardRay, hit, 100.0f));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
    EXPECT_EQ(hit.gameObject->name, "Wall");
    // Passing 1.3 m beside the wall (edge at 1.0): a ray misses, a 0.5 sphere grazes it.
    EXPECT_FALSE(Physics::raycast({1.3f, 0, 0}, kForwardRay, 100.0f, hit));
    EXPECT_TRUE(Physics::sphereCast({1.3f, 0, 0}, 0.5f, kForwardRay, hit, 100.0f));
    // The wall is on the Default layer, so the same grazing cast finds nothing under a Static
    // mask.
    EXPECT_FALSE(Physics::sphereCast({1.3f, 0, 0}, 0.5f, kForwardRay, hit, 100.0f, TagsAndLayers::mask({"Static"})));
}

TEST(RaycastTest, OverlapSphereFindsTouchingCollidersOnce)
{
    TestWorld w;
    makeBox(w, "Near", {2, 0, 0}, {1, 1, 1});
    makeBox(w, "Far", {5, 0, 0}, {1, 1, 1});
    makeSphere(w, "Enemy", {0, 0, 2}, 0.5f, "Enemy");
    GameObject* compound = w.create("Pair");
    // Both boxes of the pair hang under one kinematic body, yet the query has to report each
    // collider and not one entry per body.
    compound->addComponent<Rigidbody>()->isKinematic = true;
    makeBox(w, "PairA", {-2, 0, 0}, {1, 1, 1}, "Default", &compound->transform());
    makeBox(w, "PairB", {-2, 0, 0.5f}, {1, 1, 1}, "Default", &compound->transform());

    // Sorting makes the comparison independent of the order of the results. A collider reported
    // twice would stay in the list and fail it.
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found) out.push_back(c->gameObject().name);
        std::sort(out.begin(), out.end());
        return out;
    };
    // The near boxes and the ball all come within 1.5 of the centre, so radius 1.6 reaches them
    // and 1.0 does not. Far starts at 4.5.
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 1.6f)), (std::vector<std::string>{"Enemy", "Near", "PairA", "PairB"}));
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 1.6f, TagsAndLayers::mask({"Enemy"}))), (std::vector<std::string>{"Enemy"}));
    EXPECT_TRUE(Physics::overlapSphere({0, 0, 0}, 1.0f).empty());
}

TEST(RaycastTest, MeshColliderFromAScenePrimitive)
{
    TestWorld w;
    ASSERT_TRUE(w.loadSceneJson(R"({"objects": [
        {"name": "Floor", "position": [0, -1, 0], "scale": [2, 1, 2],
         "components": [{"type": "MeshCollider", "mesh": "plane"}]},
        {"name": "Crate", "position": [0, 0, 8], "scale": [2, 2, 2],
         "components": [{"type": "MeshCollider", "mesh": "box", "center": [0, 0, 0.5]}]}
    ]})")) << SceneLoader::lastError();
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({9, 5, 9}, {0, -1, 0}, 100.0f, hit));  // the plane spans 20 x 20 after scale
    EXPECT_EQ(hit.gameObject->name, "Floor");
    EXPECT_NEAR(hit.distance, 6.0f, 1e-3f);
    // A mesh hit also says which triangle was struck, so the index must not be negative.
    EXPECT_GE(hit.triangleIndex, 0);
    // The ray runs at y = 0, above the floor at -1. The crate's centre offset is scaled with it:
    // ignoring the offset would give 7, leaving it unscaled 7.5.
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, kForwardRay, 100.0f, hit));
    EXPECT_EQ(hit.gameObject->name, "Crate");
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);  // centre 8 + 0.5 * 2, half depth 1
}

}  // namespace

// Rays skip the broadphase's set of moving objects when it holds none of the
// mask's layers; a body that starts moving, stops, or changes layer must
// still be seen by every mask that wants it.
TEST(RaycastTest, MovingBodiesAreSeenByTheirLayerWhetherMovingOrAtRest)
{
    TestWorld w;
    makeBox(w, "Wall", {0, 1, 20}, {10, 4, 1}, "Static");
    GameObject* walker = makeBox(w, "Walker", {0, 1, 10}, {1, 2, 1}, "Enemy");
    walker->addComponent<Rigidbody>()->isKinematic = true;
    const std::uint32_t statics = TagsAndLayers::mask({"Static"}), enemies = TagsAndLayers::mask({"Enemy"});
    const auto firstHit = [](std::uint32_t mask) {
        RaycastHit hit;
        return Physics::raycast({0, 1, 0}, kForwardRay, 100.0f, hit, mask) ? hit.gameObject->name : std::string("nothing");
    };
    // At rest long enough to have left the moving set.
    w.step(10);
    EXPECT_EQ(firstHit(statics), "Wall");
    EXPECT_EQ(firstHit(enemies), "Walker");
    // Walking: back in the moving set, under rays cast between its moves.
    for (int i = 0; i < 10; ++i) {
        walker->transform().setPosition({0, 1, 10.0f - 0.05f * static_cast<float>(i)});
        w.step();
        EXPECT_EQ(firstHit(statics), "Wall") << "frame " << i;
        EXPECT_EQ(firstHit(enemies), "Walker") << "frame " << i;
        EXPECT_EQ(firstHit(statics | enemies), "Walker") << "frame " << i;
    }
    // A new layer while moving: the Static ray now stops at it, the Enemy ray passes.
    walker->setLayer(layerOf("Static"));
    walker->transform().setPosition({0, 1, 9});
    w.step();
    EXPECT_EQ(firstHit(statics), "Walker");
    EXPECT_EQ(firstHit(enemies), "nothing");
    // A resting collider moved by code between steps joins the moving set
    // at once, after rays have seen that set without its layer.
    GameObject* crate = makeBox(w, "Crate", {5, 1, 5}, {1, 2, 1}, "Enemy");
    w.step(10);
    EXPECT_EQ(firstHit(enemies), "nothing");
    crate->transform().setPosition({0, 1, 5});
    Physics::syncTransforms();
    EXPECT_EQ(firstHit(enemies), "Crate");
}

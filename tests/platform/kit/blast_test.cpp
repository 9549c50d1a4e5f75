// Blasts: each victim in the radius is hit once, through its nearest
// collider, with the damage falling off with distance; nothing outside the
// radius is touched. A flash-bang hurts nobody, shows no fireball and calls
// the flash hook; bodies are pushed either way; the player's own body takes
// its share directly.
#include "kit_fixture.h"

#include "platform/kit/blast.h"
#include "platform/kit/explosive.h"
#include "platform/kit/player_body.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

#include <vector>

namespace {

// The name is copied instead of keeping the collider, so a hit can still be checked after its
// object is gone.
struct Hit {
    std::string victim;    // the collider's object
    float damage;
    BlastKind kind;
};

// A soldier-like victim: two body-part colliders under one object.
std::string soldierAt(const std::string& position)
{
    // The children's positions are relative to the soldier. The body box spans heights 0.6 to 1.4
    // and reaches 0.15 m towards the blast, so for a soldier 3 m away its face is 2.85 m from a
    // bomb at height 1. The head is slightly farther, about 2.9 m, as it lies above that height.
    return R"({"name": "Soldier", "position": )" + position + R"(, "children": [
        {"name": "SBody", "position": [0, 1, 0], "components": [{"type": "BoxCollider", "size": [0.5, 0.8, 0.3]}]},
        {"name": "SHead", "position": [0, 1.7, 0], "components": [{"type": "BoxCollider", "size": [0.3, 0.3, 0.3]}]}]})";
}

// The blast argument is a JSON object pasted in as it stands, so each test names just the settings
// it cares about.
std::string bomb(const std::string& blast, float fuse = 0.5f, const std::string& position = "[0, 1, 0]")
{
    return R"({"name": "Bomb", "position": )" + position + R"(, "components": [{"type": "Explosive", "fuseTime": )" +
           std::to_string(fuse) + R"(, "blast": )" + blast + "}]}";
}

// Records what the kit's hooks report. The hooks capture the fixture itself, so its two lists are
// filled while the world is stepped and can be read between steps.
class BlastTest : public KitWorldTest {
protected:
    BlastTest()
    {
        KitHooks::onExplosionHit = [this](const ExplosionHit& h) {
            hits.push_back({h.collider->gameObject().name, h.damage, h.kind});
        };
        // Body parts belong to the object above them, as a soldier's do.
        KitHooks::explosionVictim = [](Collider& c) -> const void* {
            // The returned pointer serves as an identity: colliders that give the same one count
            // as one victim. An object with no parent, such as a plain box, stands for itself.
            Transform* parent = c.transform().parent();
            return parent ? &parent->gameObject() : &c.gameObject();
        };
        KitHooks::onFlash = [this](const FlashBangEvent& f) { flashes.push_back(f.center); };
    }

    std::vector<Hit> hits;
    std::vector<Vec3> flashes;
};

TEST_F(BlastTest, EachVictimInTheRadiusIsHitOnceWithFallOffAndNothingOutside)
{
    // The near face of Mid is at 4.5 m. Far has its centre at 9 m and its near face at 8.5 m, so
    // it stays just outside the radius of 8.
    load(soldierAt("[0, 0, 3]") + ", " + box("Mid", "[5, 1, 0]") + ", " + box("Far", "[0, 1, -9]") + ", " +
         bomb(R"({"damage": 100, "radius": 8})"));
    // The two steps fall on either side of the 0.5 s fuse, at 0.45 s and 0.55 s.
    w.stepSeconds(0.45f);
    EXPECT_TRUE(hits.empty()) << "the fuse is still burning";
    w.stepSeconds(0.1f);
    ASSERT_EQ(hits.size(), 2u) << "the soldier once for both parts, the mid box; not the far one";
    EXPECT_EQ(hits[0].victim, "SBody") << "through its nearest part, 2.85 m from the centre";
    // Damage is measured to the nearest point of the collider, not to its centre: 100 x (1 - 2.85
    // / 8) is about 64.4.
    EXPECT_NEAR(hits[0].damage, 100.0f * (1.0f - 2.85f / 8.0f), 1e-3f);
    EXPECT_EQ(hits[0].kind, BlastKind::Grenade);
    EXPECT_EQ(hits[1].victim, "Mid");
    EXPECT_NEAR(hits[1].damage, 100.0f * (1.0f - 4.5f / 8.0f), 1e-3f);
    EXPECT_FALSE(object("Bomb")) << "gone once it went off";
    w.stepSeconds(1.0f);
    EXPECT_EQ(hits.size(), 2u) << "a blast goes off once";
}

TEST_F(BlastTest, WithoutAVictimHookTheCollidersOfOneRigidBodyAreOneVictim)
{
    // Clearing the hook set by the fixture brings out the default grouping: by rigid body where
    // there is one, otherwise each collider by itself.
    KitHooks::explosionVictim = nullptr;
    load(R"({"name": "Crate", "position": [2, 1, 0], "components": [{"type": "Rigidbody", "useGravity": false}],
             "children": [{"name": "Lid", "position": [0, 0.5, 0], "components": [{"type": "BoxCollider"}]},
                          {"name": "Base", "components": [{"type": "BoxCollider"}]}]},
           {"name": "Post", "position": [-2, 1, 0], "children": [
              {"name": "PostTop", "components": [{"type": "BoxCollider"}]},
              {"name": "PostFoot", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider"}]}]})");
    w.step();
    // Called directly, the blast has no fuse and is over when the call returns, so the report and
    // the hits can be read with no further step.
    const BlastReport r = Blast::detonate(BlastSettings{}, {0, 1, 0}, BlastKind::Other, nullptr);
    EXPECT_EQ(r.victims, 3) << "the crate once; the post's two static parts each count";
    int crateHits = 0;
    // Either part of the crate may be the one reported, so both names are counted and the sum must
    // be 1.
    for (const Hit& h : hits) crateHits += h.victim == "Lid" || h.victim == "Base";
    EXPECT_EQ(crateHits, 1);
    // Only the crate has a rigid body; the post counts as victims but cannot be pushed.
    EXPECT_EQ(r.pushed, 1);
}

TEST_F(BlastTest, AFlashBangHurtsNobodyShowsNoFireballAndCallsTheFlashHook)
{
    // The bomb is given damage and an effect on purpose, to show that a flash ignores both. The
    // crate has no gravity and sits at +x from the blast, so a push shows as speed along x.
    load(soldierAt("[0, 0, 3]") + ", " +
         R"({"name": "Crate", "position": [2, 1, 0], "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "useGravity": false}]}, )" +
         bomb(R"({"damage": 100, "radius": 8, "isFlash": true, "effect": "kit_explosion", "sound": "flash_bang"})"));
    w.stepSeconds(0.55f);
    EXPECT_TRUE(hits.empty());
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_TRUE(math::approxEqual(flashes[0], {0, 1, 0}));
    EXPECT_FALSE(object("Explosion")) << "no fireball for a flash-bang";
    EXPECT_GT(the<Rigidbody>("Crate").velocity().x, 0.1f) << "still pushed away";
}

TEST_F(BlastTest, AGrenadeShowsAFireballThatGrowsAndGoes)
{
    load(bomb(R"({"effect": "kit_explosion"})", 0.1f));
    // The fuse is 0.1 s, so the fireball is only about 0.05 s old when its first size is taken.
    w.stepSeconds(0.15f);
    GameObject* fireball = object("Explosion");
    ASSERT_TRUE(fireball);
    const float early = fireball->transform().localScale().x;
    w.stepSeconds(0.3f);
    EXPECT_GT(fireball->transform().localScale().x, early);
    w.stepSeconds(1.0f);
    // The object is looked up by name again, since the pointer taken earlier must not be used once
    // the fireball is destroyed.
    EXPECT_FALSE(object("Explosion"));
}

TEST_F(BlastTest, ThePlayersBodyTakesItsShareDirectly)
{
    load(R"({"name": "Player", "position": [0, 0, -3], "components": [{"type": "PlayerBody"},
             {"type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.4, "height": 1.8}]}, )" +
         bomb(R"({"damage": 80, "radius": 8, "playerDamageScale": 0.5})"));
    std::vector<float> reported;
    the<PlayerBody>("Player").damageReported = [&](float d) { reported.push_back(d); };
    w.stepSeconds(0.55f);
    ASSERT_EQ(reported.size(), 1u);
    // The capsule's centre is 3 m away at the height of the bomb, so its side is at 3 - 0.4 = 2.6
    // m. That gives 80 x (1 - 2.6 / 8) = 54, and the player's scale of 0.5 halves it to 27.
    EXPECT_NEAR(reported[0], 0.5f * 80.0f * (1.0f - 2.6f / 8.0f), 1e-3f) << "2.6 m to the capsule's side";
    EXPECT_TRUE(hits.empty()) << "the player is not the game's victim";
    // The callback refers to a local vector that is gone when the test returns, while the
    // fixture's world lives on a little longer.
    the<PlayerBody>("Player").damageReported = nullptr;
}

TEST_F(BlastTest, AThrownGrenadeGoesOffAsTheKindItWasThrownAs)
{
    load(box("Mid", "[3, 1, 0]") + ", " + bomb(R"({"damage": 50})", 0.2f));
    // The blast settings do not ask for a flash, so the flash seen below can only come from these
    // two fields. They must be set before the fuse runs out.
    the<Explosive>("Bomb").thrown = true;
    the<Explosive>("Bomb").thrownAsFlash = true;
    w.stepSeconds(0.25f);
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(flashes.size(), 1u);

    // A grenade that was not thrown keeps its own kind.
    load(bomb(R"({"damage": 50})", 0.2f, "[3, 3, 0]"));
    w.stepSeconds(0.25f);
    EXPECT_EQ(hits.size(), 1u);
    EXPECT_EQ(flashes.size(), 1u);
}

struct FalloffCase {
    float distance, radius, expected;
};

// The fall-off is plain arithmetic on its arguments, so this needs no world and does not use the
// kit's fixture.
class FalloffTest : public ::testing::TestWithParam<FalloffCase> {};

TEST_P(FalloffTest, DamageFallsLinearlyToNothingAtTheRadius)
{
    const FalloffCase& c = GetParam();
    EXPECT_NEAR(Blast::falloff(100.0f, c.distance, c.radius), c.expected, 1e-4f);
}

// Besides the line itself, as in 100 x (1 - 2 / 8) = 75, the cases fix the edges: beyond the
// radius the result stays 0 and does not go negative, and a radius of 0 gives 0 instead of a
// division by zero.
INSTANTIATE_TEST_SUITE_P(Distances, FalloffTest,
                         ::testing::Values(FalloffCase{0, 8, 100}, FalloffCase{2, 8, 75}, FalloffCase{8, 8, 0},
                                           FalloffCase{12, 8, 0}, FalloffCase{1, 0, 0}));

}  // namespace

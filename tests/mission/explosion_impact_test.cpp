// What the kit's blasts do in the game: a grenade reaches every soldier body
// part in its radius through the relays and the kill can count as a grenade
// kill; an air-strike shell hurts the same way but is no grenade; a
// flash-bang hurts nobody and blinds through the mission controller.
#include "mission_doubles.h"
#include "mission_scene.h"

#include "mission/progress_store.h"
#include "platform/kit/blast.h"

namespace {

std::string soldierAt(const std::string& name, float x)
{
    auto part = [&](const std::string& suffix, const std::string& tag, float y) {
        return R"({"name": ")" + name + suffix + R"(", "tag": ")" + tag + R"(", "position": [0, )" + std::to_string(y) +
               R"(, 0], "components": [{"type": "BoxCollider", "size": [0.4, 0.4, 0.4]}, {"type": "BodyPartDamageManager"}]})";
    };
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + R"(, 0, 0], "components": [{"type": "TestSoldier"}],
        "children": [)" + part("Head", "Head", 1.7f) + "," + part("Body", "Body", 1.2f) + "," + part("Legs", "Legs", 0.5f) + "]}";
}

class ExplosionTest : public MissionTest {
protected:
    void SetUp() override
    {
        SceneSpec layout;
        layout.levels.push_back({});
        layout.extraObjects = soldierAt("Near", 2.0f) + "," + soldierAt("Far", 30.0f);
        load(layout);
        w().step();
    }
    TestSoldier& soldier(const std::string& name) { return *object(name)->getComponent<TestSoldier>(); }
    BlastSettings grenade()
    {
        BlastSettings s;
        s.damage = 40.0f;
        s.radius = 6.0f;
        s.effect = "";
        return s;
    }
};

TEST_F(ExplosionTest, GrenadeHitsEveryBodyPartInRadiusAsAGrenadeBlast)
{
    Blast::detonate(grenade(), {0, 1, 0}, BlastKind::Grenade, nullptr, false);
    const TestSoldier& near = soldier("Near");
    EXPECT_EQ(near.hits, 3) << "head, body and legs each take the blast";
    EXPECT_FLOAT_EQ(near.last.damage, 40.0f);
    EXPECT_TRUE(near.last.isGrenade) << "so the kill report can name the grenade";
    EXPECT_FALSE(near.last.isHead);
    EXPECT_EQ(soldier("Far").hits, 0);
}

TEST_F(ExplosionTest, AirStrikeShellHurtsButIsNoGrenade)
{
    Blast::detonate(grenade(), {0, 1, 0}, BlastKind::AirStrike, nullptr, false);
    EXPECT_EQ(soldier("Near").hits, 3);
    EXPECT_FALSE(soldier("Near").last.isGrenade);
}

TEST_F(ExplosionTest, SelectedFlashBangDealsNoDamageAndBlindsThroughTheController)
{
    Globals::isFlashSelected = true;
    Blast::detonate(grenade(), {0, 1, 0}, BlastKind::Grenade, nullptr, KitHooks::thrownIsFlash());
    Globals::isFlashSelected = false;
    EXPECT_EQ(soldier("Near").hits, 0);
    EXPECT_GE(soldier("Near").flashes, 1);
}

}  // namespace

// A thrown explosive keeps the kind it left the hand with: a grenade thrown
// just before a flash-bang still blows up among the soldiers, and the
// flash-bang still only blinds them.
#include "touch_mission.h"

#include "mission/progress_store.h"
#include "mission/ui_controller.h"
#include "platform/kit/explosive.h"

#include <gtest/gtest.h>

namespace {

// A soldier killed and removed counts as no health left.
float healthOf(const std::vector<Ref<TerroristController>>& soldiers)
{
    float sum = 0.0f;
    for (const Ref<TerroristController>& s : soldiers) sum += !s || s->dead ? 0.0f : s->Health;
    return sum;
}

}  // namespace

TEST(ThrownKind, AGrenadeThrownBeforeAFlashBangStillGoesOffAsAGrenade)
{
    TouchMission m(4, {{"Grenades", 3}, {"Flashbang", 1}});  // the harbour: guards in knots behind crates
    m.startMission();
    findObjectOfType<UIController>()->gotFlashBangInstructions();  // the flash-bang button shows
    m.world().stepSeconds(1.0f);
    std::vector<Ref<TerroristController>> knot;
    Vec3 centre{0, 0, 0};
    for (TerroristController* s : m.liveSoldiers())
        if (s->transform().position().x < 0.0f) {
            knot.emplace_back(s);
            centre += s->transform().position();
        }
    ASSERT_GE(knot.size(), 3u) << "the west knot";
    centre /= static_cast<float>(knot.size());
    m.lobAt(centre);
    const float before = healthOf(knot);

    // G, then F once the hand is free again; the flash-bang's shorter fuse sets it off first.
    m.play("[{" + at(1) + ", \"press\": \"Throw\"}, {" + at(70) + ", \"press\": \"FlashBang\"}]");
    m.world().step(72);
    EXPECT_EQ(m.gc().flashCount, 0) << "the flash-bang was thrown";
    EXPECT_TRUE(Globals::isFlashSelected);
    EXPECT_EQ(findObjectsOfType<Explosive>().size(), 2u) << "both in the air";
    ASSERT_TRUE(m.world().stepUntil([] { return findObjectsOfType<Explosive>().empty(); }, 300)) << "both went off";
    EXPECT_TRUE(GameObject::find("Explosion")) << "the grenade's fireball";
    EXPECT_LT(healthOf(knot), before - 50.0f) << "the grenade hurt the knot it landed in";
}

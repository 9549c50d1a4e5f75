// What a kill leaves in the walled compound: the level plays in the bubble
// shooting mode, so every guard shot down leaves his body, fallen backwards
// behind where he stood, and the log stays quiet about it.
#include "gameplay_scenario.h"

#include "platform/core/time.h"
#include "platform/kit/weapon.h"
#include "platform/kit/weapon_switcher.h"
#include "platform/runtime/run_report.h"

#include <gtest/gtest.h>

namespace {

std::vector<Vec3> bodies()
{
    std::vector<Vec3> at;
    for (GameObject* o : Engine::get().objects())
        if (o->name == "SoldierDeadBody") at.push_back(o->transform().position());
    return at;
}

TEST(SoldierBodies, EveryGuardShotInTheCompoundLiesBehindWhereHeStoodButTheBulletCamerasLast)
{
    GameplayScenario s(1);
    ASSERT_TRUE(s.level().isBubbleShooting);
    s.startMission();
    s.selectWeapon(3);
    s.input().zoomHold = true;
    s.world().log().clear();
    int killed = 0;
    const double end = Time::timeAsDouble() + 90.0;
    while (!s.liveSoldiers().empty() && !s.ended() && Time::timeAsDouble() < end) {
        Ref<TerroristController> target(s.liveSoldiers().front());
        const std::string name = target->gameObject().name;
        Vec3 expected{0, 0, 0};
        // Tap the trigger with the head on the crosshair, as the other scenarios do.
        while (target && !target->dead && Time::timeAsDouble() < end) {
            const Transform& t = target->transform();
            expected = t.position() - t.forward() * 0.8f;
            s.aimAt(GameplayScenario::zoneCentre(*target, "Head"));
            s.input().fireHold = !s.input().fireHold;
            Weapon* gun = GameObject::find("Weapons")->getComponent<WeaponSwitcher>()->currentWeaponComponent();
            s.input().reloadPress = gun && gun->bulletsLeft == 0;
            s.world().step();
        }
        s.input().fireHold = false;
        // The last kill is the bullet camera's; its slow bullet arrives a little later.
        ASSERT_TRUE(s.world().stepUntil([&] { return !target; }, 60 * 10)) << name;
        s.world().step();
        ++killed;
        const std::vector<Vec3> left = bodies();
        float nearest = 1e9f;
        for (const Vec3& b : left) nearest = std::min(nearest, glm::length(b - expected));
        // The bullet camera takes the last guard away whole, into its bubble: no body of his.
        if (killed == 5) {
            EXPECT_GT(nearest, 0.25f) << name << " was taken by the bullet camera, yet a body lies there";
            continue;
        }
        ASSERT_FALSE(left.empty()) << name << " left no body";
        EXPECT_LT(nearest, 0.25f) << name << " should lie at " << expected.x << ", " << expected.z;
    }
    EXPECT_EQ(killed, 5);
    EXPECT_FALSE(s.world().log().contains("deathPlacementPos")) << "a body placement is not a fault to log";
}

}  // namespace

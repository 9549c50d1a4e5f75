// The last kill of a mission in the real Gameplay scene is carried by the
// slow-motion bullet camera: whatever shot struck the last soldier, its
// bullet gets there and the mission ends.
#include "gameplay_scenario.h"

#include "mission/bullet_camera.h"
#include "platform/kit/weapon.h"
#include "platform/kit/weapon_switcher.h"
#include "platform/runtime/run_report.h"

#include <gtest/gtest.h>

namespace {

Weapon& gunInHand() { return *GameObject::find("Weapons")->getComponent<WeaponSwitcher>()->currentWeaponComponent(); }

TEST(LastBullet, AHitTheGunsSpreadMadeBesideTheCrosshairStillEndsTheMission)
{
    GameplayScenario s(1);
    s.startMission();
    s.selectWeapon(2);  // the rifle, through the scope
    s.input().zoomHold = true;
    ASSERT_EQ(s.shootSoldiers("Head", 60.0f, 4), 4);
    const auto live = s.liveSoldiers();
    ASSERT_EQ(live.size(), 1u);
    Ref<TerroristController> last(live.front());

    // The crosshair a degree beside his chest: only a wide spread carries a shot onto him.
    Weapon& gun = gunInHand();
    gun.spread = gun.zoomSpread = 3.0f;
    BulletCamera* camera = BulletCamera::instance();
    ASSERT_TRUE(camera);
    const bool started = s.world().stepUntil([&] {
        if (camera->isStarted() || !last) return true;
        const Vec3 chest = GameplayScenario::zoneCentre(*last, "Body");
        const Vec3 line = chest - s.eye().position();
        const Vec3 side = glm::normalize(glm::cross(line, Vec3(0, 1, 0)));
        s.aimAt(chest + side * glm::length(line) * std::tan(glm::radians(1.0f)));
        s.input().fireHold = !s.input().fireHold;
        return false;
    }, 60 * 20);
    s.input().fireHold = false;
    ASSERT_TRUE(started && camera->isStarted()) << "a spread shot struck the last soldier";

    EXPECT_TRUE(s.world().stepUntil([&] { return s.ended(); }, 60 * 30))
        << "the slow bullet reached him and the mission ended";
    EXPECT_EQ(RunReport::endResult(), "complete");
}

}  // namespace

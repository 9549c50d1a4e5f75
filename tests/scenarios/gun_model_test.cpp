// The first-person guns in a real level: each gun of the kit shows its model in
// the lower right of the view, clear of the aim line; a shot kicks it, a
// reload dips it, and it is hidden while a sniper scope is up.
#include "gameplay_scenario.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/kit/gun_model.h"
#include "platform/kit/input_control.h"
#include "platform/kit/weapon.h"
#include "platform/kit/weapon_switcher.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitive_mesh.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

Weapon* held()
{
    return GameObject::find("Weapons")->getComponent<WeaponSwitcher>()->currentWeaponComponent();
}

GunModel* modelOf(Weapon& weapon) { return weapon.gameObject().getComponentInChildren<GunModel>(); }

// Screen corners (x, y from -1 to 1, y up) of every drawn part of the model.
struct ScreenBox {
    Vec2 min{1e9f, 1e9f};
    Vec2 max{-1e9f, -1e9f};
    int parts = 0;
};

ScreenBox onScreen(GunModel& model, const Camera& camera)
{
    std::vector<MeshRenderer*> parts;
    model.gameObject().getComponentsInChildren<MeshRenderer>(parts);
    const Mat4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
    ScreenBox box;
    for (const MeshRenderer* part : parts) {
        if (!part->enabled()) continue;
        ++box.parts;
        const Mat4& m = part->transform().localToWorld();
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 h = PrimitiveMesh::halfExtents(part->mesh);
            const Vec3 local{corner & 1 ? h.x : -h.x, corner & 2 ? h.y : -h.y, corner & 4 ? h.z : -h.z};
            const Vec4 clip = viewProjection * (m * Vec4(local, 1.0f));
            if (clip.w <= 0.0f) continue;  // behind the eye: off screen
            const Vec2 ndc{clip.x / clip.w, clip.y / clip.w};
            box.min = glm::min(box.min, ndc);
            box.max = glm::max(box.max, ndc);
        }
    }
    return box;
}

TEST(GunModels, EveryGunShowsItsModelInTheLowerRightClearOfTheAimLine)
{
    GameplayScenario game(1);
    game.startMission();
    const Camera* camera = game.eye().gameObject().getComponent<Camera>();
    ASSERT_TRUE(camera);
    for (int number : {1, 2, 3}) {
        game.selectWeapon(number);
        Weapon* weapon = held();
        ASSERT_TRUE(weapon) << number;
        ASSERT_EQ(weapon->weaponNumber, number);
        GunModel* model = modelOf(*weapon);
        ASSERT_TRUE(model) << number;
        EXPECT_TRUE(model->shown());
        const ScreenBox box = onScreen(*model, *camera);
        EXPECT_GE(box.parts, 5) << "a gun of several primitives, gun " << number;
        // Seen: some of it on screen, right of the middle and below it.
        EXPECT_LT(box.min.x, 0.9f) << number;
        EXPECT_LT(box.min.y, -0.2f) << number;
        // Out of the aim line: nothing within a tenth of the screen of the crosshair.
        EXPECT_GT(box.min.x, 0.1f) << number;
        EXPECT_LT(box.max.y, -0.12f) << number;
    }
}

TEST(GunModels, AShotKicksTheGunAReloadDipsItAndOnlyASniperScopeHidesIt)
{
    GameplayScenario game(1);
    game.startMission();
    game.selectWeapon(2);
    Weapon* rifle = held();
    ASSERT_TRUE(rifle);
    GunModel& model = *modelOf(*rifle);
    const Vec3 rest = model.transform().localPosition();

    ASSERT_TRUE(rifle->fire());
    game.world().step();
    EXPECT_GT(model.kick(), 0.5f);
    EXPECT_LT(model.transform().localPosition().z, rest.z - 0.02f) << "kicked back";
    game.world().stepSeconds(0.6f);
    EXPECT_LT(model.kick(), 0.01f) << "the kick settles";

    game.input().Reload(true);
    game.world().stepSeconds(rifle->reloadTime * 0.5f);
    EXPECT_TRUE(rifle->isReloading());
    EXPECT_GT(model.reloadPose(), 0.8f);
    EXPECT_LT(model.transform().localPosition().y, rest.y - 0.05f) << "dipped for the reload";
    game.world().stepSeconds(rifle->reloadTime);
    EXPECT_FALSE(rifle->isReloading());
    EXPECT_LT(model.reloadPose(), 0.01f);
    EXPECT_NEAR(glm::length(model.transform().localPosition() - rest), 0.0f, 1e-3f);

    game.input().Zoom(true);
    game.world().stepSeconds(0.5f);
    EXPECT_TRUE(rifle->isZoomed());
    EXPECT_TRUE(model.shown()) << "a rifle aims along its iron sights, still in view";
    game.input().Zoom(false);
    game.world().stepSeconds(0.5f);

    game.selectWeapon(3);
    Weapon* sniper = held();
    ASSERT_TRUE(sniper && sniper->scopeOverlay);
    GunModel& sniperModel = *modelOf(*sniper);
    game.input().Zoom(true);
    game.world().stepSeconds(0.5f);
    EXPECT_TRUE(sniper->isZoomed());
    EXPECT_FALSE(sniperModel.shown());
    game.input().Zoom(false);
    game.world().stepSeconds(0.5f);
    EXPECT_TRUE(sniperModel.shown());
}

}  // namespace

// The small turning props: per-frame and per-second spinners, the smooth
// turn towards a target and the instant one.
#include "test_world.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/data/scene_loader.h"

#include <gtest/gtest.h>

namespace {

TEST(SceneUtilities, SpinnersTurnByFrameOrBySecond)
{
    TestWorld w;
    ASSERT_TRUE(w.loadSceneJson(R"({"objects": [
      {"name": "Fan", "components": [{"type": "RotateFan", "speed": 5}]},
      {"name": "Wheel", "components": [{"type": "RotationScript"}]},
      {"name": "Top", "components": [{"type": "RotateBehaviour", "RotationAmount": [0, 90, 0]}]}]})"))
        << SceneLoader::lastError();
    w.step(6, 1.0f / 30.0f);  // a fifth of a second at 30 frames a second
    EXPECT_LT(math::angleBetween(GameObject::find("Fan")->transform().right(), math::fromEuler(Vec3(0, 0, 30)) * math::kRight), 0.5f);
    EXPECT_LT(math::angleBetween(GameObject::find("Wheel")->transform().right(), math::fromEuler(Vec3(0, 0, 360)) * math::kRight), 0.5f);
    EXPECT_NEAR(GameObject::find("Top")->transform().eulerAngles().y, 18.0f, 0.5f);
}

TEST(SceneUtilities, LookAtPlayerTurnsSmoothlyAndLookAtPointAtOnce)
{
    TestWorld w;
    ASSERT_TRUE(w.loadSceneJson(R"({"objects": [
      {"id": "t", "name": "Target", "position": [10, 0, 0]},
      {"name": "Smooth", "components": [{"type": "LookAtPlayer", "target": {"ref": "t"}, "speed": 2}]},
      {"name": "Snap", "components": [{"type": "LookAtPoint", "target": {"ref": "t"}}]}]})"))
        << SceneLoader::lastError();
    w.step();
    const float first = math::angleBetween(GameObject::find("Smooth")->transform().forward(), math::kRight);
    EXPECT_GT(first, 60.0f) << "one frame turns only a little";
    EXPECT_LT(math::angleBetween(GameObject::find("Snap")->transform().forward(), math::kRight), 0.5f);
    w.stepSeconds(3.0f);
    EXPECT_LT(math::angleBetween(GameObject::find("Smooth")->transform().forward(), math::kRight), 1.0f);
}

}  // namespace

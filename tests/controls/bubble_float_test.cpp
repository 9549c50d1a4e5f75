// The bullet camera's trapped soldier: his bubble drifts up in real time
// (slow motion does not hold it), sways a little, and its skin wobbles; the
// bubble is see-through, so the soldier inside shows.
#include "test_world.h"

#include "controls/bubble_float.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"

#include <gtest/gtest.h>

namespace {

TEST(BubbleFloat, TheTrappedSoldiersBubbleRisesSwaysAndWobblesInRealTime)
{
    TestWorld w;
    ASSERT_TRUE(w.loadSceneJson(R"({"objects": [{"name": "Trap", "template": "bullet_bubble_trap", "position": [2, 3, 5]}]})"));
    GameObject* trap = GameObject::find("Trap");
    ASSERT_TRUE(trap && trap->getComponent<BubbleFloat>());
    Transform* skin = trap->transform().find("Bubble");
    ASSERT_TRUE(skin);
    const MeshRenderer* skinLook = skin->gameObject().getComponent<MeshRenderer>();
    ASSERT_TRUE(skinLook);
    EXPECT_LT(skinLook->material.color.a, 0.5f) << "see-through";

    Time::setTimeScale(0.1f);  // the bullet camera's slow motion
    w.step();
    const float restScale = 1.6f;
    float lowest = 1e9f, highest = -1e9f, swayMin = 1e9f, swayMax = -1e9f;
    for (int frame = 0; frame < 120; ++frame) {  // two real seconds
        w.step();
        lowest = std::min(lowest, skin->localScale().y);
        highest = std::max(highest, skin->localScale().y);
        swayMin = std::min(swayMin, trap->transform().position().x);
        swayMax = std::max(swayMax, trap->transform().position().x);
    }
    Time::setTimeScale(1.0f);
    EXPECT_NEAR(trap->transform().position().y, 3.0f + 0.35f * 2.0f, 0.1f) << "rose at its speed in real time";
    EXPECT_GT(highest - lowest, 0.05f) << "the skin wobbles";
    EXPECT_LT(highest, restScale * 1.1f);
    EXPECT_GT(lowest, restScale * 0.9f);
    EXPECT_GT(swayMax - swayMin, 0.05f) << "a slight sway";
    EXPECT_LT(swayMax - swayMin, 0.3f);
}

}  // namespace

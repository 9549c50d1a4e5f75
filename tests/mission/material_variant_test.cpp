// The enemies' material variant across gameplay scenes: each scene's mission
// controller advances it before any ChangeMaterial reads it, wherever the
// material object stands in the file, so plays alternate 0, 1, 0.
#include "mission_scene.h"

#include "mission/enemy_material_variant.h"
#include "platform/data/scene_loader.h"
#include "platform/render/mesh_renderer.h"

namespace {

TEST_F(MissionTest, MaterialVariantAlternatesByPlayWhateverTheFileOrder)
{
    const int saved = EnemyMaterialVariant::mat;
    EnemyMaterialVariant::mat = 1;  // as at program start
    const std::string material = R"({"name": "Uniform", "components": [
        {"type": "MeshRenderer", "mesh": "box"},
        {"type": "ChangeMaterial", "myMaterials": [{"color": [1, 0, 0, 1]}, {"color": [0, 0, 1, 1]}]}]})";
    SceneSpec layout;
    layout.levels.push_back({});
    // First in the file, before the mission controller.
    std::string json = missionSceneJson(layout);
    const std::string head = R"({"objects": [)";
    ASSERT_EQ(json.rfind(head, 0), 0u);
    json.insert(head.size(), material + ",");
    const Color expected[] = {Color(1, 0, 0, 1), Color(0, 0, 1, 1), Color(1, 0, 0, 1)};
    for (const Color& c : expected) {
        TestWorld& world = freshWorld();
        ASSERT_TRUE(world.loadSceneJson(json)) << SceneLoader::lastError();
        world.step();
        EXPECT_EQ(object("Uniform")->getComponent<MeshRenderer>()->material.color, c);
    }
    EnemyMaterialVariant::mat = saved;
}

}  // namespace

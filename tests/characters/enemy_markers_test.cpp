// The soldiers' screen markers: the floating health bar (hidden by the set-up
// call, shown by a hit, faded and hidden within the stay time of the burst's
// first change, kept over the soldier), the HUD's edge arrows towards
// soldiers out of view, and the per-play material variant.
#include "test_world.h"

#include "characters/change_material.h"
#include "characters/enemy_locator.h"
#include "mission/enemy_material_variant.h"
#include "mission/offscreen_arrows.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/data/scene_loader.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A camera at the origin looking along +z, a HUD canvas with its markers
// layer, and one marked soldier at `soldierAt`.
std::string markerScene(const std::string& soldierAt, bool canvas = true)
{
    // Every piece before the soldier ends with a comma and he closes the list, so the JSON stays
    // valid with or without the canvas. `soldierAt` goes in as it is and must be a JSON array such
    // as [0, 0, 10].
    std::string s = R"({"objects": [
      {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},)";
    if (canvas)
        s += R"(
      {"name": "HUD Canvas", "components": [{"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1}],
       "children": [{"name": "Markers", "tag": "MainCanvas", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         {"type": "OffscreenIndicatorManager"}, {"type": "OffscreenArrows", "count": 3}]}]},)";
    s += R"(
      {"name": "Soldier", "position": )" + soldierAt + R"(, "components": [
        {"type": "EnemyLocator", "healthPanelOffset": 2}, {"type": "ObjIndicator"}]}]})";
    return s;
}

// Loads a scene and reaches the soldier's marker by name. `locator` and `alpha` need a "Soldier"
// in the scene, so the material test, which has none, uses neither.
class MarkerTest : public ::testing::Test {
protected:
    void load(const std::string& json)
    {
        // A failed ASSERT leaves only this helper; the test that called it runs on.
        ASSERT_TRUE(w.loadSceneJson(json)) << SceneLoader::lastError();
        // The bar is copied onto the canvas after loading, so the tests start looking only after
        // two frames.
        w.step(2);
    }
    EnemyLocator& locator() { return *GameObject::find("Soldier")->getComponent<EnemyLocator>(); }
    float alpha() { return locator().CG->alpha; }
    TestWorld w;
};

TEST_F(MarkerTest, SetUpCallKeepsTheBarHiddenAndTheFirstHitShowsIt)
{
    load(markerScene("[0, 0, 10]"));
    ASSERT_TRUE(locator().HP) << "the bar was copied onto the canvas";
    EXPECT_EQ(locator().HP->name, "EnemyHealthBar");
    EXPECT_EQ(locator().HP->transform().parent(), &GameObject::find("Markers")->transform());
    // The first call counts as the set-up and shows nothing, even after a frame; the next one is a
    // hit and must show at once, before any step.
    locator().updateBarValue(1.0f);
    w.step();
    EXPECT_EQ(alpha(), 0.0f);
    locator().updateBarValue(0.6f);
    EXPECT_EQ(alpha(), 1.0f);
    EXPECT_FLOAT_EQ(locator().Bar->fillAmount, 0.6f);
    w.stepSeconds(0.5f);
    EXPECT_NEAR(alpha(), 0.5f, 0.05f) << "fades from opaque to invisible in one second";
}

TEST_F(MarkerTest, BurstIsHiddenTheStayTimeAfterItsFirstChange)
{
    // The hit at 0 s starts the timer and the one at 1.5 s makes the bar opaque again. At 1.95 s
    // it still shows; at 2.05 s the fade alone would leave about 0.45, so an alpha of 0 can only
    // come from the 2 s counted from the first hit.
    load(markerScene("[0, 0, 10]"));
    locator().updateBarValue(1.0f);
    locator().updateBarValue(0.8f);
    w.stepSeconds(1.5f);
    locator().updateBarValue(0.4f);  // a later hit does not restart the timer
    EXPECT_EQ(alpha(), 1.0f);
    w.stepSeconds(0.45f);
    EXPECT_GT(alpha(), 0.0f);
    w.stepSeconds(0.1f);
    EXPECT_EQ(alpha(), 0.0f);
    EXPECT_FALSE(locator().isUpdate);
}

TEST_F(MarkerTest, BarSitsOverTheSoldierOnScreen)
{
    load(markerScene("[2, 0, 10]"));
    // The soldier's place, (2, 0, 10), raised by the `healthPanelOffset` of 2 that the scene gives
    // him.
    const Vec3 expected = Camera::main()->worldToScreenPoint(Vec3(2, 2, 10));
    w.step();
    const UiRect& r = locator().HP->getComponent<RectTransform>()->rect();
    // The rect's x is its left edge, so half the width is added to compare the middles.
    EXPECT_NEAR(r.x + r.width * 0.5f, expected.x, 2.0f);
    EXPECT_NEAR(r.y, expected.y, 2.0f) << "the bar's pivot is its bottom middle";
}

TEST_F(MarkerTest, WithoutACanvasThereIsNoBarAndUpdatesAreIgnored)
{
    load(markerScene("[0, 0, 10]", false));
    EXPECT_FALSE(locator().HP);
    locator().updateBarValue(0.5f);
    EXPECT_FALSE(locator().isUpdate);
}

TEST_F(MarkerTest, DeathRemovesTheBar)
{
    load(markerScene("[0, 0, 10]"));
    // A reference of the test's own, taken while the bar still exists; it turns false once the
    // object is gone, whatever the locator does with its own.
    Ref<GameObject> bar(locator().HP.get());
    locator().DestroyHealthBar();
    w.step();
    EXPECT_FALSE(bar);
}

TEST(OffscreenArrowsTest, EdgeArrowOnlyForASoldierOutOfView)
{
    // Straight ahead, straight behind, and 40 m to the side but only 1 m ahead, which is nearly 89
    // degrees off the view's middle. The HUD has three arrows, yet one soldier may light only one.
    struct Case {
        const char* at;
        int arrows;
    } cases[] = {{"[0, 0, 10]", 0}, {"[0, 0, -10]", 1}, {"[40, 0, 1]", 1}};
    for (const Case& c : cases) {
        TestWorld world;
        ASSERT_TRUE(world.loadSceneJson(markerScene(c.at)));
        world.step(3);
        EXPECT_EQ(GameObject::find("Markers")->getComponent<OffscreenArrows>()->shown(), c.arrows) << c.at;
    }
}

TEST_F(MarkerTest, MaterialVariantPicksFromTheListAndSkipsAShortOne)
{
    // `mat` is static and shared with other tests, so it is put back at the end. It is set before
    // loading because the objects pick their material as they start.
    const int saved = EnemyMaterialVariant::mat;
    EnemyMaterialVariant::mat = 1;
    load(R"({"objects": [
      {"name": "Two", "components": [{"type": "MeshRenderer", "mesh": "box", "material": {"color": [1, 1, 1, 1]}},
        {"type": "ChangeMaterial", "myMaterials": [{"color": [1, 0, 0, 1]}, {"color": [0, 0, 1, 1]}]}]},
      {"name": "One", "components": [{"type": "MeshRenderer", "mesh": "box", "material": {"color": [1, 1, 1, 1]}},
        {"type": "ChangeMaterial", "myMaterials": [{"color": [1, 0, 0, 1]}]}]}]})");
    // Variant 1 is the second entry, blue, for the list of two. The list of one has no such entry,
    // so that box keeps its own white instead of falling back to red.
    EXPECT_EQ(GameObject::find("Two")->getComponent<MeshRenderer>()->material.color, Color(0, 0, 1, 1));
    EXPECT_EQ(GameObject::find("One")->getComponent<MeshRenderer>()->material.color, Color(1, 1, 1, 1));
    EnemyMaterialVariant::mat = saved;
}

}  // namespace

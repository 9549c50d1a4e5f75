// Loading scenes by name and build index, plainly (at the end of the frame)
// and in the background with held-back activation.
#include "test_world.h"

#include "platform/core/time.h"
#include "platform/data/scene_loader.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

// Drives the scene manager through whole frames to check when a switch happens and what survives
// it. The fixture writes three scenes, points the loader's static data root at them and sets the
// build list; tests then request a load, call step() and look for objects of the old and the new
// scene. The later tests need no fixture: they hand generated or oversized JSON straight to a
// TestWorld and expect a logged refusal instead of a crash.
struct SceneLoading : ::testing::Test {
    TestWorld w;
    void SetUp() override
    {
        std::filesystem::create_directories(w.dataDir() / "scenes");
        write("One", R"({"objects": [{"name": "FromOne"}]})");
        write("Two", R"({"objects": [{"name": "FromTwo"}]})");
        write("Broken", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
        SceneLoader::setDataRoot(w.dataDir().string());
        // The place in this list is the build index: One is 0 and Two is 1. Broken is left out and
        // can be loaded only by name.
        w.engine().scenes().setBuildList({"One", "Two"});
    }
    void TearDown() override { SceneLoader::setDataRoot(LONGSHOT_DATA_DIR); }
    void write(const std::string& name, const std::string& text)
    {
        std::ofstream(w.dataDir() / "scenes" / (name + ".json")) << text;
    }
};

TEST_F(SceneLoading, PlainLoadSwitchesAtTheEndOfTheFrame)
{
    ASSERT_TRUE(w.engine().scenes().loadSceneNow("One"));
    // This only requests the switch; the objects of One stay usable for the rest of the frame.
    w.engine().scenes().loadScene("Two");
    EXPECT_NE(GameObject::find("FromOne"), nullptr);  // not yet
    w.step();
    EXPECT_EQ(GameObject::find("FromOne"), nullptr);
    EXPECT_NE(GameObject::find("FromTwo"), nullptr);
    EXPECT_EQ(w.engine().scenes().activeSceneName(), "Two");
    EXPECT_EQ(w.engine().scenes().activeSceneIndex(), 1);
}

TEST_F(SceneLoading, ByBuildIndexAndOutOfRangeIsLogged)
{
    w.engine().scenes().loadScene(1);
    w.step();
    EXPECT_EQ(w.engine().scenes().activeSceneName(), "Two");
    // With two entries the valid indices are 0 and 1. A bad index is logged and the current scene
    // stays.
    w.engine().scenes().loadScene(7);
    w.step();
    EXPECT_TRUE(w.log().contains("Scene build index 7 is out of range"));
    EXPECT_EQ(w.engine().scenes().activeSceneName(), "Two");
}

TEST_F(SceneLoading, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed)
{
    ASSERT_TRUE(w.engine().scenes().loadSceneNow("One"));
    auto load = w.engine().scenes().loadSceneAsync("Two");
    load->allowSceneActivation = false;
    // Ten frames are more than the stages need, so the load has come to rest at 0.9 and is waiting
    // only for permission.
    w.step(10);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_NE(GameObject::find("FromOne"), nullptr);
    load->allowSceneActivation = true;
    // One frame is enough, as the objects were already built while the load waited.
    w.step();
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_NE(GameObject::find("FromTwo"), nullptr);
    EXPECT_EQ(GameObject::find("FromOne"), nullptr);
}

TEST_F(SceneLoading, BrokenSceneKeepsTheCurrentOneAndNamesTheFile)
{
    ASSERT_TRUE(w.engine().scenes().loadSceneNow("One"));
    w.engine().scenes().loadScene("Broken");
    w.step();
    EXPECT_NE(GameObject::find("FromOne"), nullptr);
    EXPECT_TRUE(w.log().contains("Broken.json: /objects/0/components/0/type: unknown component type \"Nope\""));
}

TEST_F(SceneLoading, KeptObjectsAndTimeScaleSurviveTheSwitch)
{
    ASSERT_TRUE(w.engine().scenes().loadSceneNow("One"));
    GameObject* manager = w.create("Manager");
    // This must come before the switch, which otherwise removes the object along with the rest of
    // the old scene.
    manager->keepAcrossLoads();
    // The time scale is static and not part of a scene, so a load must not set it back to 1.
    Time::setTimeScale(0.5f);
    w.engine().scenes().loadScene("Two");
    w.step();
    EXPECT_NE(GameObject::find("Manager"), nullptr);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

}  // namespace

namespace {

// Wraps Leaf in depth objects, each the only child of the one before: a depth of 2 gives n, n,
// Leaf. The text is built with loops, so making it cannot itself run out of stack.
std::string nestedScene(int depth)
{
    std::string json = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) json += R"({"name": "n", "children": [)";
    json += R"({"name": "Leaf"})";
    for (int i = 0; i < depth; ++i) json += "]}";
    return json + "]}";
}

// Deep nesting overflowed the stack in the hierarchy's recursive walks; the
// loader refuses it past a documented limit, naming the file and the path.
TEST(SceneNesting, ChildrenNestUpToTheLimitAndNoDeeper)
{
    {
        // The inner block destroys this world before the next is created, so the static
        // GameObject::find does not see its Leaf later.
        TestWorld w;
        EXPECT_TRUE(w.loadSceneJson(nestedScene(SceneLoader::kMaxObjectNesting)));
        EXPECT_NE(GameObject::find("Leaf"), nullptr);
    }
    // The first depth tests the exact boundary. The second is deep enough that the refusal has to
    // come before any walk that recurses once per level.
    for (const int depth : {SceneLoader::kMaxObjectNesting + 1, 20000}) {
        TestWorld w;
        EXPECT_FALSE(w.loadSceneJson(nestedScene(depth)));
        EXPECT_TRUE(w.log().contains("objects nest deeper than 256 levels")) << depth;
        EXPECT_TRUE(w.log().contains("children/0/children/0")) << "the JSON path";
        EXPECT_EQ(GameObject::find("Leaf"), nullptr) << "nothing left behind";
    }
}

}  // namespace

namespace {

// Found by fuzzing: a number beyond a double threw past the loader's catch and
// ended the program; it is bad JSON like any other, in text and in a file.
TEST(SceneJson, ANumberTooBigForADoubleIsRefusedAsBadJson)
{
    TestWorld w;
    // The number follows JSON's grammar but equals 9.99e620, while a double ends near 1.8e308.
    const std::string text = R"({"objects": [{"name": "A", "position": [999000e0615, 0, 0]}]})";
    EXPECT_FALSE(w.loadSceneJson(text, "huge.json"));
    EXPECT_TRUE(w.log().contains("huge.json: not valid JSON")) << testing::PrintToString(w.log().lines());
    const auto file = w.dataDir() / "huge_scene.json";
    std::ofstream(file) << text;
    // The same text goes in again through a file, since both ways of loading must turn the failure
    // into a logged error.
    EXPECT_FALSE(w.loadSceneFile(file.string()));
    EXPECT_TRUE(w.log().contains("huge_scene.json: not valid JSON"));
    EXPECT_EQ(GameObject::find("A"), nullptr);
}

}  // namespace

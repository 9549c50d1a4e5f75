// A background load does its work a stage a frame (read, the preload stages,
// build unborn, switch), so a loading bar follows it; other spellings of a
// scene name resolve through the build's aliases; a load overtaken by a plain
// one leaves nothing behind.
#include "test_world.h"

#include "platform/core/game_object.h"
#include "platform/data/scene_loader.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

// Runs scene loads frame by frame against three small scene files that the fixture writes into the
// world's data directory. Each test makes One the current scene, starts a load of another scene
// and counts frames with step(). The handle returned by loadSceneAsync is the shared state: a test
// sets allowSceneActivation on it and reads the stage, progress and outcome back. SceneLoader's
// data root is static, so it must be set before the first load and put back in TearDown for the
// tests that follow.
struct BackgroundLoad : ::testing::Test {
    TestWorld w;
    void SetUp() override
    {
        std::filesystem::create_directories(w.dataDir() / "scenes");
        write("One", R"({"objects": [{"name": "FromOne"}]})");
        write("Two", R"({"objects": [{"name": "FromTwo", "children": [{"name": "TwoChild"}]}]})");
        write("Broken", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
        SceneLoader::setDataRoot(w.dataDir().string());
        w.engine().scenes().setAliases({{"TWO", "Two"}});
    }
    void TearDown() override { SceneLoader::setDataRoot(LONGSHOT_DATA_DIR); }
    void write(const std::string& name, const std::string& text)
    {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before a load can read it.
        std::ofstream(w.dataDir() / "scenes" / (name + ".json")) << text;
    }
    SceneManager& scenes() { return w.engine().scenes(); }
};

TEST_F(BackgroundLoad, ProgressClimbsAStageAFrameAndTheObjectsStayUnbornUntilTheSwitch)
{
    ASSERT_TRUE(scenes().loadSceneNow("One"));
    std::vector<std::string> order;
    scenes().addPreloadStage({"warm", [&](const std::shared_ptr<void>&) { order.push_back("warm"); }});
    auto load = scenes().loadSceneAsync("Two");
    load->allowSceneActivation = false;
    std::vector<float> progress;
    std::vector<std::string> stages;
    for (int i = 0; i < 6; ++i) {
        // The stage is read before the step and the progress after it, so both entries at i
        // describe the same frame: at i = 0, "parse" and 0.225.
        stages.push_back(load->stage());
        w.step();
        progress.push_back(load->progress());
        EXPECT_EQ(GameObject::find("FromTwo"), nullptr) << "unborn objects are not found";
        EXPECT_NE(GameObject::find("FromOne"), nullptr);
    }
    // parse, the engine's sounds stage, the test's stage, build: four stages to 0.9.
    EXPECT_EQ(stages[0], "parse");
    EXPECT_EQ(stages[1], "sounds");
    EXPECT_EQ(stages[2], "warm");
    EXPECT_EQ(stages[3], "build");
    EXPECT_EQ(stages[4], "activate");
    EXPECT_FLOAT_EQ(progress[0], 0.9f * 1 / 4);
    EXPECT_FLOAT_EQ(progress[1], 0.9f * 2 / 4);
    EXPECT_FLOAT_EQ(progress[2], 0.9f * 3 / 4);
    EXPECT_FLOAT_EQ(progress[3], 0.9f);
    EXPECT_FLOAT_EQ(progress[5], 0.9f) << "held until activation is allowed";
    // Waiting for activation does not run the preload stage again.
    EXPECT_EQ(order.size(), 1u);

    load->allowSceneActivation = true;
    w.step();
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_NE(GameObject::find("TwoChild"), nullptr);
    EXPECT_EQ(GameObject::find("FromOne"), nullptr);
}

TEST_F(BackgroundLoad, AnotherSpellingOfTheNameLoadsTheSameScene)
{
    ASSERT_TRUE(scenes().loadSceneNow("One"));
    scenes().loadScene("TWO");
    w.step();
    EXPECT_EQ(scenes().activeSceneName(), "Two");
    ASSERT_TRUE(scenes().loadSceneNow("One"));
    auto load = scenes().loadSceneAsync("TWO");
    EXPECT_EQ(load->sceneName(), "Two");
    // Four frames for the stages and one for the switch fit into six.
    w.step(6);
    EXPECT_EQ(scenes().activeSceneName(), "Two");
}

TEST_F(BackgroundLoad, APlainLoadFirstDropsTheBuiltObjectsOfTheBackgroundOne)
{
    ASSERT_TRUE(scenes().loadSceneNow("One"));
    auto load = scenes().loadSceneAsync("Two");
    load->allowSceneActivation = false;
    // Four frames build Two and the fifth waits at activation, so the count below includes its two
    // unborn objects as well as FromOne.
    w.step(5);
    const std::size_t before = w.engine().objects().size();
    scenes().loadScene("One");
    w.step();
    // A dropped load is both done and failed, so code waiting on isDone() does not wait forever.
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(load->failed());
    EXPECT_LT(w.engine().objects().size(), before) << "the unborn objects of Two are gone";
    EXPECT_TRUE(w.log().contains("Background load of \"Two\" dropped"));
    // Further frames show that the dropped load does not switch later.
    w.step(3);
    EXPECT_EQ(GameObject::find("TwoChild"), nullptr);
}

TEST_F(BackgroundLoad, ABrokenSceneFailsAtItsBuildStageAndKeepsTheCurrentOne)
{
    ASSERT_TRUE(scenes().loadSceneNow("One"));
    auto load = scenes().loadSceneAsync("Broken");
    // The file is valid JSON, so parsing passes and the unknown type is met only at the build
    // stage.
    w.step(6);
    EXPECT_TRUE(load->failed());
    EXPECT_NE(GameObject::find("FromOne"), nullptr);
    EXPECT_TRUE(w.log().contains("Broken.json: /objects/0/components/0/type: unknown component type \"Nope\""));
    EXPECT_TRUE(w.log().contains("could not be loaded in the background (build)"));
}

}  // namespace

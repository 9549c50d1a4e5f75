// The engine demo (longshot --scene Demo) leads back into the game, by its button or by Esc:
// to Start, which goes on through the splash to the intro.
#include "test_world.h"

#include "platform/core/engine.h"
#include "platform/input/input_service.h"
#include "platform/input/script_player.h"

#include <gtest/gtest.h>

namespace {

std::string activeScene(TestWorld& w) { return w.engine().scenes().activeSceneName(); }

// Plays a script and steps until it is done and the scene it loads is up.
void play(TestWorld& w, ScriptPlayer& script, const std::string& json)
{
    ASSERT_TRUE(script.loadJson(json)) << script.error();
    script.start(*w.engine().service<InputService>());
    w.step(10);
}

}  // namespace

TEST(EngineDemo, ItsBackButtonAndEscLeadBackIntoTheGame)
{
    TestWorld w;
    ScriptPlayer script;
    for (const char* back : {R"({"t": 0, "press": "Back"})", R"({"t": 0, "key": "Escape"}, {"t": 0.05, "key": "Escape", "down": false})"}) {
        ASSERT_TRUE(w.engine().scenes().loadSceneNow("Demo"));
        w.step();
        ASSERT_EQ(activeScene(w), "Demo");
        play(w, script, std::string("[") + back + "]");
        const std::string now = activeScene(w);
        EXPECT_TRUE(now == "Start" || now == "Splash" || now == "Intro") << back << " led to " << now;
    }
    EXPECT_FALSE(w.log().contains("rror")) << "no scene logged an error";
}

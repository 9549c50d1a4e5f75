// A gameplay scene with the real HUD template: a mission controller, one
// level (its conditions and fields given by the test), a player body with a
// pistol, an ad facade that counts requests, and the "hud" template whose
// root the controller shows everything on.
#pragma once

#include "test_world.h"

#include "mission/game_controller.h"
#include "mission/level_controller.h"
#include "mission/null_ad_requests.h"
#include "mission/ui_controller.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

struct HudSceneSpec {
    float levelTimer = 120.0f;
    std::string conditions = R"("isKillEnemies": true, "totalEnemies": 3)";
    std::string levelFields;  // extra LevelController fields
    std::string hudOverrides;  // the template instance's "overrides" body, if any
    std::string extraObjects;  // more root objects, comma-separated JSON
    std::string levelComponents;  // more components of the level object, comma-separated JSON
    std::string levelChildren;    // child objects of the level, comma-separated JSON
};

inline HudSceneSpec withConditions(std::string conditions)
{
    HudSceneSpec layout;
    layout.conditions = std::move(conditions);
    return layout;
}
inline HudSceneSpec withTimer(float seconds)
{
    HudSceneSpec layout;
    layout.levelTimer = seconds;
    return layout;
}
inline HudSceneSpec withHudOverrides(std::string overrides)
{
    HudSceneSpec layout;
    layout.hudOverrides = std::move(overrides);
    return layout;
}

std::string hudSceneJson(const HudSceneSpec& layout);

class HudTest : public ::testing::Test {
protected:
    HudTest();
    ~HudTest() override;

    // Loads the scene and runs its first frame.
    void load(const HudSceneSpec& layout = {});
    // Waits for the start button and presses it.
    void startMission(float dt = TestWorld::kFrame);
    // Kills through the level as soldiers report them.
    void kill(int n, const std::string& bodyPart = "Body");

    GameController& gc() { return *GameController::Instance.get(); }
    LevelController& level() { return *gc().currentLevel.get(); }
    UIController& ui() { return *UIController::Instance.get(); }
    NullAdRequests& ads();
    GameObject* object(const std::string& name) { return GameObject::find(name); }
    // The text of the Text component on the widget the HUD field points at.
    static std::string text(const Ref<Text>& t);
    static bool shown(const Ref<GameObject>& o);

    TestWorld& w();
    TestWorld& freshWorld();

private:
    std::optional<TestWorld> world_;
};

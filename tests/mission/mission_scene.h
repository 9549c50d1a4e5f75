// A small gameplay scene written in the test: a mission controller with a
// null HUD, a player rig (body, input, four guns numbered 0 to 3), a dead
// body view, and the levels the test describes. Levels are inactive child-free
// objects unless the test adds children (waves, soldiers).
#pragma once

#include "test_world.h"

#include "mission/game_controller.h"
#include "mission/level_controller.h"
#include "mission/null_ad_requests.h"
#include "mission/null_gameplay_hud.h"
#include "platform/kit/input_control.h"
#include "platform/kit/player_body.h"
#include "platform/kit/weapon_switcher.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

struct LevelSpec {
    float levelTimer = 120.0f;
    std::string controller;  // extra LevelController fields, e.g. R"("levelTimer": 30)"
    std::string conditions;  // LevelWithConditions fields
    std::string meta;        // extra LevelMeta fields
    std::string children;    // child objects, comma-separated JSON
    std::string components;  // more components of the level object, comma-separated JSON
};

struct SceneSpec {
    std::vector<LevelSpec> levels;
    std::string controller;    // extra GameController fields
    std::string extraObjects;  // more root objects, comma-separated JSON
};

std::string missionSceneJson(const SceneSpec& layout);

class MissionTest : public ::testing::Test {
protected:
    MissionTest();
    ~MissionTest() override;

    // Loads the scene and runs the first frame (every Start).
    void load(const SceneSpec& layout);
    GameController& gc() { return *GameController::Instance.get(); }
    LevelController& level() { return *gc().currentLevel.get(); }
    NullGameplayHud& hud();
    NullAdRequests& ads();
    PlayerBody& body();
    InputControl& kitInput();
    WeaponSwitcher& switcher();
    GameObject* object(const std::string& name) { return GameObject::find(name); }
    // Reports n kills through the level, as soldiers do.
    void kill(int n, const std::string& bodyPart = "Body", int gun = 0, bool grenade = false);

    // One engine at a time: table tests start a fresh world for each case.
    TestWorld& w();
    TestWorld& freshWorld();

private:
    std::optional<TestWorld> world_;
};

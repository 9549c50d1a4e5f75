// A small gameplay scene for soldier tests, written in code: a 60 x 60 m
// navigable ground, the mission controller with one level, the player rig
// (tagged "Player", a capsule, the "BulletPoint" aim point and four guns
// numbered 0 to 3) and soldiers made from the soldier template.
#pragma once

#include "test_world.h"

#include "characters/terrorist_controller.h"
#include "mission/game_controller.h"
#include "mission/level_controller.h"
#include "platform/kit/weapon.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

struct SoldierSetup {
    std::string name = "S1";
    Vec3 position{0, 0, 5};
    std::string fields;  // TerroristController fields, e.g. R"("TypeOfEnemies": "Ranger")"
    std::string templateName = "soldier";
};

struct SoldierScene {
    std::vector<SoldierSetup> soldiers{SoldierSetup{}};
    Vec3 playerPosition{0, 0, -15};
    std::string level;       // extra LevelController fields
    std::string conditions;  // LevelWithConditions fields
    std::string meta;        // extra LevelMeta fields
    std::string extraObjects;  // more root objects, comma-separated JSON
};

std::string soldierSceneJson(const SoldierScene& scene);

class SoldierTest : public ::testing::Test {
protected:
    SoldierTest();
    ~SoldierTest() override;

    // Loads the scene and runs its first frame.
    void load(const SoldierScene& scene = {});
    TestWorld& w() { return *world_; }
    TestWorld& freshWorld();

    GameController& gc() { return *GameController::Instance.get(); }
    LevelController& level() { return *gc().currentLevel.get(); }
    TerroristController& soldier(const std::string& name = "S1");
    GameObject* object(const std::string& name) { return GameObject::find(name); }
    GameObject& player() { return *object("Player"); }
    // Guns out of hand are inactive: slot 1 pistol, 2 rifle, 3 sniper.
    Weapon& gun(int slot);
    // Past every soldier's set-up (1 s after its first frame).
    void pastSetUp() { w().stepSeconds(1.1f); }
    // Objects of this name in the scene (tracers, bodies).
    int count(const std::string& name) const;

private:
    std::optional<TestWorld> world_;
};

// Table-driven tests format vectors in their messages.
std::string str(const Vec3& v);
// Scene-data pieces: a reference to an object id, and an empty marker object
// (a patrol, alert or cover point) whose id and name are both `id`.
std::string ref(const std::string& id);
std::string point(const std::string& id, const Vec3& at);

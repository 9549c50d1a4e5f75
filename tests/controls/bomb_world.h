// A bomb level on its own: the mission controller with the real HUD, a player
// rig that the test moves by hand, the hold-to-plant controller and one level
// whose children the test describes (spots, hurdles, bombs, soldiers). The
// HUD's widgets are pressed by name as a finger presses them.
#pragma once

#include "test_world.h"

#include "controls/plant_bomb.h"
#include "controls/planted_bomb_behaviour.h"
#include "mission/game_controller.h"
#include "mission/level_controller.h"
#include "platform/input/script_player.h"

#include <string>

struct BombLevelSetup {
    std::string conditions = R"("isplantBomb": true, "totalBombCount": 1)";
    std::string controller;  // extra LevelController fields
    std::string children;    // the level's objects, comma-separated JSON
    Vec3 playerPosition{0, 0, -30};
};

// A "BombPlant" spot at `at` guarding hurdle `hurdle` (empty: guards nothing).
std::string bombSpot(const std::string& name, const Vec3& at, const std::string& hurdle);
// A hurdle tagged "Hurdle" (a wall 2 m wide) holding a hidden planted bomb named bombName.
std::string hurdleWithBomb(const std::string& name, const Vec3& at, const std::string& bombName);
std::string jsonVec(const Vec3& v);

class BombWorld {
public:
    explicit BombWorld(const BombLevelSetup& setup);
    ~BombWorld();

    TestWorld& world() { return w_; }
    GameController& gc() { return *GameController::Instance.get(); }
    LevelController& level() { return *gc().currentLevel.get(); }
    PlantBomb& planter();
    GameObject& player() { return *GameObject::findWithTag("Player"); }
    GameObject* object(const std::string& name) const { return GameObject::find(name); }
    bool shown(const std::string& name) const;
    bool interactable(const std::string& widget) const;
    std::string text(const std::string& name) const;

    void startMission();
    // Puts the player there; the physics step that follows reports the triggers.
    void movePlayer(const Vec3& to);
    // A finger on a HUD widget: down next frame, up the frame after or holdSeconds later.
    void press(const std::string& widget, float holdSeconds = -1.0f);

private:
    TestWorld w_;
    ScriptPlayer finger_;
};

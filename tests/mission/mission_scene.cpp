/*
 * Turns a SceneSpec into scene JSON and hosts the world that runs it. A test describes its levels,
 * load() builds the text, loads it and steps one frame, and the accessors then look objects up by
 * the fixed names written here. The fixture keeps at most one world alive and resets the global
 * state and the run report before and after each test, so nothing carries over to the next.
 */
#include "mission_scene.h"

#include "mission/progress_store.h"
#include "platform/core/time.h"
#include "platform/runtime/run_report.h"

namespace {
// Lets optional JSON fragments be left empty: no text means no comma either, which keeps the
// surrounding object valid.
std::string withComma(const std::string& fields) { return fields.empty() ? "" : ", " + fields; }
std::string number(float v)
{
    // The JSON library writes the number with a decimal point whatever the locale, so 120.0f
    // becomes 120.0.
    nlohmann::json j = v;
    return j.dump();
}
}  // namespace

std::string missionSceneJson(const SceneSpec& layout)
{
    std::string levelRefs, levels;
    for (std::size_t i = 0; i < layout.levels.size(); ++i) {
        const LevelSpec& l = layout.levels[i];
        // Ids count from 1: levels[0] becomes L1 with the object Level1, and its child Start1
        // stands at x = 1.
        const std::string n = std::to_string(i + 1);
        levelRefs += (i ? ", " : "") + std::string("{\"ref\": \"L") + n + "\"}";
        levels += R"(, {"id": "L)" + n + R"(", "name": "Level)" + n + R"(", "active": false, "components": [
              {"type": "LevelController", "levelTimer": )" + number(l.levelTimer) + R"(, "missionDetails": "Mission )" + n + "\"" +
                  withComma(l.controller) + R"(},
              {"type": "LevelMeta", "levelConditions": {)" + l.conditions + "}" + withComma(l.meta) + "}" +
                  withComma(l.components) + R"(],
            "children": [{"id": "start)" + n + R"(", "name": "Start)" + n + R"(", "position": [)" + n +
                  R"(, 0, 5)" + "]}" + withComma(l.children) + "]}";
    }
    // The text has to begin with exactly this objects prefix, because the material variant test
    // inserts an object right behind it. In weaponOrder the knife comes first, so that a gun's
    // slot equals its weaponNumber, 0 to 3.
    return R"({"objects": [
      {"id": "gc", "name": "GameController", "components": [{"type": "GameController",
         "levels": [)" + levelRefs + R"(], "ui": {"ref": "hud"}, "mainPlayer": {"ref": "player"},
         "weapons": [{"ref": "pistol"}, {"ref": "rifle"}, {"ref": "sniper"}],
         "thirdPersonPlayerDead": {"ref": "deadBody"}, "music": {"ref": "music"})" +
           withComma(layout.controller) + R"(}]},
      {"id": "hud", "name": "HUD", "components": [{"type": "NullGameplayHud"}, {"type": "NullAdRequests"}]},
      {"id": "music", "name": "Music", "components": [{"type": "AudioSource", "playOnAwake": false}]},
      {"id": "player", "name": "Player", "tag": "Player",
       "components": [{"type": "PlayerBody"}, {"type": "InputControl"}],
       "children": [{"name": "Weapons", "components": [{"type": "WeaponSwitcher", "switchTime": 0,
                       "weaponOrder": [{"ref": "knife"}, {"ref": "pistol"}, {"ref": "rifle"}, {"ref": "sniper"}]}],
                     "children": [
                       {"id": "knife", "name": "Knife", "components": [{"type": "Weapon", "weaponNumber": 0}]},
                       {"id": "pistol", "name": "Pistol", "components": [{"type": "Weapon", "weaponNumber": 1, "bulletsLeft": 7, "bulletsPerReload": 7}]},
                       {"id": "rifle", "name": "Rifle", "components": [{"type": "Weapon", "weaponNumber": 2}]},
                       {"id": "sniper", "name": "Sniper", "components": [{"type": "Weapon", "weaponNumber": 3, "bulletsLeft": 5, "bulletsPerReload": 5}]}]}]},
      {"id": "deadBody", "name": "DeadBody", "active": false})" +
           levels + withComma(layout.extraObjects) + "]}";
}

MissionTest::MissionTest()
{
    Globals::reset();
    RunReport::reset();
}

MissionTest::~MissionTest()
{
    // The world goes first, so whatever its teardown still writes to the globals or the run report
    // is wiped by the resets after it.
    world_.reset();
    RunReport::reset();
    Globals::reset();
}

TestWorld& MissionTest::w()
{
    if (!world_) world_.emplace();
    return *world_;
}

TestWorld& MissionTest::freshWorld()
{
    // w() creates a world only when there is none, so without this reset the old one would be
    // handed back.
    world_.reset();
    return w();
}

void MissionTest::load(const SceneSpec& layout)
{
    const std::string json = missionSceneJson(layout);
    // ASSERT_TRUE returns from the enclosing function, which is why load() is void. On failure the
    // whole JSON is printed to show which fragment broke it.
    ASSERT_TRUE(w().loadSceneJson(json)) << json;
    ASSERT_TRUE(GameController::Instance);
    w().step();
}

// These accessors dereference the lookup unchecked, so load() must have succeeded first.
NullGameplayHud& MissionTest::hud() { return *object("HUD")->getComponent<NullGameplayHud>(); }
NullAdRequests& MissionTest::ads() { return *object("HUD")->getComponent<NullAdRequests>(); }
PlayerBody& MissionTest::body() { return *object("Player")->getComponent<PlayerBody>(); }
InputControl& MissionTest::kitInput() { return *object("Player")->getComponent<InputControl>(); }
WeaponSwitcher& MissionTest::switcher() { return *object("Weapons")->getComponent<WeaponSwitcher>(); }

void MissionTest::kill(int n, const std::string& bodyPart, int gun, bool grenade)
{
    // Goes straight to the level with no soldier involved, hence the null transform; no object is
    // destroyed and the controller's own head shot count is not touched from here.
    for (int i = 0; i < n; ++i) level().EnemyKilled(nullptr, bodyPart, gun, grenade);
}

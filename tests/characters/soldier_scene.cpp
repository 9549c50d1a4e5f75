/*
 * Builds the JSON text of a small level around a SoldierScene and gives its tests a world to run
 * it in. SoldierTest starts from cleared global state and an empty world; load() turns the
 * description into text, hands it to the world's loader and runs one frame. After that soldier(),
 * gun() and count() look things up by name in the live scene. Globals and the run report are
 * shared by the whole process, so both are reset on either side of a test.
 */
#include "soldier_scene.h"

#include "mission/progress_store.h"
#include "platform/data/scene_loader.h"
#include "platform/kit/weapon_switcher.h"
#include "platform/runtime/run_report.h"

#include <sstream>

// Also writes positions into the scene JSON, so the output has to stay a valid array: {0, 0, 5}
// gives [0, 0, 5].
std::string str(const Vec3& v)
{
    std::ostringstream s;
    s << "[" << v.x << ", " << v.y << ", " << v.z << "]";
    return s.str();
}

std::string ref(const std::string& id) { return R"({"ref": ")" + id + "\"}"; }

std::string point(const std::string& id, const Vec3& at)
{
    return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "position": )" + str(at) + "}";
}

namespace {
// Lets optional fields follow existing ones: empty text adds nothing, so no stray comma breaks the
// JSON, and "a": 1 becomes , "a": 1.
std::string withComma(const std::string& fields) { return fields.empty() ? "" : ", " + fields; }
}  // namespace

std::string soldierSceneJson(const SoldierScene& scene)
{
    std::string soldiers;
    // Each soldier opens with a comma because the list is appended after the player object. His
    // own fields land inside the TerroristController overrides, after flashSound.
    for (const SoldierSetup& s : scene.soldiers)
        soldiers += R"(, {"name": ")" + s.name + R"(", "template": ")" + s.templateName + R"(", "position": )" + str(s.position) +
                    R"(, "overrides": {"TerroristController": {"flashSound": ["flash_bang"])" + withComma(s.fields) + "}}}";
    return R"({"objects": [
      {"name": "GameController", "components": [{"type": "GameController",
         "levels": [{"ref": "L1"}], "ui": {"ref": "hud"}, "mainPlayer": {"ref": "player"}}]},
      {"id": "hud", "name": "HUD", "components": [{"type": "NullGameplayHud"}, {"type": "NullAdRequests"}]},
      {"id": "L1", "name": "Level1", "active": false, "components": [
         {"type": "LevelController", "levelTimer": 600)" + withComma(scene.level) + R"(},
         {"type": "LevelMeta", "levelConditions": {)" + scene.conditions + "}" + withComma(scene.meta) + R"(}]},
      {"name": "Ground", "position": [0, -0.5, 0], "layer": "Static", "tag": "Ground",
       "components": [{"type": "BoxCollider", "size": [60, 1, 60]}, {"type": "NavMeshSource"}]},
      {"id": "player", "name": "Player", "tag": "Player", "layer": "Player", "position": )" + str(scene.playerPosition) + R"(,
       "components": [{"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.4, "height": 1.8},
                      {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                      {"type": "PlayerBody"}, {"type": "InputControl"}],
       "children": [
         {"name": "BulletPoint", "tag": "BulletPoint", "position": [0, 1.6, 0]},
         {"name": "Weapons", "components": [{"type": "WeaponSwitcher", "switchTime": 0,
             "weaponOrder": [{"ref": "knife"}, {"ref": "pistol"}, {"ref": "rifle"}, {"ref": "sniper"}]}],
          "children": [
            {"id": "knife", "name": "Knife", "components": [{"type": "Weapon", "weaponNumber": 0}]},
            {"id": "pistol", "name": "Pistol", "components": [{"type": "Weapon", "weaponNumber": 1, "damage": 30}]},
            {"id": "rifle", "name": "Rifle", "components": [{"type": "Weapon", "weaponNumber": 2, "damage": 40}]},
            {"id": "sniper", "name": "Sniper", "components": [{"type": "Weapon", "weaponNumber": 3, "damage": 90}]}]}]})" +
           soldiers + withComma(scene.extraObjects) + "]}";
}

SoldierTest::SoldierTest()
{
    Globals::reset();
    RunReport::reset();
    world_.emplace();
}

SoldierTest::~SoldierTest()
{
    // The world goes first, so whatever its teardown still writes to the globals or the report is
    // wiped by the resets below.
    world_.reset();
    RunReport::reset();
    Globals::reset();
}

// For tests that load several scenes in turn. References taken from the earlier world, such as a
// soldier or the player, dangle after this call.
TestWorld& SoldierTest::freshWorld()
{
    world_.reset();
    Globals::reset();
    RunReport::reset();
    world_.emplace();
    return *world_;
}

void SoldierTest::load(const SoldierScene& scene)
{
    const std::string json = soldierSceneJson(scene);
    // A fatal assertion leaves only load(), not the calling test; the message carries the whole
    // JSON so a malformed fragment can be found.
    ASSERT_TRUE(w().loadSceneJson(json)) << SceneLoader::lastError() << "\n" << json;
    ASSERT_TRUE(GameController::Instance);
    w().step();
}

TerroristController& SoldierTest::soldier(const std::string& name)
{
    GameObject* o = object(name);
    EXPECT_TRUE(o) << name;
    return *o->getComponent<TerroristController>();
}

Weapon& SoldierTest::gun(int slot)
{
    return *object("Weapons")->getComponent<WeaponSwitcher>()->weaponInSlot(slot);
}

int SoldierTest::count(const std::string& name) const
{
    int n = 0;
    // Destroyed objects can still be listed, so they are skipped along with inactive ones.
    for (const GameObject* o : Engine::get().objects())
        if (o->activeInHierarchy() && !o->destroyed() && o->name == name) ++n;
    return n;
}

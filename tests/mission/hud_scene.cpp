/*
 * Builds the JSON of a one-level HUD scene from a spec and gives the fixture its moves: load the
 * scene, wait for the start button and press it, report kills. The constructor and destructor
 * clear the process-wide Globals and RunReport around each test. The world is created on first
 * use, so a test can write stored settings into it before load. startMission and kill reach into
 * the loaded scene, so load has to come first.
 */
#include "hud_scene.h"

#include "mission/progress_store.h"
#include "platform/core/time.h"
#include "platform/data/scene_loader.h"
#include "platform/runtime/run_report.h"
#include "platform/ui/text.h"

std::string hudSceneJson(const HudSceneSpec& layout)
{
    nlohmann::json timer = layout.levelTimer;
    // The leading comma belongs to the fragment: a field text "a": 1 becomes , "a": 1, while an
    // empty one adds nothing and leaves no stray comma.
    const std::string levelFields = layout.levelFields.empty() ? "" : ", " + layout.levelFields;
    const std::string overrides = layout.hudOverrides.empty() ? "" : R"(, "overrides": {)" + layout.hudOverrides + "}";
    return R"({"objects": [
      {"id": "gc", "name": "GameController", "components": [{"type": "GameController",
         "levels": [{"ref": "L1"}], "ui": {"ref": "hud"}, "mainPlayer": {"ref": "player"},
         "weapons": [{"ref": "pistol"}], "falseEffectObj": {"ref": "hud/overlays/flashScreen"},
         "thirdPersonPlayerDead": {"ref": "deadBody"}}]},
      {"name": "Ads", "components": [{"type": "NullAdRequests"}]},
      {"id": "hud", "template": "hud")" + overrides + R"(},
      {"id": "player", "name": "Player", "tag": "Player",
       "components": [{"type": "PlayerBody"}, {"type": "InputControl"}],
       "children": [{"name": "Weapons", "components": [{"type": "WeaponSwitcher", "switchTime": 0,
                       "weaponOrder": [{"ref": "knife"}, {"ref": "pistol"}]}],
                     "children": [
                       {"id": "knife", "name": "Knife", "components": [{"type": "Weapon", "weaponNumber": 0}]},
                       {"id": "pistol", "name": "Pistol", "components": [{"type": "Weapon", "weaponNumber": 1, "bulletsLeft": 7, "bulletsPerReload": 7}]}]}]},
      {"id": "deadBody", "name": "DeadBody", "active": false},
      {"id": "L1", "name": "Level1", "active": false, "components": [
         {"type": "LevelController", "levelTimer": )" + timer.dump() + R"(, "missionDetails": "Clear the compound.")" + levelFields + R"(},
         {"type": "LevelMeta", "levelConditions": {)" + layout.conditions + R"(}})" +
           (layout.levelComponents.empty() ? "" : ", " + layout.levelComponents) + "]" +
           (layout.levelChildren.empty() ? "" : R"(, "children": [)" + layout.levelChildren + "]") + "}" +
           (layout.extraObjects.empty() ? "" : ", " + layout.extraObjects) + R"(
    ]})";
}

HudTest::HudTest()
{
    Globals::reset();
    RunReport::reset();
}

HudTest::~HudTest()
{
    // Without this explicit reset the world would be destroyed after the destructor's body, when
    // the globals its objects use had already been cleared.
    world_.reset();
    Time::setTimeScale(1.0f);
    RunReport::reset();
    Globals::reset();
}

TestWorld& HudTest::w()
{
    if (!world_) world_.emplace();
    return *world_;
}

TestWorld& HudTest::freshWorld()
{
    world_.reset();
    // A game over leaves the time scale at zero, and the next world would then stand still.
    // Globals keep their values here.
    Time::setTimeScale(1.0f);
    return w();
}

void HudTest::load(const HudSceneSpec& layout)
{
    const std::string json = hudSceneJson(layout);
    // A failed ASSERT in a helper leaves the helper alone; the calling test goes on.
    ASSERT_TRUE(w().loadSceneJson(json)) << SceneLoader::lastError();
    ASSERT_TRUE(GameController::Instance);
    ASSERT_TRUE(UIController::Instance);
    w().step();
}

void HudTest::startMission(float dt)
{
    ASSERT_TRUE(w().stepUntil([&] { return shown(ui().startMissionBtn); }, 100000, dt));
    object("HUD Canvas")->sendOperation("startMissionOnClick");
    w().step(1, dt);
}

void HudTest::kill(int n, const std::string& bodyPart)
{
    for (int i = 0; i < n; ++i) {
        // A head kill takes two reports, the controller's head-shot count and the level's kill.
        if (bodyPart == "Head") gc().AddHeadShot();
        level().EnemyKilled(nullptr, bodyPart, 0, false);
    }
}

NullAdRequests& HudTest::ads() { return *object("Ads")->getComponent<NullAdRequests>(); }

std::string HudTest::text(const Ref<Text>& t) { return t ? t->text : std::string("<no text>"); }

bool HudTest::shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

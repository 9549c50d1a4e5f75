/*
 * Plays a level of the Gameplay scene in a TestWorld, moving the game on by stepping frames.
 * shootSoldiers writes fire and reload into InputControl itself, while press and the tapFire
 * methods go through a ScriptPlayer to the HUD's widgets. Level number and end result sit in the
 * static Globals and RunReport, which are reset before the load and again on destruction, so only
 * one scenario should be alive at a time.
 */
#include "gameplay_scenario.h"
#include "offscreen_shots.h"
#include "gameplay_levels.h"

#include "mission/progress_store.h"
#include "mission/ui_controller.h"
#include "platform/core/time.h"
#include "platform/input/input_service.h"
#include "platform/kit/weapon.h"
#include "platform/kit/weapon_switcher.h"
#include "platform/physics/collider.h"
#include "platform/runtime/run_report.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

GameplayScenario::GameplayScenario(int levelNumber, std::uint64_t seed) : GameplayScenario(levelNumber, nullptr, seed) {}

// w_ is built first, so beforeLoad already has a world to work in. A scene that fails to load is
// recorded as a test failure but does not stop the constructor.
GameplayScenario::GameplayScenario(int levelNumber, const std::function<void()>& beforeLoad, std::uint64_t seed)
    : w_(TestWorld::Options{true, seed})
{
    if (beforeLoad) beforeLoad();
    Globals::reset();
    RunReport::reset();
    // Set after the reset, which could otherwise overwrite it, and before the load, so the scene
    // starts at this level.
    Globals::currentLevelNumber = levelNumber;
    EXPECT_TRUE(w_.engine().scenes().loadSceneNow("Gameplay"));
    w_.step();
}

int GameplayScenario::levelNumberOf(const std::string& place)
{
    return gameplay_levels::numberOf(TestWorld::dataPath("scenes/Gameplay.json"), place);
}

bool GameplayScenario::loadForShots(OffscreenShots& shots, int level)
{
    Globals::reset();
    RunReport::reset();
    Globals::currentLevelNumber = level;
    if (!shots.engine().scenes().loadSceneNow("Gameplay")) return false;
    shots.step(2);
    return true;
}

// The body runs before w_ is destroyed, so the resets happen while the world still exists.
GameplayScenario::~GameplayScenario()
{
    RunReport::reset();
    Globals::reset();
}

InputControl& GameplayScenario::input() { return *GameObject::findWithTag("Player")->getComponent<InputControl>(); }
Transform& GameplayScenario::eye() { return GameObject::find("Main Camera")->transform(); }

void GameplayScenario::startMission()
{
    gc().startMissionOnClick();
    w_.step();
}

std::vector<TerroristController*> GameplayScenario::liveSoldiers() const
{
    std::vector<TerroristController*> live;
    for (TerroristController* s : findObjectsOfType<TerroristController>())
        if (!s->dead) live.push_back(s);
    return live;
}

// Takes the first collider tagged with the zone and turns its local centre into a world point.
// Without such a collider it falls back to 1.2 above the soldier's origin: (3, 0, 5) gives (3,
// 1.2, 5).
Vec3 GameplayScenario::zoneCentre(TerroristController& soldier, const std::string& zone)
{
    std::vector<Collider*> colliders;
    soldier.gameObject().getComponentsInChildren<Collider>(colliders);
    for (Collider* c : colliders)
        if (c->gameObject().compareTag(zone)) return c->transform().transformPoint(c->center);
    return soldier.transform().position() + Vec3(0, 1.2f, 0);
}

void GameplayScenario::aimAt(const Vec3& point) { eye().lookAt(point); }

void GameplayScenario::selectWeapon(int number)
{
    GameObject::find("Weapons")->getComponent<WeaponSwitcher>()->selectWeapon(number);
    w_.stepSeconds(1.0f);
}

bool GameplayScenario::ended() const { return !RunReport::endResult().empty(); }

int GameplayScenario::shootSoldiers(const std::string& zone, float maxSeconds, int maxKills)
{
    int kills = 0;
    const double end = Time::timeAsDouble() + maxSeconds;
    // kills counts up from 0, so the default maxKills of -1 never matches and sets no limit, while
    // 0 returns at once.
    while (Time::timeAsDouble() < end && !ended() && kills != maxKills) {
        auto live = liveSoldiers();
        if (live.empty()) break;
        // Held as a Ref because the soldier may be gone after any step; the loop tests it before
        // each use.
        Ref<TerroristController> target(live.front());
        // Track the target while the gun cycles, as a player would.
        while (target && !target->dead && Time::timeAsDouble() < end && !ended()) {
            aimAt(zoneCentre(*target, zone));
            // Tap the trigger: single-shot guns fire once per press; reload when empty.
            input().fireHold = !input().fireHold;
            Weapon* gun = GameObject::find("Weapons")->getComponent<WeaponSwitcher>()->currentWeaponComponent();
            input().reloadPress = gun && gun->bulletsLeft == 0;
            w_.step();
        }
        input().fireHold = false;
        // A target that no longer exists counts as a kill too; one still alive when time runs out
        // does not.
        if (!target || target->dead) ++kills;
        w_.step();
    }
    input().fireHold = false;
    return kills;
}

void GameplayScenario::press(const std::string& widget, float holdSeconds)
{
    // Lets the previous press finish, for at most 600 frames, since loading a new script would
    // replace it.
    for (int frame = 0; frame < 600 && finger_.running() && !finger_.finished(); ++frame) w_.step();
    // "Fire" held for 0.5 becomes [{"t": 0, "press": "Fire", "hold": 0.500000}]; a negative hold
    // leaves the field out. The name is not escaped, so it must hold no quotes or backslashes.
    std::string event = R"({"t": 0, "press": ")" + widget + "\"";
    if (holdSeconds >= 0.0f) event += R"(, "hold": )" + std::to_string(holdSeconds);
    ASSERT_TRUE(finger_.loadJson("[" + event + "}]")) << finger_.error();
    finger_.start(*w_.engine().service<InputService>());
}

bool GameplayScenario::tapFireAt(const std::function<Vec3()>& aimPoint, const std::function<bool()>& done,
                                 float maxSeconds)
{
    const double end = Time::unscaledTimeAsDouble() + maxSeconds;
    // done() is asked before each frame, so a condition that already holds returns true without a
    // shot.
    while (!done() && Time::unscaledTimeAsDouble() < end) {
        aimAt(aimPoint());
        // Down one frame, up the next: a single-shot gun fires once a tap.
        if (!finger_.running() || finger_.finished()) press("Fire");
        w_.step();
    }
    return done();
}

bool GameplayScenario::tapFireAtSoldier(TerroristController& soldier, const std::string& zone, float maxSeconds,
                                        const std::function<bool()>& stop)
{
    Ref<TerroristController> target(&soldier);
    // Keeps the last aim point for when the soldier's object is gone. The result is also true when
    // stop() ended the firing, so it does not by itself prove a kill.
    Vec3 last = zoneCentre(soldier, zone);
    return tapFireAt([&] { return target ? (last = zoneCentre(*target, zone)) : last; },
                     [&] { return !target || target->dead || (stop && stop()); }, maxSeconds);
}

// Through the static instance: a hidden canvas is not found by type.
GameObject& GameplayScenario::hudRoot() { return UIController::Instance->gameObject(); }

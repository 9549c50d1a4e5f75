/*
 * Turns a short level description into a complete scene in JSON, loads it into a test world and
 * drives it by object name. The spot and hurdle helpers return text fragments that a test joins
 * into the level's children, and the constructor wraps them with the HUD, the planter, the ground
 * and the player. After that startMission has to come before any planting. The mission and
 * movement calls step the world themselves, while a press merely starts a finger that moves as the
 * caller steps on.
 */
#include "bomb_world.h"

#include "mission/progress_store.h"
#include "platform/data/scene_loader.h"
#include "platform/input/input_service.h"
#include "platform/runtime/run_report.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <sstream>

std::string jsonVec(const Vec3& v)
{
    std::ostringstream s;
    s << "[" << v.x << ", " << v.y << ", " << v.z << "]";
    return s.str();
}

// The name serves as both id and name, so other fragments can refer to the spot and tests can find
// it. Quotes in a name are not escaped and would break the JSON.
std::string bombSpot(const std::string& name, const Vec3& at, const std::string& hurdle)
{
    // With no hurdle the whole field is left out rather than written as a reference to an empty
    // id.
    const std::string guard = hurdle.empty() ? "" : R"(, "hurdleBehaviour": {"ref": ")" + hurdle + R"("})";
    return R"({"id": ")" + name + R"(", "name": ")" + name + R"(", "tag": "BombPlant", "position": )" + jsonVec(at) +
           R"(, "components": [{"type": "BoxCollider", "isTrigger": true, "size": [3, 2, 3], "center": [0, 1, 0]},
                               {"type": "TriggerObjectBehaviour")" + guard + "}]}";
}

// Returns two objects joined by a comma, ready for a children list. The bomb is a sibling of the
// hurdle, not its child, so hiding one does not hide the other. It sits 0.5 m towards -z: for a
// hurdle at z = 3 the wall's face is at 2.75 and the bomb at 2.5.
std::string hurdleWithBomb(const std::string& name, const Vec3& at, const std::string& bombName)
{
    return R"({"id": ")" + name + R"(", "name": ")" + name + R"(", "tag": "Hurdle", "position": )" + jsonVec(at) +
           R"(, "components": [{"type": "BoxCollider", "size": [2, 2, 0.5], "center": [0, 1, 0]},
                               {"type": "HurdleBehaviour", "bomb": {"ref": ")" + bombName + R"("}}]},
           {"id": ")" + bombName + R"(", "name": ")" + bombName + R"(", "active": false, "position": )" +
           jsonVec(at + Vec3(0, 0, -0.5f)) +
           R"(, "components": [{"type": "AudioSource", "playOnAwake": false},
                               {"type": "PlantedBombBehaviour", "audioSource": {"ref": ")" + bombName +
           R"("}, "blastEffect": "kit_explosion"}]})";
}

namespace {
std::string sceneJson(const BombLevelSetup& setup)
{
    // The separating comma is added only for text that is present, since an empty part would
    // otherwise leave a stray comma and make the JSON invalid.
    const std::string children = setup.children.empty() ? "" : ", " + setup.children;
    const std::string controller = setup.controller.empty() ? "" : ", " + setup.controller;
    // The player is kinematic and without gravity, so he stays exactly where a test puts him. The
    // ground box is 1 m thick and centred at -0.5, which brings its top to y = 0.
    return R"({"objects": [
      {"name": "GameController", "components": [{"type": "GameController",
         "levels": [{"ref": "L1"}], "ui": {"ref": "hud"}, "mainPlayer": {"ref": "player"}, "fpsPlayer": {"ref": "player"},
         "plantBomb": {"ref": "planter"}}]},
      {"id": "hud", "template": "hud", "overrides": {"UIController": {"plantBomb": {"ref": "planter"}}}},
      {"name": "Ads", "components": [{"type": "NullAdRequests"}]},
      {"id": "planter", "name": "Bomb Hands", "components": [{"type": "PlantBomb", "eventsReceiver": {"ref": "keypad"},
         "justBomb": {"ref": "justBomb"}, "magicBomb": {"ref": "magicBomb"}, "justBombText": {"ref": "justBomb"}}],
       "children": [{"id": "keypad", "name": "Keypad", "components": [{"type": "AnimationEventsReceiver"}]},
                    {"id": "magicBomb", "name": "Magic Bomb", "position": [0, 1, 2]},
                    {"id": "justBomb", "name": "Just Bomb", "active": false, "components": [{"type": "Text"}]}]},
      {"id": "L1", "name": "Level1", "active": false, "components": [
         {"type": "LevelController", "levelTimer": 600)" + controller + R"(},
         {"type": "LevelMeta", "levelType": "levelWithConditions", "levelConditions": {)" + setup.conditions + R"(}}],
       "children": [{"id": "start", "name": "Firing Point", "position": )" + jsonVec(setup.playerPosition) + "}" +
           children + R"(]},
      {"name": "Ground", "position": [0, -0.5, 0], "layer": "Static", "tag": "Ground",
       "components": [{"type": "BoxCollider", "size": [120, 1, 120]}]},
      {"id": "player", "name": "Player", "tag": "Player", "layer": "Player", "position": )" +
           jsonVec(setup.playerPosition) + R"(,
       "components": [{"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.4, "height": 1.8},
                      {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                      {"type": "PlayerBody"}, {"type": "InputControl"}]}]})";
}
}  // namespace

BombWorld::BombWorld(const BombLevelSetup& setup) : w_(TestWorld::Options{true, 1})
{
    Globals::reset();
    RunReport::reset();
    // Has to follow the reset above, which would otherwise undo it, and precede the load, so the
    // scene starts with its level chosen.
    Globals::currentLevelNumber = 1;  // the one level
    const std::string json = sceneJson(setup);
    // A fatal ASSERT cannot be used in a constructor, so a failed load is recorded together with
    // the loader's message and the constructor carries on.
    EXPECT_TRUE(w_.loadSceneJson(json)) << SceneLoader::lastError();
    w_.step();
}

// The body runs before the members are destroyed, so the shared state is reset while the world
// still exists.
BombWorld::~BombWorld()
{
    RunReport::reset();
    Globals::reset();
}

PlantBomb& BombWorld::planter() { return *object("Bomb Hands")->getComponent<PlantBomb>(); }

// An object that is missing and one hidden by itself or by a parent both give false.
bool BombWorld::shown(const std::string& name) const
{
    const GameObject* o = object(name);
    return o && o->activeInHierarchy();
}

bool BombWorld::interactable(const std::string& widget) const
{
    const GameObject* o = object(widget);
    const Button* b = o ? o->getComponent<Button>() : nullptr;
    return b && o->activeInHierarchy() && b->interactable;
}

// Reads the text even from a hidden widget; an empty result can also mean that the object or its
// Text is missing.
std::string BombWorld::text(const std::string& name) const
{
    const GameObject* o = object(name);
    const Text* t = o ? o->getComponent<Text>() : nullptr;
    return t ? t->text : "";
}

void BombWorld::startMission()
{
    gc().startMissionOnClick();
    w_.step();
}

void BombWorld::movePlayer(const Vec3& to)
{
    player().transform().setPosition(to);
    w_.step(2);
}

void BombWorld::press(const std::string& widget, float holdSeconds)
{
    // Lets an earlier press finish before its script is replaced. The limit of 600 frames is 10 s,
    // enough for the 6 s holds the tests use.
    for (int frame = 0; frame < 600 && finger_.running() && !finger_.finished(); ++frame) w_.step();
    std::string event = R"({"t": 0, "press": ")" + widget + "\"";
    // A negative time leaves the field out, which makes the press a quick tap.
    if (holdSeconds >= 0.0f) event += R"(, "hold": )" + std::to_string(holdSeconds);
    ASSERT_TRUE(finger_.loadJson("[" + event + "}]")) << finger_.error();
    finger_.start(*w_.engine().service<InputService>());
}

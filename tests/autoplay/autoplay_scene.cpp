/*
 * Writes a TinyScene out as scene JSON, loads it into a TestWorld of its own and lets a callback
 * act as the player's input frame by frame. The constructor stores the sensitivity, loads the
 * scene, adds the feeder to the input service and then steps once, so a test begins on a scene
 * that has already run a frame. After that play() lends the test's callback to the feeder and
 * steps the world.
 */
#include "autoplay_scene.h"

#include "characters/terrorist_controller.h"
#include "controls/moble_input_controller.h"
#include "mission/progress_store.h"
#include "platform/core/game_object.h"
#include "platform/data/scene_loader.h"
#include "platform/input/input_service.h"
#include "platform/store/player_prefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {
std::string vec(const Vec3& v)
{
    std::ostringstream s;
    s << "[" << v.x << ", " << v.y << ", " << v.z << "]";
    return s.str();
}

std::string sceneJson(const TinyScene& scene)
{
    std::ostringstream s;
    // The ground box is 1 high and centred at y -0.5, so its top is at y 0, where the soldiers'
    // feet go.
    s << R"({"objects": [
      {"name": "Ground", "position": [0, -0.5, 0], "layer": "Static", "tag": "Ground",
       "components": [{"type": "BoxCollider", "size": [40, 1, 60]}, {"type": "NavMeshSource"}]},
      {"id": "rig", "name": "Player", "tag": "Player", "layer": "Player",
       "components": [{"type": "InputControl"}],
       "children": [
         {"name": "BulletPoint", "tag": "BulletPoint", "position": [0, 1.6, 0]},
         {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.6, 0],
          "components": [{"type": "Camera", "fieldOfView": 60},
                         {"type": "MouseLookSmooth", "canMouseLook": true, "sensitivity": )"
      << scene.lookSensitivity << R"(}]}]},
      {"name": "Touch Controls", "components": [{"type": "MobleInputController", "input": {"ref": "rig"}}]})";
    // Each entry brings its own leading comma, so empty lists still leave valid JSON.
    for (const WallBox& w : scene.walls)
        s << R"(, {"name": ")" << w.name << R"(", "layer": "Static", "position": )" << vec(w.centre)
          << R"(, "components": [{"type": "BoxCollider", "size": )" << vec(w.size) << "}]}";
    for (const SoldierSpot& spot : scene.soldiers)
        s << R"(, {"name": ")" << spot.name << R"(", "template": "soldier", "position": )" << vec(spot.feet)
          << R"(, "rotation": )" << vec(spot.rotation) << "}";
    s << "]}";
    return s.str();
}
}  // namespace

AutoplayScene::AutoplayScene(const TinyScene& scene, std::uint64_t seed)
    : world_(TestWorld::Options{false, seed}), scene_(scene)
{
    PlayerPrefs::SetFloat(keys::Sensitivity, scene.storedSensitivity);
    loaded_ = world_.loadSceneJson(sceneJson(scene));
    if (!loaded_) ADD_FAILURE() << SceneLoader::lastError();
    if (InputService* input = world_.engine().service<InputService>()) input->addSource(&feeder_);
    world_.step();
}

AutoplayScene::~AutoplayScene()
{
    // The input service was given the feeder's address, and feeder_ is destroyed before world_, so
    // it has to come off here.
    if (InputService* input = world_.engine().service<InputService>()) input->removeSource(&feeder_);
}

TerroristController* AutoplayScene::soldier(const std::string& name) const
{
    GameObject* o = GameObject::find(name);
    return o ? o->getComponent<TerroristController>() : nullptr;
}

GameObject* AutoplayScene::object(const std::string& name) const { return GameObject::find(name); }

float AutoplayScene::trueDegreesPerPixel() const
{
    // With the default look speed of 4, a stored 0.5 gives 2 times kLookFactor; a stored 0.1
    // counts as 0.2 and gives 0.8 times it.
    const float touch = std::clamp(scene_.storedSensitivity, 0.2f, 1.0f);
    return MobleInputController::kLookFactor * touch * scene_.lookSensitivity;
}

bool AutoplayScene::play(const std::function<bool(InputService&)>& perFrame, int maxFrames)
{
    bool done = false;
    feeder_.call = [&](InputService& input) {
        if (!done) done = perFrame(input);
    };
    for (int i = 0; i < maxFrames && !done; ++i) world_.step();
    // The lambda holds references to done and perFrame, so it must not outlive this call.
    feeder_.call = nullptr;
    return done;
}

/*
 * Writes touch scripts as JSON text, plays them into a running scenario, and aims a grenade by
 * solving its arc. play parses a script and starts it on the world's input service, so the caller
 * still has to step the world for its events to arrive. lobAt only turns the view and steps one
 * frame; the throw is left to the caller.
 */
#include "touch_mission.h"

#include "controls/moble_input_controller.h"
#include "controls/mouse_look_smooth.h"
#include "platform/input/input_service.h"
#include "platform/data/scene_loader.h"
#include "platform/kit/explosive.h"
#include "platform/kit/throwables.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/physics.h"
#include "platform/store/player_prefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// How the kit's grenade flies: the speed it leaves at (impulse over the
// template's mass) and its fuse. The test aims like a perfect thrower.
bool grenadeLaunch(const Throwables& kit, float& speed, float& fuse)
{
    // Stays zero when the template has no Rigidbody, so the call fails before the division.
    float mass = 0.0f;
    SceneLoader::inspect(kit.grenadeTemplate, [&](const GameObject& root) {
        if (const Rigidbody* rb = root.getComponent<Rigidbody>()) mass = rb->mass;
        if (const Explosive* e = root.getComponent<Explosive>()) fuse = e->fuseTime;
    });
    if (mass <= 0.0f) return false;
    speed = kit.throwImpulse / mass;
    return true;
}

}  // namespace

// The half frame puts the time mid-frame, clear of rounding at the edges: frame 1 gives 0.5 / 60,
// about 0.0083 s.
std::string at(int frame) { return "\"t\": " + std::to_string((frame - 0.5) / 60.0); }

std::string dragScript(float x, float y, float dx, int frames, const char* endAction)
{
    std::ostringstream s;
    s << "[{" << at(1) << ", \"touch\": \"down\", \"x\": " << x << ", \"y\": " << y << "}";
    for (int i = 1; i <= frames; ++i)
        s << ", {" << at(1 + i) << ", \"touch\": \"move\", \"x\": " << x + dx * i << ", \"y\": " << y << "}";
    // With frames = 3 the moves fall in frames 2 to 4 and this in frame 5.
    if (endAction) s << ", {" << at(2 + frames) << ", \"touch\": \"" << endAction << "\"}";
    s << "]";
    return s.str();
}

TouchMission::TouchMission(int level, std::initializer_list<std::pair<const char*, float>> stored)
    : GameplayScenario(level, [&] {
          for (const auto& [key, value] : stored) {
              if (std::string(key) == "Sensitivity") PlayerPrefs::SetFloat(key, value);
              else PlayerPrefs::SetInt(key, static_cast<int>(value));
          }
      })
{
}

void TouchMission::play(const std::string& json)
{
    ASSERT_TRUE(script_.loadJson(json)) << script_.error();
    script_.start(inputService());
}

InputService& TouchMission::inputService() { return *world().engine().service<InputService>(); }
MouseLookSmooth& TouchMission::look() { return *eye().gameObject().getComponent<MouseLookSmooth>(); }
MobleInputController& TouchMission::touch() { return *findObjectOfType<MobleInputController>(); }

void TouchMission::lobAt(const Vec3& target)
{
    const Throwables& kit = *GameObject::findWithTag("Player")->getComponent<Throwables>();
    float speed = 0.0f, fuse = 0.0f;
    ASSERT_TRUE(grenadeLaunch(kit, speed, fuse));
    const Vec3 from = eye().position();
    const Vec3 flat{target.x - from.x, 0.0f, target.z - from.z};
    const float d = glm::length(flat), h = target.y - from.y, g = -Physics::gravity().y, v2 = speed * speed;
    // Discriminant of the quadratic for the launch angle's tangent; below zero no angle reaches
    // the target. Speed 10, g 10, d 8 and h 0 give 3600, so the tangents are 2 and 0.5.
    const float disc = v2 * v2 - g * (g * d * d + 2.0f * h * v2);
    ASSERT_GE(disc, 0.0f) << "out of reach";
    // Where an arc leaves the grenade when the fuse runs out (one that landed early rolls on a little).
    auto missAtFuse = [&](float a) {
        const float t = std::min(fuse, d / (speed * std::cos(a)));
        // Fuse time left after landing counts at half the horizontal speed. In that example with
        // fuse 3, the steep arc overshoots by 2.7 and the flat one by 9.4, so the steep one is
        // chosen.
        const float x = speed * std::cos(a) * t + (fuse > t ? speed * std::cos(a) * 0.5f * (fuse - t) : 0.0f);
        const float y = speed * std::sin(a) * t - 0.5f * g * t * t;
        return std::hypot(x - d, y - h);
    };
    const float high = std::atan((v2 + std::sqrt(disc)) / (g * d)), low = std::atan((v2 - std::sqrt(disc)) / (g * d));
    // The solved angle is the launch's, so the kit's upwardAngle, in degrees, comes off to give
    // the view's pitch.
    const float pitch = (missAtFuse(high) <= missAtFuse(low) ? high : low) - kit.upwardAngle * math::kDeg2Rad;
    aimAt(from + flat / d * std::cos(pitch) + Vec3(0, std::sin(pitch), 0));
    world().step();
}

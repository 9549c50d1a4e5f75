// Walking, running and crouching from the HUD in the real Gameplay scene: a
// drag on the walk stick (W, A, S and D on a desktop) walks the player along
// the view, RUN runs and CROUCH creeps, and walking up to a guard sets off
// his alert trigger.
#include "gameplay_scenario.h"
#include "hud_probe.h"

#include "characters/enemy_trigger.h"
#include "platform/input/input_service.h"
#include "platform/input/script_player.h"
#include "platform/kit/weapon.h"
#include "platform/kit/weapon_switcher.h"
#include "platform/render/screen.h"
#include "platform/ui/joystick.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace hud_probe;

namespace {

// Finger down on the walk stick's centre, then three frames dragging it to
// (x, y) of its radius (y up) where it rests; lifted after liftFrame when given.
std::string stickDrag(Vec2 to, int liftFrame = -1)
{
    float cx = 0, cy = 0;
    EXPECT_TRUE(scriptPoint("MoveStick", cx, cy)) << "no walk stick on the HUD";
    const GameObject* stick = GameObject::find("MoveStick");
    const float radius = stick ? stick->getComponent<Joystick>()->radius * stick->getComponent<RectTransform>()->pixelsPerUnit().x : 0;
    std::ostringstream s;
    s << "[{" << at(1) << ", \"touch\": \"down\", \"finger\": 1, \"x\": " << cx << ", \"y\": " << cy << "}";
    for (int i = 1; i <= 3; ++i)
        s << ", {" << at(1 + i) << ", \"touch\": \"move\", \"finger\": 1, \"x\": "
          << cx + to.x * radius * static_cast<float>(i) / 3.0f / static_cast<float>(Screen::width()) << ", \"y\": "
          << cy - to.y * radius * static_cast<float>(i) / 3.0f / static_cast<float>(Screen::height()) << "}";
    if (liftFrame > 0) s << ", {" << at(liftFrame) << ", \"touch\": \"up\", \"finger\": 1}";
    s << "]";
    return s.str();
}

class Hands {
public:
    explicit Hands(GameplayScenario& s) : input_(*s.world().engine().service<InputService>()) {}
    void play(const std::string& json)
    {
        scripts_.emplace_back(std::make_unique<ScriptPlayer>());
        ASSERT_TRUE(scripts_.back()->loadJson(json)) << scripts_.back()->error();
        scripts_.back()->start(input_);
    }
    void key(const char* name, bool down) { input_.queueKey(name, down); }

private:
    InputService& input_;
    std::vector<std::unique_ptr<ScriptPlayer>> scripts_;
};

struct Walk {
    const char* name;
    Vec2 stick;        // where the stick is dragged to (of its radius); zero: not touched
    const char* key;   // or the desktop key held instead
    bool run, crouch;  // RUN held, CROUCH switched on
    Vec3 velocity;     // metres per second; the view looks along +Z, so +X is right
};

void PrintTo(const Walk& c, std::ostream* os) { *os << c.name; }

class WalkStick : public ::testing::TestWithParam<Walk> {};

TEST_P(WalkStick, MovesThePlayerAlongTheViewAtTheSpeedOfTheGait)
{
    const Walk c = GetParam();
    GameplayScenario s(7);  // the depot: the gatehouse roof faces north (+Z)
    s.startMission();
    s.world().stepSeconds(0.5f);
    Hands hands(s);
    if (c.key) hands.key(c.key, true);
    else hands.play(stickDrag(c.stick));
    if (c.run) hands.play("[{" + at(1) + ", \"press\": \"Run\", \"hold\": 5}]");
    if (c.crouch) hands.play("[{" + at(1) + ", \"press\": \"Crouch\"}]");
    s.world().stepSeconds(0.3f);  // the stick is out and the gait chosen

    const Vec3 from = s.input().transform().position();
    s.world().stepSeconds(0.5f);
    Vec3 moved = s.input().transform().position() - from;
    moved.y = 0.0f;  // it may step off the roof meanwhile
    EXPECT_TRUE(glm::length(moved / 0.5f - c.velocity) < 0.25f)
        << "moved " << moved.x / 0.5f << ", " << moved.z / 0.5f << " m/s; wanted " << c.velocity.x << ", " << c.velocity.z;
    if (c.key) hands.key(c.key, false);
}

INSTANTIATE_TEST_SUITE_P(
    Gaits, WalkStick,
    ::testing::Values(Walk{"StickForward", {0, 1}, nullptr, false, false, {0, 0, 4}},
                      Walk{"StickRight", {1, 0}, nullptr, false, false, {4, 0, 0}},
                      Walk{"StickHalfBack", {0, -0.5f}, nullptr, false, false, {0, 0, -2}},
                      Walk{"StickForwardRunning", {0, 1}, nullptr, true, false, {0, 0, 8}},
                      Walk{"StickForwardCrouched", {0, 1}, nullptr, false, true, {0, 0, 2}},
                      Walk{"ShiftRunsAheadWithoutTheStick", {0, 0}, "Left Shift", false, false, {0, 0, 8}},
                      Walk{"KeyW", {0, 0}, "W", false, false, {0, 0, 4}},
                      Walk{"KeyA", {0, 0}, "A", false, false, {-4, 0, 0}},
                      Walk{"KeyS", {0, 0}, "S", false, false, {0, 0, -4}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(WalkStick, LettingGoStopsThePlayer)
{
    GameplayScenario s(7);
    s.startMission();
    Hands hands(s);
    hands.play(stickDrag({0, 1}, 20));
    s.world().step(25);
    EXPECT_EQ(s.input().moveY, 0.0f);
    const Vec3 stopped = s.input().transform().position();
    s.world().stepSeconds(0.5f);
    const Vec3 now = s.input().transform().position();
    EXPECT_NEAR(now.x, stopped.x, 1e-4f);
    EXPECT_NEAR(now.z, stopped.z, 1e-4f);
}

TEST(WalkStick, WalkingUpToAGuardSetsOffHisAlertTriggerWithoutAShotFired)
{
    GameplayScenario s(7);
    s.startMission();
    s.world().stepSeconds(2.5f);  // the guards' alert triggers are armed 2 s in
    const auto triggers = findObjectsOfType<EnemyTrigger>();
    ASSERT_FALSE(triggers.empty());
    auto fired = [&]() -> const EnemyTrigger* {
        for (const EnemyTrigger* t : triggers)
            if (t->isEnemyTrigger) return t;
        return nullptr;
    };
    ASSERT_FALSE(fired()) << "a guard noticed the player on the gatehouse roof";

    Hands hands(s);
    hands.play(stickDrag({0, 1}));
    hands.play("[{" + at(1) + ", \"press\": \"Run\", \"hold\": 8}]");
    ASSERT_TRUE(s.world().stepUntil([&] { return fired() != nullptr; }, 60 * 8)) << "the player ran past every guard";
    const TerroristController* guard = fired()->gameObject().getComponentInParent<TerroristController>();
    ASSERT_TRUE(guard);
    EXPECT_FALSE(guard->canAlertOther) << guard->gameObject().name << " was alerted";
    EXPECT_GT(s.input().transform().position().z, 10.0f) << "down from the roof and into the yard";
    const Weapon* gun = GameObject::find("Weapons")->getComponent<WeaponSwitcher>()->currentWeaponComponent();
    EXPECT_EQ(gun->shotsFired(), 0);
}

}  // namespace

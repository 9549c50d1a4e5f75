// The built-in player's thumb on the walk stick of the real Gameplay HUD:
// asked to walk a way across the ground, it drags the stick so the player
// walks that way at full speed, whichever way that is from the view, and
// lifting the thumb stops him.
#include "gameplay_scenario.h"

#include "autoplay/stick_walker.h"
#include "autoplay/view.h"
#include "platform/core/time.h"
#include "platform/input/input_service.h"
#include "platform/input/input_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

class EachFrame : public InputSource {
public:
    std::function<void(InputService&)> call;
    void feed(InputService& input) override
    {
        if (call) call(input);
    }
};

struct WalkCase {
    const char* name;
    float degreesOffView;  // the way to walk, turned right of the view's forward
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class StickThumb : public ::testing::TestWithParam<WalkCase> {};

TEST_P(StickThumb, WalksTheWayAskedAtFullSpeedAndStopsWhenLifted)
{
    GameplayScenario s(GameplayScenario::levelNumberOf("Bridge"));  // open road ahead and behind
    s.startMission();
    s.world().stepSeconds(0.5f);
    const View start = View::current();
    ASSERT_TRUE(start);
    const float way = glm::radians(start.yaw + GetParam().degreesOffView);
    const Vec2 world{std::sin(way), std::cos(way)};

    Fingers fingers;
    StickWalker walker;
    bool walking = true;
    EachFrame hands;
    hands.call = [&](InputService& input) {
        fingers.begin(input);
        if (walking) walker.walk(fingers, View::current(), world, Time::timeAsDouble());
        else walker.stop(fingers);
    };
    InputService& input = *s.world().engine().service<InputService>();
    input.addSource(&hands);
    s.world().stepSeconds(0.5f);  // the thumb is down and out on the stick
    const Vec3 from = s.input().transform().position();
    s.world().stepSeconds(1.0f);
    Vec3 moved = s.input().transform().position() - from;
    moved.y = 0.0f;
    EXPECT_NEAR(glm::length(moved), 4.0f, 0.3f) << "walking pace";
    EXPECT_GT(glm::dot(glm::normalize(Vec2(moved.x, moved.z)), world), 0.99f)
        << "moved " << moved.x << ", " << moved.z;

    walking = false;
    s.world().step(3);
    const Vec3 stopped = s.input().transform().position();
    s.world().stepSeconds(0.5f);
    EXPECT_LT(glm::distance(s.input().transform().position(), stopped), 0.05f);
    input.removeSource(&hands);
}

INSTANTIATE_TEST_SUITE_P(Ways, StickThumb,
                         ::testing::Values(WalkCase{"Ahead", 0}, WalkCase{"Right", 90}, WalkCase{"Left", -90},
                                           WalkCase{"BackAndLeft", -135}, WalkCase{"AheadRight", 30}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace

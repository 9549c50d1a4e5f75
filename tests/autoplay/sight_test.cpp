// The player sees a soldier only when a part of him is drawn on screen: in
// the view and with nothing in the way. A hidden soldier is not reported
// at all, so nothing can be aimed at him.
#include "autoplay_scene.h"

#include "autoplay/sight.h"
#include "characters/terrorist_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/physics.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

// One soldier, the walls around him and what should be seen of him. `headShows` and `bodyShows`
// are compared only when `seen` is true; for a hidden soldier their values don't matter.
struct SightCase {
    const char* what;
    Vec3 feet;
    std::vector<WallBox> walls;
    bool seen;
    bool headShows, bodyShows;
};

class SightCases : public ::testing::TestWithParam<SightCase> {};

TEST_P(SightCases, OnlyWhatIsDrawnOnScreenIsSeen)
{
    const SightCase c = GetParam();
    AutoplayScene scene({c.walls, {SoldierSpot{"S1", c.feet}}});
    ASSERT_TRUE(scene.loaded());
    scene.world().stepSeconds(0.5f);
    Sight sight;
    sight.look(scene.view(), Time::timeAsDouble());
    const SeenSoldier* s = sight.find(scene.object("S1"));
    ASSERT_EQ(s != nullptr, c.seen) << c.what;
    // The assertion above has already matched the expectation, so null here means he was meant to
    // be hidden and there are no parts left to compare.
    if (!s) {
        EXPECT_TRUE(sight.seen().empty()) << c.what << ": nobody else is reported either";
        return;
    }
    EXPECT_EQ(s->headShows, c.headShows) << c.what;
    EXPECT_EQ(s->bodyShows, c.bodyShows) << c.what;
    EXPECT_FALSE(s->down) << c.what;
    // Holds for every seen case, including the one where only the head shows above the wall.
    EXPECT_GT(s->pixelsTall, 20.0f) << c.what;
}

// The low wall is 1.4 m high around a centre at 0.7, so it stands on the ground and covers him up
// to 1.4 m from a metre in front. The wall he stands beside reaches from x -5 to 1 at z 10; a line
// from x 0 to his 7 at z 20 crosses there at 3.5, well clear of it.
INSTANTIATE_TEST_SUITE_P(
    Soldiers, SightCases,
    ::testing::Values(SightCase{"in the open ahead", {0, 0, 20}, {}, true, true, true},
                      SightCase{"behind a wall taller than he is", {0, 0, 20}, {WallBox{}}, false, false, false},
                      SightCase{"behind a chest-high wall: only his head", {0, 0, 20},
                                {WallBox{"Low Wall", {0, 0.7f, 19}, {4, 1.4f, 0.3f}}}, true, true, false},
                      SightCase{"beside the wall, not behind it", {7, 0, 20}, {WallBox{"Wall", {-2, 1.5f, 10}, {6, 3, 0.4f}}},
                                true, true, true},
                      SightCase{"behind the player", {0, 0, -20}, {}, false, false, false},
                      SightCase{"off to the side, out of the view", {25, 0, 3}, {}, false, false, false}),
    [](const auto& param) {
        std::string name = param.param.what;
        // Test names may hold only letters, digits and underscores, so "in the open ahead" becomes
        // in_the_open_ahead.
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(Sight, ASoldierLyingOnTheGroundIsSeenAsDown)
{
    AutoplayScene scene({{}, {SoldierSpot{"S1", {0, 0, 15}}}});
    ASSERT_TRUE(scene.loaded());
    scene.world().stepSeconds(0.5f);
    // Laid flat, as a fallen man lies: his head at his feet' height.
    TerroristController* s = scene.soldier("S1");
    ASSERT_TRUE(s);
    s->transform().setEulerAngles({-90, 180, 0});
    s->transform().setPosition({0, 0.3f, 15});
    // He was moved by hand with no step afterwards, so the physics side must be told before
    // anything is looked up at his new place.
    Physics::syncTransforms();
    Sight sight;
    sight.look(scene.view(), Time::timeAsDouble() + 1.0);
    const SeenSoldier* seen = sight.find(&s->gameObject());
    ASSERT_TRUE(seen);
    EXPECT_TRUE(seen->down);
}

TEST(Sight, ASoldierWhoLeavesCoverIsSeenFromThatFrameOn)
{
    AutoplayScene scene({{WallBox{}}, {SoldierSpot{"S1", {0, 0, 20}}}});
    ASSERT_TRUE(scene.loaded());
    // The same Sight looks twice, so it must notice the change instead of repeating its first,
    // empty answer.
    Sight sight;
    sight.look(scene.view(), Time::timeAsDouble());
    EXPECT_TRUE(sight.seen().empty());
    scene.object("Wall")->setActive(false);
    // A single step, no longer: he has to be found on the first frame without the wall.
    scene.world().step();
    sight.look(scene.view(), Time::timeAsDouble());
    EXPECT_TRUE(sight.find(scene.object("S1")));
}

}  // namespace

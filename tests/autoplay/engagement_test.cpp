// Whom the player goes for and when: never a soldier hidden behind a wall,
// only after a human reaction time once one shows, and the better the
// player the sooner.
#include "autoplay_scene.h"

#include "autoplay/engagement.h"
#include "autoplay/sight.h"
#include "characters/terrorist_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

TEST(Engagement, ASoldierBehindAWallIsNotTargetedButTheOneInTheOpenIs)
{
    // S1 stands right ahead behind the wall, S2 off to the side in the open.
    AutoplayScene scene({{WallBox{}}, {SoldierSpot{"S1", {0, 0, 20}}, SoldierSpot{"S2", {12, 0, 22}}}});
    ASSERT_TRUE(scene.loaded());
    Dice dice(1);
    const PlayerTraits traits = PlayerTraits::forSkill(0.5f);
    Sight sight;
    Engagement engagement(dice, traits);
    auto look = [&] {
        scene.world().step();
        const View view = scene.view();
        sight.look(view, Time::timeAsDouble());
        engagement.update(sight, view, Time::timeAsDouble(), false);
    };
    for (int i = 0; i < 30; ++i) {
        look();
        ASSERT_EQ(engagement.target(), scene.soldier("S2")) << "the hidden one is nearer the crosshair but unseen";
    }
    scene.object("S2")->setActive(false);
    for (int i = 0; i < 120; ++i) {
        look();
        ASSERT_NE(engagement.target(), scene.soldier("S1"));
    }
    EXPECT_FALSE(engagement.active()) << "with nobody in sight there is nobody to aim at";
    scene.object("Wall")->setActive(false);
    look();
    EXPECT_EQ(engagement.target(), scene.soldier("S1")) << "he is taken once he shows";
}

// Seconds from a soldier stepping out of cover to the player acting on him.
double reactionTime(float skill, std::uint64_t seed)
{
    AutoplayScene scene({{WallBox{}}, {SoldierSpot{"S1", {0, 0, 20}}}}, seed);
    if (!scene.loaded()) return -1.0;
    Dice dice(seed);
    const PlayerTraits traits = PlayerTraits::forSkill(skill);
    Sight sight;
    Engagement engagement(dice, traits);
    scene.world().stepSeconds(0.3f);
    scene.object("Wall")->setActive(false);
    const double shown = Time::timeAsDouble();
    for (int i = 0; i < 300; ++i) {
        scene.world().step();
        const View view = scene.view();
        const double now = Time::timeAsDouble();
        sight.look(view, now);
        engagement.update(sight, view, now, false);
        if (engagement.reacted(now)) return now - shown;
    }
    return -1.0;
}

TEST(Engagement, ABetterPlayerReactsSoonerButNobodyAtOnce)
{
    std::vector<double> beginner, expert;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        beginner.push_back(reactionTime(0.0f, seed));
        expert.push_back(reactionTime(1.0f, seed));
    }
    for (std::size_t i = 0; i < beginner.size(); ++i) {
        ASSERT_GT(beginner[i], 0.0) << "seed " << i + 1;
        ASSERT_GT(expert[i], 0.1) << "even the best player takes a moment (seed " << i + 1 << ")";
    }
    const double meanBeginner = std::accumulate(beginner.begin(), beginner.end(), 0.0) / 8.0;
    const double meanExpert = std::accumulate(expert.begin(), expert.end(), 0.0) / 8.0;
    EXPECT_GT(meanBeginner, meanExpert + 0.3);
    EXPECT_NEAR(meanExpert, 0.2, 0.08);
    EXPECT_NEAR(meanBeginner, 0.7, 0.2);
}

}  // namespace

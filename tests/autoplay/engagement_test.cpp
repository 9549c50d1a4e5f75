// Whom the player goes for and when: never a soldier hidden behind a wall,
// only after a human reaction time once one shows, and the better the
// player the sooner.
#include "autoplay_scene.h"

#include "autoplay/civilian_eye.h"
#include "autoplay/engagement.h"
#include "autoplay/sight.h"
#include "characters/terrorist_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/scene_loader.h"
#include "platform/physics/physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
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
        ASSERT_EQ(engagement.target(), scene.object("S2")) << "the hidden one is nearer the crosshair but unseen";
    }
    scene.object("S2")->setActive(false);
    for (int i = 0; i < 120; ++i) {
        look();
        ASSERT_NE(engagement.target(), scene.object("S1"));
    }
    EXPECT_FALSE(engagement.active()) << "with nobody in sight there is nobody to aim at";
    scene.object("Wall")->setActive(false);
    look();
    EXPECT_EQ(engagement.target(), scene.object("S1")) << "he is taken once he shows";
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

namespace {

// Where a player of this skill aims, shot after shot, at a soldier in the open:
// the spread of the aimed spot around the true one, in screen pixels.
float aimSpreadPixels(float skill)
{
    AutoplayScene scene({{}, {SoldierSpot{"S1", {0, 0, 20}}}});
    Dice dice(11);
    const PlayerTraits traits = PlayerTraits::forSkill(skill);
    Sight sight;
    Engagement engagement(dice, traits);
    scene.world().step();
    const View view = scene.view();
    sight.look(view, Time::timeAsDouble());
    engagement.update(sight, view, Time::timeAsDouble(), false);
    if (!engagement.active()) return -1.0f;
    const SeenSoldier* s = sight.find(engagement.target());
    const Vec2 truth = view.anglesTo(engagement.aimsAtHead() ? s->head : s->body);
    float sum = 0.0f;
    constexpr int kShots = 400;
    for (int i = 0; i < kShots; ++i) {
        const Vec2 off = (engagement.aim(view) - truth) / view.degreesPerScreenPixel();
        sum += glm::dot(off, off);
        engagement.shotFired();
    }
    return std::sqrt(sum / kShots);
}

TEST(Engagement, ABetterPlayerAimsCloserButNobodyExactly)
{
    const float beginner = aimSpreadPixels(0.0f);
    const float average = aimSpreadPixels(0.5f);
    const float expert = aimSpreadPixels(1.0f);
    ASSERT_GT(expert, 0.0f);
    EXPECT_GT(expert, 2.0f) << "even the best player's aim strays";
    EXPECT_GT(average, expert * 2.0f);
    EXPECT_GT(beginner, average * 1.4f);
}

TEST(Engagement, HeadsWhenTheTaskWantsThemElseMostlyTheBody)
{
    int heads = 0, headsWanted = 0;
    constexpr int kSeeds = 20;
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed)
        for (const bool wantHead : {false, true}) {
            AutoplayScene scene({{}, {SoldierSpot{"S1", {0, 0, 20}}}}, seed);
            Dice dice(seed);
            const PlayerTraits traits = PlayerTraits::forSkill(0.5f);
            Sight sight;
            Engagement engagement(dice, traits);
            const View view = scene.view();
            sight.look(view, Time::timeAsDouble());
            engagement.update(sight, view, Time::timeAsDouble(), wantHead);
            ASSERT_TRUE(engagement.active());
            (wantHead ? headsWanted : heads) += engagement.aimsAtHead() ? 1 : 0;
        }
    EXPECT_EQ(headsWanted, kSeeds);
    EXPECT_LE(heads, kSeeds / 3) << "unasked, the body is the easier mark";
}

}  // namespace

namespace {

// A player of middling skill who minds civilians: each look steps the world
// and lets his sight, his eye for street clothes and his choice of target
// take the new frame in.
struct CivilianMindingPlayer {
    explicit CivilianMindingPlayer(std::uint64_t seed) : dice(seed), engagement(dice, traits)
    {
        engagement.mindCivilians(&eye);
    }
    void look(AutoplayScene& scene)
    {
        scene.world().step();
        const View view = scene.view();
        const double now = Time::timeAsDouble();
        sight.look(view, now);
        eye.look(view, now);
        engagement.update(sight, view, now, false);
    }

    Dice dice;
    const PlayerTraits traits = PlayerTraits::forSkill(0.5f);
    Sight sight;
    CivilianEye eye;
    Engagement engagement;
};

// A crowd extra steps in the line of fire of the soldier being aimed at and
// stays there, without hiding him; another soldier stands in the clear.
// The player does not wait on the covered soldier: within a moment he aims
// where no civilian is in the way, at the other soldier.
struct CoverCase {
    const char* what;
    Vec3 extraAt;
};

class CoveredTarget : public ::testing::TestWithParam<CoverCase> {};

TEST_P(CoveredTarget, ACivilianStandingInTheWaySendsTheAimElsewhere)
{
    const CoverCase c = GetParam();
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        AutoplayScene scene({{}, {SoldierSpot{"S1", {0, 0, 16}}, SoldierSpot{"S2", {14, 0, 20}}}}, seed);
        ASSERT_TRUE(scene.loaded());
        GameObject* extra = SceneLoader::instantiate("civilian_extra", {-9, 0, 4}, math::fromEuler(Vec3(0, 180, 0)));
        ASSERT_NE(extra, nullptr) << SceneLoader::lastError();
        CivilianMindingPlayer player(seed);
        Sight& sight = player.sight;
        CivilianEye& eye = player.eye;
        Engagement& engagement = player.engagement;
        auto look = [&] { player.look(scene); };
        for (int i = 0; i < 20; ++i) look();
        ASSERT_EQ(engagement.target(), scene.object("S1")) << c.what << ", seed " << seed << ": the one at the crosshair";
        extra->transform().setPosition(c.extraAt);
        Physics::syncTransforms();
        const double stepped = Time::timeAsDouble();
        double clearAt = -1.0;
        for (int i = 0; i < 60 * 4 && clearAt < 0.0; ++i) {
            look();
            const View view = scene.view();
            ASSERT_TRUE(sight.find(scene.object("S1"))) << c.what << ": he is covered, not hidden";
            if (engagement.active() && engagement.inSight() &&
                !eye.inLineOfFire(engagement.aim(view), engagement.tolerance(view)))
                clearAt = Time::timeAsDouble();
        }
        ASSERT_GE(clearAt, 0.0) << c.what << ", seed " << seed << ": still waiting on the covered soldier";
        EXPECT_LT(clearAt - stepped, 2.0) << c.what << ", seed " << seed;
        EXPECT_EQ(engagement.target(), scene.object("S2")) << c.what << ", seed " << seed;
        // And it stays clear while the extra stands there.
        for (int i = 0; i < 60; ++i) {
            look();
            const View view = scene.view();
            ASSERT_FALSE(engagement.active() && eye.inLineOfFire(engagement.aim(view), engagement.tolerance(view)))
                << c.what << ", seed " << seed << ": back on the covered part";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Civilians, CoveredTarget,
    ::testing::Values(CoverCase{"a few steps in front of him", {0.45f, 0, 10}},
                      CoverCase{"a few steps ahead of the player", {0.5f, 0, 3}}),
    [](const auto& param) {
        std::string name;
        for (const char* ch = param.param.what; *ch; ++ch)
            if (std::isalnum(static_cast<unsigned char>(*ch))) name += *ch;
        return name;
    });

}  // namespace

namespace {

// With nobody else to shoot, the player does not stare at a covered soldier
// for the rest of the mission: after a while he looks elsewhere, and takes
// him again once the civilian has moved on.
TEST(Engagement, ASoldierCoveredForLongIsLeftUntilTheWayIsClear)
{
    AutoplayScene scene({{}, {SoldierSpot{"S1", {0, 0, 16}}}});
    ASSERT_TRUE(scene.loaded());
    GameObject* extra = SceneLoader::instantiate("civilian_extra", {0.5f, 0, 3}, math::fromEuler(Vec3(0, 180, 0)));
    ASSERT_NE(extra, nullptr) << SceneLoader::lastError();
    CivilianMindingPlayer player(3);
    Engagement& engagement = player.engagement;
    auto look = [&] { player.look(scene); };
    look();
    ASSERT_TRUE(engagement.active()) << "nobody better in sight: he is the one";
    EXPECT_TRUE(engagement.blocked());
    const double start = Time::timeAsDouble();
    double leftAt = -1.0;
    for (int i = 0; i < 60 * 8 && leftAt < 0.0; ++i) {
        look();
        if (!engagement.active()) leftAt = Time::timeAsDouble();
    }
    ASSERT_GE(leftAt, 0.0) << "still waiting on him";
    EXPECT_GT(leftAt - start, 2.0) << "a player gives the civilian a moment to move";
    EXPECT_LT(leftAt - start, 6.0);
    extra->transform().setPosition({-9, 0, 4});
    Physics::syncTransforms();
    for (int i = 0; i < 30; ++i) look();
    EXPECT_EQ(engagement.target(), scene.object("S1")) << "the way is clear again";
    EXPECT_FALSE(engagement.blocked());
}

}  // namespace

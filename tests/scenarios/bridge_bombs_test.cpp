// The Bridge on the real Gameplay scene: both charges set by holding HOLD TO
// PLANT on the piers' spots, the first blast opening the barricade to the
// north pier, and how the level ends by where the player stands when the
// last bomb goes off, by its countdown or by detonation.
#include "gameplay_scenario.h"

#include "controls/plant_bomb.h"
#include "controls/planted_bomb_behaviour.h"
#include "platform/anim/animator.h"
#include "mission/progress_store.h"
#include "mission/ui_controller.h"
#include "platform/core/time.h"
#include "platform/runtime/run_report.h"
#include "platform/store/player_prefs.h"

#include <gtest/gtest.h>

namespace {

constexpr float kClear = 30.0f;  // metres from a bomb: beyond the 20 m the blast reaches

bool shown(const char* name)
{
    const GameObject* o = GameObject::find(name);
    return o && o->activeInHierarchy();
}

class Bridge {
public:
    Bridge() : s_(GameplayScenario::levelNumberOf("Bridge"))
    {
        EXPECT_GT(GameplayScenario::levelNumberOf("Bridge"), 0);
        s_.startMission();
        spots_[0] = GameObject::find("Bomb Spot South Pier");
        spots_[1] = GameObject::find("Bomb Spot North Pier");
    }
    GameplayScenario& s() { return s_; }
    Transform& player() { return s_.input().transform(); }
    Vec3 bombAt(int pier) const { return spots_[pier]->transform().position(); }

    void moveTo(const Vec3& at)
    {
        player().setPosition(at);
        s_.world().step(2);
    }
    // Stands on the pier's spot and holds the button until the spot is used.
    void plant(int pier)
    {
        moveTo(bombAt(pier));
        ASSERT_TRUE(shown("HoldToPlant")) << "standing on the spot offers the button";
        s_.press("HoldToPlant", 6.0f);
        ASSERT_TRUE(s_.world().stepUntil([&] { return !spots_[pier]->activeInHierarchy(); }, 60 * 7));
        ASSERT_TRUE(s_.world().stepUntil([] { return shown("Countdown"); }, 60 * 2));
    }
    // Back down the road, `distance` south of the pier's spot.
    void standSouthOf(int pier, float distance) { moveTo(bombAt(pier) - Vec3(0, 0, distance)); }

private:
    GameplayScenario s_;
    GameObject* spots_[2] = {};
};

TEST(BridgeBombs, TheFirstBlastOpensTheBarricadeToTheNorthPier)
{
    Bridge b;
    EXPECT_TRUE(shown("Bomb Spot North Pier")) << "both spots are out from the start";
    b.plant(0);
    b.standSouthOf(0, kClear);
    ASSERT_TRUE(b.s().world().stepUntil([] { return !shown("Countdown"); }, 60 * 25));
    b.s().world().step(30);
    EXPECT_FALSE(shown("Barricade"));
    EXPECT_FALSE(shown("Pier 1 West Pylon"));
    EXPECT_TRUE(shown("Pier 2 West Pylon"));
    EXPECT_EQ(b.s().level().plantedBombCount, 1);
    EXPECT_TRUE(RunReport::endResult().empty()) << "one pier down, one to go";
    EXPECT_GT(b.s().input().getComponent<PlayerBody>()->hitPoints, 0.0f);
}

TEST(BridgeBombs, TheHandsRaiseTheBombWhileHeldAndPutItDownWhenSet)
{
    Bridge b;
    const PlantBomb& planter = *GameObject::find("Bomb Hands")->getComponent<PlantBomb>();
    GameObject* hands = planter.animatedBombWitghHands.get();
    ASSERT_TRUE(hands) << "the planter knows the hands it animates";
    ASSERT_TRUE(planter.BombwithInAnimatedHands.get()) << "and the bomb they hold";
    const Animator& anim = *hands->getComponent<Animator>();
    ASSERT_TRUE(hands->transform().find("Rig"));
    const Transform& rig = *hands->transform().find("Rig");
    EXPECT_EQ(hands->transform().parent(), planter.fpsPlayer->transform().find("Main Camera"))
        << "carried by the view, like the guns";
    EXPECT_TRUE(anim.IsInState("Hidden"));
    EXPECT_LT(rig.localScale().x, 0.01f) << "nothing in the view before planting";

    b.moveTo(b.bombAt(0));
    b.s().press("HoldToPlant", 6.0f);
    b.s().world().stepSeconds(2.0f);
    EXPECT_TRUE(anim.IsInState("Planting"));
    EXPECT_NEAR(rig.localScale().x, 1.0f, 0.01f) << "the hands are up while the hold runs";
    EXPECT_TRUE(planter.BombwithInAnimatedHands->activeInHierarchy());

    ASSERT_TRUE(b.s().world().stepUntil([] { return !shown("Bomb Spot South Pier"); }, 60 * 5));
    b.s().world().stepSeconds(0.3f);
    EXPECT_TRUE(anim.IsInState("Throw")) << "the bomb leaves the hands";
    EXPECT_FALSE(planter.BombwithInAnimatedHands->activeInHierarchy());
    b.s().world().stepSeconds(2.7f);  // the rest of the placing sequence, 2.6 s in all
    EXPECT_TRUE(anim.IsInState("Hidden"));
    EXPECT_LT(rig.localScale().x, 0.01f) << "put down and out of the view";
    EXPECT_TRUE(shown("South Pier Bomb")) << "the set bomb is on the pier";
}

struct Ending {
    const char* name;
    bool detonate;      // detonated by hand; otherwise the countdown blasts the bomb
    float distance;     // from the north pier's spot when it goes off
    const char* result;
    bool paid;
};

void PrintTo(const Ending& c, std::ostream* os) { *os << c.name; }

class BridgeEnding : public ::testing::TestWithParam<Ending> {};

TEST_P(BridgeEnding, TheLastBombEndsTheLevelOnceByWhereThePlayerStands)
{
    const Ending c = GetParam();
    Bridge b;
    const int level = GameplayScenario::levelNumberOf("Bridge");
    const int dollarsBefore = PlayerPrefs::GetInt("Dollars");
    b.plant(0);
    b.standSouthOf(0, kClear);
    ASSERT_TRUE(b.s().world().stepUntil([] { return !shown("Countdown"); }, 60 * 25));
    b.plant(1);
    b.standSouthOf(1, c.distance);
    ASSERT_TRUE(b.s().world().stepUntil([] { return shown("North Pier Bomb"); }, 60 * 3));

    if (c.detonate) {
        b.s().gc().detotanteBomb();
    } else {
        ASSERT_TRUE(b.s().world().stepUntil([] { return !shown("North Pier Bomb"); }, 60 * 25));
    }
    b.s().world().step(60 * 4);  // whole frames: an ended level stops the clock
    EXPECT_EQ(RunReport::endResult(), c.result);
    b.s().world().step(60 * 15);  // the result panel and its reward count
    const UIController& ui = *UIController::Instance.get();
    const bool won = std::string(c.result) == "complete";
    EXPECT_EQ(shown("GameOver"), !won) << "one ending only";
    EXPECT_EQ(PlayerPrefs::GetInt("LevelsCleared"), won ? level : 0);
    EXPECT_EQ(ui.rewardPaid(), c.paid);
    if (c.detonate && won) {
        EXPECT_TRUE(b.s().liveSoldiers().empty()) << "the detonation kills every soldier";
    }
    const int paid = PlayerPrefs::GetInt("Dollars") - dollarsBefore;
    EXPECT_EQ(paid > 0, c.paid);
    b.s().world().step(60 * 10);
    EXPECT_EQ(PlayerPrefs::GetInt("Dollars") - dollarsBefore, paid) << "paid once at most";
}

INSTANTIATE_TEST_SUITE_P(
    Endings, BridgeEnding,
    ::testing::Values(Ending{"DetonatedFarClearsItUnpaid", true, kClear, "complete", false},
                      Ending{"DetonatedNearKillsThePlayer", true, 5.0f, "gameover", false},
                      Ending{"CountdownRunsOutFarWinsIt", false, kClear, "complete", true},
                      // The blast counts the bomb, and wins, before it kills the player in reach.
                      Ending{"CountdownRunsOutNearStillEndsOnceWon", false, 15.0f, "complete", true}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace

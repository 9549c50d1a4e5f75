// The Bridge on the real Gameplay scene: the first charge picked up at the
// head of the bridge and set by PLANT BOMB in the zone at the barricade, the
// second held to plant on the north pier's spot, the first blast opening the
// barricade to the north pier, and how the level ends by where the player
// stands when the last bomb goes off, by its countdown or by detonation.
#include "gameplay_scenario.h"

#include "controls/plant_bomb.h"
#include "controls/planted_bomb_behaviour.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "mission/progress_store.h"
#include "mission/ui_controller.h"
#include "platform/core/time.h"
#include "platform/runtime/run_report.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

namespace {

constexpr float kClear = 30.0f;  // metres from a bomb: beyond the 20 m the blast reaches

bool shown(const char* name)
{
    const GameObject* o = GameObject::find(name);
    return o && o->activeInHierarchy();
}

// PLANT BOMB up on the HUD, and whether it can be pressed now.
bool plantButtonShown() { return shown("PlantBomb"); }
bool plantButtonPressable()
{
    const GameObject* o = GameObject::find("PlantBomb");
    const Button* b = o ? o->getComponent<Button>() : nullptr;
    return b && o->activeInHierarchy() && b->isInteractable();
}

class Bridge {
public:
    Bridge() : s_(GameplayScenario::levelNumberOf("Bridge"))
    {
        EXPECT_GT(GameplayScenario::levelNumberOf("Bridge"), 0);
        s_.startMission();
        pickup_ = GameObject::find("Bomb Pickup");
        zone_ = GameObject::find("Plant Zone South Pier");
        northSpot_ = GameObject::find("Bomb Spot North Pier");
        EXPECT_TRUE(pickup_ && zone_ && northSpot_);
    }
    GameplayScenario& s() { return s_; }
    Transform& player() { return s_.input().transform(); }
    // Where each pier's bomb is set: the plant zone at the barricade, the north pier's spot.
    Vec3 bombAt(int pier) const { return (pier == 0 ? zone_ : northSpot_)->transform().position(); }
    Vec3 pickupAt() const { return pickup_->transform().position(); }
    // A point on the deck between the satchel and the zone, in neither.
    Vec3 outsideZone() const { return bombAt(0) - Vec3(0, 0, 5); }

    void moveTo(const Vec3& at)
    {
        player().setPosition(at);
        s_.world().step(2);
    }
    void pressPlantButton()
    {
        s_.press("PlantBomb");
        s_.world().step(3);
    }
    // The south pier by the button: the satchel, the zone, PLANT BOMB. The north pier by holding on its spot.
    void plant(int pier)
    {
        if (pier == 0) {
            moveTo(pickupAt());
            ASSERT_TRUE(plantButtonShown()) << "the satchel puts up the plant button";
            moveTo(bombAt(0));
            ASSERT_TRUE(plantButtonPressable()) << "in the zone it can be pressed";
            pressPlantButton();
            ASSERT_TRUE(shown("Countdown"));
            return;
        }
        moveTo(bombAt(pier));
        ASSERT_TRUE(shown("HoldToPlant")) << "standing on the spot offers the button";
        s_.press("HoldToPlant", 6.0f);
        ASSERT_TRUE(s_.world().stepUntil([&] { return !northSpot_->activeInHierarchy(); }, 60 * 7));
        ASSERT_TRUE(s_.world().stepUntil([] { return shown("Countdown"); }, 60 * 2));
    }
    // Back down the road, `distance` south of where the pier's bomb is set.
    void standSouthOf(int pier, float distance) { moveTo(bombAt(pier) - Vec3(0, 0, distance)); }
    // On the deck, `distance` south of the level's own bomb model, which a detonation measures from.
    void standSouthOfLevelBomb(float distance)
    {
        const Vec3 bomb = s_.level().plantedBomb->transform().position();
        moveTo(Vec3(bomb.x, bombAt(0).y, bomb.z - distance));
    }

private:
    GameplayScenario s_;
    GameObject* pickup_ = nullptr;
    GameObject* zone_ = nullptr;
    GameObject* northSpot_ = nullptr;
};

TEST(BridgeBombs, TheSatchelThenTheZoneThenPlantBombSetsTheBarricadeCharge)
{
    Bridge b;
    EXPECT_TRUE(shown("Satchel") && shown("Pickup Marker")) << "the satchel is out from the start";
    EXPECT_TRUE(shown("Plant Zone Ring") && shown("Plant Marker")) << "and the zone it is set in";
    EXPECT_FALSE(plantButtonShown());
    EXPECT_FALSE(shown("Bomb Spot South Pier")) << "the south pier is not held to plant";

    b.moveTo(b.bombAt(0));
    EXPECT_FALSE(plantButtonShown()) << "without the bomb the zone is only ground";
    b.moveTo(b.outsideZone());
    EXPECT_FALSE(plantButtonShown());

    b.moveTo(b.pickupAt());
    EXPECT_FALSE(shown("Bomb Pickup")) << "taken";
    EXPECT_TRUE(plantButtonShown());
    EXPECT_FALSE(plantButtonPressable()) << "not yet: away from the zone";
    b.moveTo(b.bombAt(0));
    EXPECT_TRUE(plantButtonPressable()) << "in the zone";
    b.moveTo(b.outsideZone());
    EXPECT_TRUE(plantButtonShown());
    EXPECT_FALSE(plantButtonPressable()) << "out of the zone again";
    b.moveTo(b.bombAt(0));
    ASSERT_TRUE(plantButtonPressable()) << "and in again";

    b.pressPlantButton();
    EXPECT_FALSE(plantButtonShown());
    ASSERT_TRUE(shown("South Pier Bomb")) << "the level's bomb is on the barricade";
    const PlantedBombBehaviour& bomb = *GameObject::find("South Pier Bomb")->getComponent<PlantedBombBehaviour>();
    EXPECT_EQ(b.s().gc().plantedBombBehaviour.get(), &bomb) << "it is the bomb the countdown blasts";
    ASSERT_TRUE(bomb.audioSource.get());
    EXPECT_TRUE(bomb.audioSource->isPlaying()) << "beeping";
    ASSERT_TRUE(shown("Countdown"));
    b.s().world().step(2);
    const Text* countdown = UIController::Instance->timerObj->getComponent<Text>();
    ASSERT_TRUE(countdown);
    EXPECT_EQ(countdown->text, "19 sec  to move away from the dead circle");

    b.standSouthOf(0, kClear);
    EXPECT_FALSE(plantButtonShown()) << "leaving the zone with the bomb set brings no button back";
    ASSERT_TRUE(b.s().world().stepUntil([] { return !shown("Countdown"); }, 60 * 21));
    b.s().world().step(30);
    EXPECT_FALSE(shown("South Pier Bomb"));
    EXPECT_FALSE(shown("Barricade")) << "the blast opens the way north";
    EXPECT_FALSE(shown("Plant Zone Ring") || shown("Plant Marker")) << "the zone's marks go with it";
    EXPECT_FALSE(shown("Pier 1 West Pylon"));
    EXPECT_FALSE(shown("Pier 1 East Pylon"));
    EXPECT_TRUE(shown("Pier 2 West Pylon"));
    EXPECT_TRUE(shown("Bomb Spot North Pier")) << "the north pier's spot waits";
    EXPECT_EQ(b.s().level().plantedBombCount, 1);
    EXPECT_TRUE(RunReport::endResult().empty()) << "one pier down, one to go";
    EXPECT_GT(b.s().input().getComponent<PlayerBody>()->hitPoints, 0.0f);

    b.moveTo(b.bombAt(0));
    b.moveTo(b.outsideZone());
    EXPECT_FALSE(plantButtonShown()) << "the zone has nothing more to give";
}

TEST(BridgeBombs, PlantBombPressedOutsideTheZoneDoesNothing)
{
    Bridge b;
    b.moveTo(b.pickupAt());
    ASSERT_TRUE(plantButtonShown());
    b.moveTo(b.outsideZone());
    b.pressPlantButton();
    b.s().world().stepSeconds(1.0f);
    EXPECT_TRUE(plantButtonShown()) << "still up, still greyed";
    EXPECT_FALSE(plantButtonPressable());
    EXPECT_FALSE(shown("South Pier Bomb"));
    EXPECT_FALSE(shown("Countdown"));
    EXPECT_FALSE(b.s().gc().plantedBombBehaviour.get());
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

    b.moveTo(b.bombAt(1));
    b.s().press("HoldToPlant", 6.0f);
    b.s().world().stepSeconds(2.0f);
    EXPECT_TRUE(anim.IsInState("Planting"));
    EXPECT_NEAR(rig.localScale().x, 1.0f, 0.01f) << "the hands are up while the hold runs";
    EXPECT_TRUE(planter.BombwithInAnimatedHands->activeInHierarchy());

    ASSERT_TRUE(b.s().world().stepUntil([] { return !shown("Bomb Spot North Pier"); }, 60 * 5));
    b.s().world().stepSeconds(0.3f);
    EXPECT_TRUE(anim.IsInState("Throw")) << "the bomb leaves the hands";
    EXPECT_FALSE(planter.BombwithInAnimatedHands->activeInHierarchy());
    b.s().world().stepSeconds(2.7f);  // the rest of the placing sequence, 2.6 s in all
    EXPECT_TRUE(anim.IsInState("Hidden"));
    EXPECT_LT(rig.localScale().x, 0.01f) << "put down and out of the view";
    EXPECT_TRUE(shown("North Pier Bomb")) << "the set bomb is on the pier";
}

struct Ending {
    const char* name;
    bool detonate;      // detonated by hand; otherwise the countdown blasts the bomb
    float distance;     // south of the north pier's spot when its countdown runs out, of the level's bomb
                        // model (the barricade's charge) when detonated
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
    if (c.detonate) b.standSouthOfLevelBomb(c.distance);
    else b.standSouthOf(1, c.distance);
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

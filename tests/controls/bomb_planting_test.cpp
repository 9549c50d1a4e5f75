// Bomb levels with the real HUD: holding HOLD TO PLANT on a spot for 5 s, the
// placing sequence that follows, the countdown that blasts the bomb, what the
// blast opens and whom it kills, the plant button of a pickup and its zone,
// and the detonation that clears a level without paying.
#include "bomb_world.h"

#include "characters/terrorist_controller.h"
#include "controls/animation_events_receiver.h"
#include "mission/progress_store.h"
#include "mission/ui_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "platform/kit/player_body.h"
#include "platform/runtime/run_report.h"
#include "platform/store/player_prefs.h"

#include <gtest/gtest.h>

namespace {

// The spot's trigger box reaches 1.5 m each way from here, and the player starts at z = -30, so no
// button is offered until a test moves him.
const Vec3 kSpot{0, 0, 0};

// Keeps the default conditions of one bomb to plant, so a blast here also completes the level. The
// hurdle stands 3 m beyond the spot, and its bomb, set half a metre nearer, ends up 2.5 m from the
// player.
BombLevelSetup oneSpot()
{
    BombLevelSetup setup;
    setup.children = bombSpot("Spot A", kSpot, "Hurdle A") + ", " + hurdleWithBomb("Hurdle A", {0, 0, 3}, "Bomb A");
    return setup;
}

// Stands on the spot and holds the button; the keypad gets four presses as the
// hands animation would type them.
void holdOnSpot(BombWorld& b, float seconds)
{
    // movePlayer runs two frames itself, so the trigger has already been reported when the button
    // is checked on the next line.
    b.movePlayer(kSpot);
    ASSERT_TRUE(b.shown("HoldToPlant")) << "standing on the spot offers the button";
    // press only starts the finger script and returns. The hold plays out while the caller steps
    // the world, so the test goes on in the middle of it.
    b.press("HoldToPlant", seconds);
    // The finger goes down on the next frame; two frames let the hold begin before the keypad is
    // typed on.
    b.world().step(2);
    auto& keypad = *b.object("Keypad")->getComponent<AnimationEventsReceiver>();
    // Each call types one digit, and four of them give the four-character code that the planting
    // test reads back.
    for (int i = 0; i < 4; ++i) keypad.BombButtonPress();
}

TEST(HoldToPlant, HoldingFiveSecondsPlantsTheBombOnTheHurdleWithTheTypedCode)
{
    BombWorld b(oneSpot());
    b.startMission();
    EXPECT_FALSE(b.shown("HoldToPlant"));
    // A hold of 6 s outlasts the 5 s needed, so the release cannot cut the planting short.
    holdOnSpot(b, 6.0f);
    // Taken two frames after the press began, a lag of about 0.03 s that the 0.1 s tolerance below
    // absorbs.
    const double pressedAt = Time::timeAsDouble();
    EXPECT_TRUE(b.shown("BombProgress"));
    b.world().stepSeconds(2.5f);
    EXPECT_EQ(b.text("Time"), "00:02") << "the bar counts whole seconds held";
    // The second argument is a limit in frames at 60 a second. Half of the hold has already
    // passed, so 5 s more is ample, and a hold that never completes fails here instead of looping.
    ASSERT_TRUE(b.world().stepUntil([&] { return !b.shown("Spot A"); }, 60 * 5));
    const double doneAt = Time::timeAsDouble();
    EXPECT_NEAR(doneAt - pressedAt, 5.0, 0.1);
    // Copied now, at the moment the spot disappears, so the later checks compare the shown text
    // with what was typed.
    const std::string code = b.planter().plantedBombDigits;
    ASSERT_EQ(code.size(), 4u);

    // 0.1 s: the bomb leaves the hands and shows its code; the bar goes.
    b.world().stepSeconds(0.15f);
    // The waits add up from the end of the hold: 0.15, then 1.15, then 2.65 s. Each lands 0.05 s
    // after the step it checks, so a frame of rounding does not matter.
    EXPECT_TRUE(b.shown("Just Bomb"));
    EXPECT_EQ(b.text("Just Bomb"), code);
    EXPECT_FALSE(b.shown("BombProgress"));
    EXPECT_FALSE(b.shown("Countdown"));
    // 1.1 s: the countdown starts and the button goes.
    b.world().stepSeconds(1.0f);
    EXPECT_TRUE(b.shown("Countdown"));
    EXPECT_FALSE(b.shown("HoldToPlant"));
    EXPECT_FALSE(b.shown("Bomb A"));
    // 2.6 s: the real bomb is on the hurdle, beeping, with the code.
    b.world().stepSeconds(1.5f);
    EXPECT_FALSE(b.shown("Just Bomb"));
    ASSERT_TRUE(b.shown("Bomb A"));
    auto* bomb = b.object("Bomb A")->getComponent<PlantedBombBehaviour>();
    // The mission controller must point at the bomb of this hurdle, not merely at some planted
    // bomb.
    EXPECT_EQ(b.gc().plantedBombBehaviour.get(), bomb);
    EXPECT_TRUE(b.object("Bomb A")->getComponent<AudioSource>()->isPlaying());
}

TEST(HoldToPlant, LettingGoEarlyPlantsNothingAndTheNextHoldStartsFromZero)
{
    BombWorld b(oneSpot());
    b.startMission();
    // A tenth of a second short of the 5 s needed.
    holdOnSpot(b, 4.9f);
    // Runs past the release at 4.9 s and also past the moment when an unbroken hold would have
    // finished.
    b.world().stepSeconds(5.5f);
    EXPECT_TRUE(b.shown("Spot A")) << "the spot is still there to use";
    EXPECT_FALSE(b.planter().isPlant);
    EXPECT_FALSE(b.shown("BombProgress"));
    // Longer than the 2.6 s placing sequence, so a planting wrongly begun would have shown its
    // bomb and countdown by now.
    b.world().stepSeconds(3.0f);
    EXPECT_FALSE(b.shown("Bomb A"));
    EXPECT_FALSE(b.shown("Countdown"));

    b.press("HoldToPlant", 6.0f);
    b.world().stepSeconds(1.0f);
    // One second into the second hold the time must be about 1. Had the first hold's 4.9 s been
    // kept, it would read near 5.9, or the bomb would already be planted.
    EXPECT_LT(b.planter().currentTime, 1.1f);
    ASSERT_TRUE(b.world().stepUntil([&] { return !b.shown("Spot A"); }, 60 * 6));
}

TEST(HoldToPlant, LeavingTheSpotTakesTheButtonAway)
{
    BombWorld b(oneSpot());
    b.startMission();
    b.movePlayer(kSpot);
    EXPECT_TRUE(b.shown("HoldToPlant"));
    // Ten metres away is well outside the 3 m trigger box, so the exit is reported within the two
    // frames that movePlayer runs.
    b.movePlayer({0, 0, -10});
    EXPECT_FALSE(b.shown("HoldToPlant"));
}

TEST(HoldToPlant, ASpotGuardingNoHurdleLogsAndShowsNoBomb)
{
    BombLevelSetup setup;
    // The hurdle and its bomb are still in the level, only unlinked from the spot. Bomb A staying
    // hidden therefore shows that no other hurdle is picked in its place.
    setup.children = bombSpot("Spot A", kSpot, "") + ", " + hurdleWithBomb("Hurdle A", {0, 0, 3}, "Bomb A");
    BombWorld b(setup);
    b.startMission();
    holdOnSpot(b, 6.0f);
    // Covers the 5 s hold and the 2.6 s placing sequence with more than a second to spare.
    b.world().stepSeconds(9.0f);
    EXPECT_TRUE(b.world().log().contains("no script found on the parent of trigger"));
    EXPECT_FALSE(b.shown("Bomb A"));
    EXPECT_TRUE(b.shown("Countdown")) << "the countdown runs; with no bomb its expiry blasts nothing";
    // The countdown began about 6 s after the press and runs for 19 s, so it expires near 25 s.
    // These 22 s bring the total to 31, well past the expiry, and the mission must still have no
    // result.
    b.world().stepSeconds(22.0f);
    EXPECT_TRUE(RunReport::endResult().empty());
}

// ---- The countdown and the blast --------------------------------------------

struct BlastCase {
    float playerDistance;
    bool playerDies;
};

class CountdownBlast : public ::testing::TestWithParam<BlastCase> {};

// Each distance plants a bomb on the same hurdle, then moves the player relative to the bomb
// before the countdown runs out. The crates on either side of the blast's reach are the same in
// each run.
TEST_P(CountdownBlast, ExpiryBlastsTheBombAndKillsAPlayerWithinTwenty)
{
    BombLevelSetup setup = oneSpot();
    setup.conditions = R"("isplantBomb": true, "totalBombCount": 2)";  // this blast does not end the level
    // Both crates stand level with the hurdle, at 4 and 6 m to the side. From the bomb at z = 2.5
    // that makes about 4.03 and 6.02 m, so the blast's reach over hurdles must fall between the
    // two.
    setup.children += R"(, {"name": "Crate Near", "tag": "Hurdle", "position": [4, 0, 3],
                         "components": [{"type": "BoxCollider", "size": [0.5, 2, 0.5], "center": [0, 1, 0]}]},
                        {"name": "Crate Far", "tag": "Hurdle", "position": [6, 0, 3],
                         "components": [{"type": "BoxCollider", "size": [0.5, 2, 0.5], "center": [0, 1, 0]}]})";
    BombWorld b(setup);
    b.startMission();
    holdOnSpot(b, 6.0f);
    ASSERT_TRUE(b.world().stepUntil([&] { return b.shown("Countdown"); }, 60 * 8));
    const double countdownAt = Time::timeAsDouble();
    // The bomb appears 1.5 s after the countdown does (2.6 against 1.1 s), so 1.6 s is just enough
    // to find it active.
    b.world().stepSeconds(1.6f);
    ASSERT_TRUE(b.shown("Bomb A"));
    const Vec3 bombAt = b.object("Bomb A")->transform().position();
    // The distance is measured from the bomb, not from the spot: 15 m puts the player at z = -12.5
    // and 21 m at z = -18.5.
    b.movePlayer(bombAt + Vec3(0, 0, -GetParam().playerDistance));

    ASSERT_TRUE(b.world().stepUntil([&] { return !b.shown("Bomb A"); }, 60 * 25));
    // The display counts whole seconds down from 20 and truncates: it reads 0 after 19 s,
    // and the expiry comes the frame after.
    EXPECT_NEAR(Time::timeAsDouble() - countdownAt, 19.0, 0.2);
    EXPECT_EQ(b.level().plantedBombCount, 1);
    EXPECT_FALSE(b.shown("Hurdle A")) << "the hurdle the bomb sat on";
    EXPECT_FALSE(b.shown("Crate Near")) << "4 m away";
    EXPECT_TRUE(b.shown("Crate Far")) << "6 m away";
    // Checked in the very frame the bomb vanishes; the hit points are read only 0.3 s later and
    // the mission's result 2 s after that.
    EXPECT_FALSE(b.gc().isGameover) << "the player falls a moment later";
    b.world().stepSeconds(0.3f);
    EXPECT_EQ(b.player().getComponent<PlayerBody>()->hitPoints <= 0.0f, GetParam().playerDies);
    b.world().stepSeconds(2.0f);
    EXPECT_EQ(RunReport::endResult(), GetParam().playerDies ? "gameover" : "");
}

// 19.5 and 21 m bracket the killing range of 20 m from both sides, while 15 m lies clearly inside.
INSTANTIATE_TEST_SUITE_P(Distances, CountdownBlast,
                         ::testing::Values(BlastCase{15.0f, true}, BlastCase{19.5f, true}, BlastCase{21.0f, false}),
                         [](const ::testing::TestParamInfo<BlastCase>& tp) {
                             // Test names may hold only letters, digits and underscores, so the
                             // distance is written in decimetres: 19.5 m gives At195dm.
                             return "At" + std::to_string(static_cast<int>(tp.param.playerDistance * 10)) + "dm";
                         });

TEST(CountdownBlast, FastBeepOnceAtFiveSecondsLeft)
{
    BombWorld b(oneSpot());
    b.startMission();
    holdOnSpot(b, 6.0f);
    ASSERT_TRUE(b.world().stepUntil([&] { return b.shown("Bomb A"); }, 60 * 10));
    AudioSource& beep = *b.object("Bomb A")->getComponent<AudioSource>();
    EXPECT_EQ(beep.clip.name(), "beep");
    // rfind with position 0 tests only the start of the text, so "5 sec" matches but "15 sec" does
    // not.
    ASSERT_TRUE(b.world().stepUntil([&] { return b.text("Countdown").rfind("5 sec", 0) == 0; }, 60 * 25));
    EXPECT_EQ(beep.clip.name(), "fast_beep");
}

// The last bomb's blast wins the level before the player in reach is killed:
// the mission ends once, complete, and pays once.
TEST(CountdownBlast, ALevelWonByTheBlastThatKillsThePlayerEndsOnceAndPaysOnce)
{
    BombWorld b(oneSpot());
    b.startMission();
    holdOnSpot(b, 6.0f);
    const int dollarsBefore = PlayerPrefs::GetInt("Dollars");
    // Bomb A is hidden from the start too, so its absence alone would stop this wait at once. The
    // count of 1 tells a blasted bomb from one not yet placed.
    ASSERT_TRUE(b.world().stepUntil([&] { return !b.shown("Bomb A") && b.level().plantedBombCount == 1; }, 60 * 30));
    b.world().stepSeconds(30.0f);
    EXPECT_EQ(RunReport::endResult(), "complete");
    EXPECT_TRUE(b.gc().isMissionCompleted);
    EXPECT_FALSE(b.gc().isGameover);
    EXPECT_FALSE(b.shown("GameOver"));
    const UIController& ui = *UIController::Instance.get();
    EXPECT_TRUE(ui.rewardPaid());
    // Measured as a difference, so the test does not depend on the balance it began with or on the
    // size of the reward.
    const int paid = PlayerPrefs::GetInt("Dollars") - dollarsBefore;
    b.world().stepSeconds(10.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("Dollars") - dollarsBefore, paid) << "paid once";
}

// ---- Button planting -----------------------------------------------------------

BombLevelSetup pickupAndZone()
{
    // Pickup, zone and start lie apart along z at -20, 0 and -30, and z = -10 is open ground
    // between the triggers. movePlayer jumps straight to its target, so a test enters only the
    // triggers it names.
    BombLevelSetup setup;
    setup.controller = R"("plantedBomb": {"ref": "Level Bomb"})";
    setup.children = R"({"name": "Bomb Pickup", "position": [0, 0, -20],
                        "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 2, 1], "center": [0, 1, 0]},
                                       {"type": "BombCollisionController"}]},
                       {"name": "Plant Zone", "position": [0, 0, 0],
                        "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 4], "center": [0, 1, 0]},
                                       {"type": "PlayerTriggerController", "isPlantBombLevel": true}]},
                       {"id": "Level Bomb", "name": "Level Bomb", "active": false, "position": [0, 0, 1],
                        "components": [{"type": "AudioSource", "playOnAwake": false},
                                       {"type": "PlantedBombBehaviour", "audioSource": {"ref": "Level Bomb"}}]})";
    return setup;
}

TEST(ButtonPlanting, PickupThenZoneThenPressStartsTheCountdown)
{
    BombWorld b(pickupAndZone());
    b.startMission();
    EXPECT_FALSE(b.shown("PlantBomb"));
    b.movePlayer({0, 0, -20});
    EXPECT_FALSE(b.shown("Bomb Pickup"));
    EXPECT_TRUE(b.shown("PlantBomb"));
    // The pickup makes the button visible but leaves it greyed, which is why shown and
    // interactable are asked separately.
    EXPECT_FALSE(b.interactable("PlantBomb")) << "pressable only in the zone";
    b.movePlayer({0, 0, 0});
    EXPECT_TRUE(b.interactable("PlantBomb"));
    b.movePlayer({0, 0, -10});
    EXPECT_FALSE(b.interactable("PlantBomb")) << "leaving the zone";
    b.movePlayer({0, 0, 0});
    b.press("PlantBomb");
    // A press without a hold time goes down and up on successive frames, so 0.2 s, or twelve
    // frames, covers the tap and its effect.
    b.world().stepSeconds(0.2f);
    EXPECT_FALSE(b.shown("PlantBomb"));
    EXPECT_TRUE(b.shown("Level Bomb"));
    EXPECT_TRUE(b.shown("Countdown"));
    EXPECT_EQ(b.gc().plantedBombBehaviour.get(), b.object("Level Bomb")->getComponent<PlantedBombBehaviour>());
}

// The zone answers only a player with the bomb in hand: walking through it
// first offers nothing, and once the bomb is set walking out brings no button back.
TEST(ButtonPlanting, TheZoneAnswersOnlyWhileTheBombIsInHand)
{
    BombWorld b(pickupAndZone());
    b.startMission();
    b.movePlayer({0, 0, 0});
    EXPECT_FALSE(b.shown("PlantBomb")) << "no bomb picked up";
    b.movePlayer({0, 0, -10});
    EXPECT_FALSE(b.shown("PlantBomb")) << "leaving the zone without it";
    b.movePlayer({0, 0, -20});
    b.movePlayer({0, 0, 0});
    ASSERT_TRUE(b.interactable("PlantBomb"));
    b.press("PlantBomb");
    b.world().stepSeconds(0.2f);
    ASSERT_TRUE(b.shown("Countdown"));
    b.movePlayer({0, 0, -10});
    EXPECT_FALSE(b.shown("PlantBomb")) << "the bomb is set";
    b.movePlayer({0, 0, 0});
    EXPECT_FALSE(b.shown("PlantBomb")) << "and the zone has nothing more to give";
}

// ---- Detonation -----------------------------------------------------------------

struct DetonationCase {
    float playerDistance;
    bool playerDies;
};

class Detonation : public ::testing::TestWithParam<DetonationCase> {};

TEST_P(Detonation, FarItKillsTheSoldiersAndClearsTheLevelUnpaidNearItKillsThePlayer)
{
    BombLevelSetup setup = pickupAndZone();
    // These conditions replace the planting ones. One soldier is placed against a total of five,
    // so his death alone does not make up the number.
    setup.conditions = R"("isKillEnemies": true, "totalEnemies": 5)";
    setup.children += R"(, {"name": "S1", "template": "soldier", "position": [20, 0, 20], "rotation": [0, 180, 0],
                           "overrides": {"TerroristController": {"TypeOfEnemies": "Soldier", "CurrentBehave": "STANDING", "Health": 90}}})";
    BombWorld b(setup);
    b.startMission();
    const int dollarsBefore = PlayerPrefs::GetInt("Dollars");
    // Distances count from Level Bomb at z = 1: 6.9 m puts the player at z = -5.9 and 7 m at z =
    // -6.
    b.movePlayer(Vec3(0, 0, 1) + Vec3(0, 0, -GetParam().playerDistance));
    ASSERT_TRUE(b.object("S1"));
    // Held as a Ref because the soldier may be gone after the blast; the checks below accept
    // either an empty Ref or a dead soldier.
    Ref<TerroristController> soldier(b.object("S1")->getComponent<TerroristController>());
    // Called on the mission controller directly, without pickup, zone or countdown, so only the
    // detonation itself is under test.
    b.gc().detotanteBomb();
    b.world().step(60 * 3);  // whole frames: a cleared level stops the clock
    if (GetParam().playerDies) {
        EXPECT_EQ(RunReport::endResult(), "gameover");
        EXPECT_TRUE(soldier && !soldier->dead) << "the soldiers are untouched";
        EXPECT_EQ(PlayerPrefs::GetInt("LevelsCleared"), 0);
    } else {
        EXPECT_TRUE(!soldier || soldier->dead);
        EXPECT_EQ(RunReport::endResult(), "complete");
        EXPECT_EQ(PlayerPrefs::GetInt("LevelsCleared"), 1);
        // Twenty more seconds of frames give a late reward time to arrive before the balance is
        // compared.
        b.world().step(60 * 20);
        EXPECT_EQ(PlayerPrefs::GetInt("Dollars"), dollarsBefore) << "a cleared bomb level pays nothing";
    }
}

// The limit is exclusive: 6.9 m kills the player, exactly 7 m spares him.
INSTANTIATE_TEST_SUITE_P(Distances, Detonation,
                         ::testing::Values(DetonationCase{6.9f, true}, DetonationCase{7.0f, false}, DetonationCase{30.0f, false}),
                         [](const ::testing::TestParamInfo<DetonationCase>& tp) {
                             return "At" + std::to_string(static_cast<int>(tp.param.playerDistance * 10)) + "dm";
                         });

}  // namespace

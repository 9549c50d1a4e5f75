// The thumb that turns the view finds out how far a drag turns it by
// watching the picture, whatever the sensitivity settings are, and then
// puts the view where the player wants it and keeps it there.
#include "autoplay_scene.h"

#include "autoplay/fingers.h"
#include "autoplay/look_hand.h"
#include "platform/core/time.h"

#include <gtest/gtest.h>

namespace {

// Two settings that both bear on how far a drag turns the view. The cases below change one at a
// time, starting from 0.5 and 4.
struct LookCase {
    float stored;       // "Sensitivity" in the store (touch controls)
    float lookSpeed;    // the look controller's own sensitivity
};

class LookHandTurns : public ::testing::TestWithParam<LookCase> {};

TEST_P(LookHandTurns, TheTurnPerPixelIsLearntFromThePictureAndTheViewLandsOnEachSpot)
{
    const LookCase c = GetParam();
    TinyScene tiny;
    tiny.storedSensitivity = c.stored;
    tiny.lookSensitivity = c.lookSpeed;
    AutoplayScene scene(tiny);
    ASSERT_TRUE(scene.loaded());
    // Kept only for the comparison at the end; the hand is never given it.
    const float truth = scene.trueDegreesPerPixel();

    Dice dice(3);
    const PlayerTraits traits = PlayerTraits::forSkill(PlayerTraits::kDefaultSkill);
    LookHand hand(dice, traits);
    Fingers fingers;
    constexpr float kNear = 0.1f;  // degrees
    // The spots lie on both sides, so the view must turn back and forth; the widest swing, from
    // -15 to 40, is 55 degrees.
    const Vec2 spots[] = {{25, -5}, {-15, 8}, {40, 0}, {5, -10}, {-30, 3}};
    for (const Vec2& spot : spots) {
        // Each spot gets at most 240 frames, four seconds; returning true ends the play early. The
        // hand and its calibration are kept from spot to spot.
        const bool reached = scene.play([&](InputService& input) {
            fingers.begin(input);
            const View view = scene.view();
            const double now = Time::timeAsDouble();
            // Watching comes before acting, so the hand sees what the earlier drag did to the
            // picture before it drags again.
            hand.watch(view, now);
            if (hand.restsOn(view, spot, kNear)) return true;
            hand.lookAt(spot, {0, 0}, kNear);
            hand.act(fingers, view, now);
            return false;
        }, 60 * 4);
        ASSERT_TRUE(reached) << "spot " << spot.x << ", " << spot.y << ": view at " << scene.view().yaw << ", "
                             << scene.view().pitch;
    }
    EXPECT_GE(hand.calibration().lessons(), 3);
    // The tolerance is a share of the true value, so slow and fast settings are held to the same
    // three percent.
    EXPECT_NEAR(hand.calibration().degreesPerPixel(60.0f), truth, truth * 0.03f)
        << "learnt from the picture turning, never read from the controls";

    // Resting on the last spot the thumb keeps the view there.
    const Vec2 last = spots[4];
    // Starts true and can only fall to false, so one bad frame anywhere in the second fails the
    // test.
    bool stayed = true;
    scene.play([&](InputService& input) {
        fingers.begin(input);
        const View view = scene.view();
        hand.watch(view, Time::timeAsDouble());
        hand.lookAt(last, {0, 0}, kNear);
        hand.act(fingers, view, Time::timeAsDouble());
        // Allows 0.15 degrees, a little more than the 0.1 at which the hand counts as resting on
        // the spot.
        if (glm::length(view.turnTo(last)) > kNear * 1.5f) stayed = false;
        // Never reports being done, so all 60 frames are played and a late drift is caught too.
        return false;
    }, 60);
    EXPECT_TRUE(stayed) << "a resting thumb leaves no turn behind";
}

INSTANTIATE_TEST_SUITE_P(Settings, LookHandTurns,
                         ::testing::Values(LookCase{0.5f, 4.0f}, LookCase{0.25f, 4.0f}, LookCase{1.0f, 4.0f},
                                           LookCase{0.5f, 1.5f}));

// Brings the view to rest on a spot, lifts the thumb for one frame, then lets a second pass with
// no finger at work.
TEST(LookHand, AThumbLiftedOffTheScreenLeavesTheViewWhereItWas)
{
    AutoplayScene scene(TinyScene{});
    ASSERT_TRUE(scene.loaded());
    Dice dice(5);
    const PlayerTraits traits = PlayerTraits::forSkill(0.5f);
    LookHand hand(dice, traits);
    Fingers fingers;
    const Vec2 spot{20, 0};
    ASSERT_TRUE(scene.play([&](InputService& input) {
        fingers.begin(input);
        const View view = scene.view();
        hand.watch(view, Time::timeAsDouble());
        if (hand.restsOn(view, spot, 0.2f)) return true;
        hand.lookAt(spot, {0, 0}, 0.2f);
        hand.act(fingers, view, Time::timeAsDouble());
        return false;
    }, 60 * 4));
    scene.play([&](InputService& input) {
        fingers.begin(input);
        hand.letGo(fingers);
        return true;
    }, 1);
    // Read after the lifting frame, so only a turn that goes on after the release counts, not how
    // well the spot was hit.
    const float yaw = scene.view().yaw;
    scene.world().stepSeconds(1.0f);
    EXPECT_NEAR(scene.view().yaw, yaw, 0.05f);
}

}  // namespace

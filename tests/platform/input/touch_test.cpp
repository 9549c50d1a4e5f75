// Touch phases, per-touch deltas and timing as game code reads them.
#include "input_test_world.h"

#include "platform/input/script_player.h"
#include "platform/input/virtual_input.h"

#include <gtest/gtest.h>

namespace {
// Frames are 1/60 s; the script's times land on frames 6, 12, 13, 18 and 24.
const char* kDrag = R"([
  {"t": 0.1, "touch": "down", "finger": 0, "x": 0.5, "y": 0.5},
  {"t": 0.2, "touch": "move", "x": 0.6, "y": 0.5},
  {"t": 0.216, "touch": "move", "x": 0.7, "y": 0.4},
  {"t": 0.3, "touch": "move", "x": 0.7, "y": 0.4},
  {"t": 0.4, "touch": "up"}
])";
}  // namespace

// Each letter is one frame, starting from frame 1. The press at 0.1 s is letter 6, the two moves
// are letters 12 and 13, and the lift at 0.4 s is letter 24. Letter 18 is the move to the same
// spot and stays S.
TEST(TouchPhases, AScriptedDragIsBeganMovedStationaryEnded)
{
    InputTestWorld w;
    ScriptPlayer script;
    ASSERT_TRUE(script.loadJson(kDrag)) << script.error();
    script.start(w.input());
    w.step(26);
    // A move to where the finger already is changes nothing: it stays still.
    EXPECT_EQ(w.recorder->phases(0), "-----BSSSSSMMSSSSSSSSSSE--");
    EXPECT_TRUE(script.finished());
}

// The recorded frames count from 0, so f[5] is frame 6, where the touch begins. Script positions
// are fractions from the top left, while touches are in pixels of the 1280 x 720 screen from the
// bottom left.
TEST(TouchPhases, DeltasArePixelsFromTheBottomLeftSinceTheLastFrame)
{
    InputTestWorld w;
    ScriptPlayer script;
    ASSERT_TRUE(script.loadJson(kDrag)) << script.error();
    script.start(w.input());
    w.step(26);
    // These references point into the recorder's vector. Another step would append a frame and
    // could move the storage, so all stepping has to be done before they are taken.
    const auto& f = w.recorder->frames;
    const Touch& began = f[5].touches.at(0);
    EXPECT_EQ(began.position, Vec2(640, 360));
    EXPECT_EQ(began.deltaPosition, Vec2(0, 0));
    // The finger goes from 0.5 to 0.6 of the width, from 640 to 768 pixels, which gives 128.
    const Touch& first = f[11].touches.at(0);  // 0.1 of the width to the right
    EXPECT_NEAR(first.deltaPosition.x, 128, 1e-3f);
    EXPECT_NEAR(first.deltaPosition.y, 0, 1e-3f);
    // Up the screen as a person sees it is +y in pixels.
    const Touch& second = f[12].touches.at(0);
    EXPECT_NEAR(second.deltaPosition.x, 128, 1e-3f);
    // The script's y falls from 0.5 to 0.4, and 0.1 of 720 is 72 pixels upwards.
    EXPECT_NEAR(second.deltaPosition.y, 72, 1e-3f);
    // The press position stays where the finger came down, however far it has moved since.
    EXPECT_EQ(second.pressPosition, Vec2(640, 360));
    EXPECT_EQ(f[13].touches.at(0).deltaPosition, Vec2(0, 0));  // stationary
    // The lift in the script gives no position, so the touch ends where it last was: 0.7 x 1280 =
    // 896 across and (1 - 0.4) x 720 = 432 up.
    const Touch& ended = f[23].touches.at(0);
    EXPECT_NEAR(ended.position.x, 896, 1e-3f);
    EXPECT_NEAR(ended.position.y, 432, 1e-3f);
}

TEST(TouchPhases, DeltaTimeIsTheTimeSinceTheTouchLastChanged)
{
    InputTestWorld w;
    ScriptPlayer script;
    ASSERT_TRUE(script.loadJson(kDrag)) << script.error();
    script.start(w.input());
    w.step(26);
    const auto& f = w.recorder->frames;
    EXPECT_NEAR(f[11].touches.at(0).deltaTime, 6.0f / 60, 1e-4f);  // still for 6 frames after it came down
    EXPECT_NEAR(f[12].touches.at(0).deltaTime, 1.0f / 60, 1e-4f);  // moved on consecutive frames
    // The lift on frame 24 counts from the real move on frame 13, which is 11 frames. The move to
    // the same spot on frame 18 does not restart the time; if it did, this would be 6 frames.
    EXPECT_NEAR(f[23].touches.at(0).deltaTime, 11.0f / 60, 1e-4f);
}

// All three events are waiting before the first frame. The press is shown alone, and the move and
// the lift follow together in the next frame, so a very quick tap is still seen to begin. The lift
// then carries the whole move: 0.25 of 1280 is 320 pixels.
TEST(TouchPhases, DownAndUpInOneFrameStillShowBeganThenTheLiftWithItsMove)
{
    InputTestWorld w;
    w.input().queueTouch(3, TouchPhase::Began, 0.25f, 0.25f);
    w.input().queueTouch(3, TouchPhase::Moved, 0.5f, 0.25f);
    w.input().queueTouch(3, TouchPhase::Ended, 0.5f, 0.25f);
    w.step(3);
    EXPECT_EQ(w.recorder->phases(3), "BE-");
    EXPECT_NEAR(w.recorder->frames[1].touches.at(0).deltaPosition.x, 320, 1e-3f);
}

TEST(TouchPhases, ACancelledTouchArrivesAsCanceled)
{
    InputTestWorld w;
    ScriptPlayer script;
    // The press names no finger and the cancel names finger 0, yet both act on the same touch, so
    // 0 is the default. A time of 0 plays in the first frame, and 0.05 s is 3/60 s, the third.
    ASSERT_TRUE(script.loadJson(R"([{"t": 0, "touch": "down", "x": 0.5, "y": 0.5},
                                    {"t": 0.05, "touch": "cancel", "finger": 0}])"))
        << script.error();
    script.start(w.input());
    w.step(5);
    EXPECT_EQ(w.recorder->phases(0), "BSC--");
}

TEST(TouchPhases, TwoFingersKeepTheirIdsOldestFirst)
{
    InputTestWorld w;
    w.input().queueTouch(4, TouchPhase::Began, 0.1f, 0.1f);
    w.step();
    w.input().queueTouch(1, TouchPhase::Began, 0.9f, 0.9f);
    // This move is queued after the other finger's press, yet finger 4 is still listed first. The
    // order follows the time each finger came down, not its id or the order of events.
    w.input().queueTouch(4, TouchPhase::Moved, 0.2f, 0.1f);
    w.step();
    ASSERT_EQ(w.lastTouches().size(), 2u);
    EXPECT_EQ(w.lastTouches()[0].fingerId, 4);
    EXPECT_EQ(w.lastTouches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(w.lastTouches()[1].fingerId, 1);
    EXPECT_EQ(w.lastTouches()[1].phase, TouchPhase::Began);
    w.input().queueTouch(4, TouchPhase::Ended, -1, -1);
    // The first frame shows finger 4 ending and the second drops it, which moves finger 1 up to
    // index 0. Code that follows a finger must therefore go by its id and not by its index.
    w.step(2);
    ASSERT_EQ(w.lastTouches().size(), 1u);
    EXPECT_EQ(w.lastTouches()[0].fingerId, 1);
    EXPECT_EQ(w.lastTouches()[0].phase, TouchPhase::Stationary);
}

TEST(TouchPhases, QuickTapsOnOneSpotCountUp)
{
    InputTestWorld w;
    // A tap takes two frames, one for the press and one for the lift. The count is copied out
    // between them because the second step replaces the last frame's touches.
    auto tap = [&](float x) {
        w.input().queueTouch(0, TouchPhase::Began, x, 0.5f);
        w.step();
        int count = w.lastTouches().at(0).tapCount;
        w.input().queueTouch(0, TouchPhase::Ended, -1, -1);
        w.step();
        return count;
    };
    EXPECT_EQ(tap(0.5f), 1);
    EXPECT_EQ(tap(0.5f), 2);
    EXPECT_EQ(tap(0.5f), 3);
    EXPECT_EQ(tap(0.9f), 1);  // far away
    // The spot is the same as in the tap before, so only the time gone by can have set the count
    // back to 1.
    w.step(30);               // half a second later
    EXPECT_EQ(tap(0.9f), 1);
}

TEST(MouseAsFinger, LeftButtonIsOneFingerAndRightHoldsZoom)
{
    InputTestWorld w;
    // Mouse positions are also fractions from the top left: 0.25 x 1280 = 320 across and (1 -
    // 0.75) x 720 = 180 up.
    w.input().queueMouseButton(0, true, 0.25f, 0.75f);
    w.step();
    ASSERT_EQ(w.lastTouches().size(), 1u);
    EXPECT_EQ(w.lastTouches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(w.lastTouches()[0].position, Vec2(320, 180));
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    w.input().queueMouseMove(0.5f, 0.75f);
    w.step();
    EXPECT_EQ(w.lastTouches()[0].phase, TouchPhase::Moved);
    EXPECT_NEAR(Input::getAxis("Mouse X"), 32.0f, 1e-4f);  // 320 px x 0.1
    w.input().queueMouseButton(0, false, 0.5f, 0.75f);
    w.step();
    EXPECT_EQ(w.lastTouches()[0].phase, TouchPhase::Ended);
    w.input().queueMouseMove(0.1f, 0.1f);  // moving with no button is no finger
    w.step();
    EXPECT_TRUE(w.lastTouches().empty());
    // The pointer is followed even with no button down: 0.1 x 1280 = 128 and 0.9 x 720 = 648.
    EXPECT_EQ(Input::mousePosition(), Vec2(128, 648));

    // Button 1 reaches the game as the virtual button "Zoom" and must not add a finger to the
    // touch list.
    w.input().queueMouseButton(1, true, 0.5f, 0.5f);
    w.step();
    EXPECT_TRUE(w.lastTouches().empty());
    EXPECT_TRUE(VirtualInput::getButton("Zoom"));
    w.input().queueMouseButton(1, false, 0.5f, 0.5f);
    w.step();
    EXPECT_FALSE(VirtualInput::getButton("Zoom"));
}

TEST(Focus, LosingItPausesReleasesEverythingAndReturningResumes)
{
    InputTestWorld w;
    w.input().queueTouch(0, TouchPhase::Began, 0.5f, 0.5f);
    w.input().queueKey("W", true);
    w.input().queueMouseButton(1, true, 0.5f, 0.5f);
    w.step(2);
    EXPECT_TRUE(Input::getKey("W"));
    EXPECT_EQ(Input::getAxis("Vertical"), 1.0f);

    w.input().queueAppEvent(AppEvent::FocusLost);
    w.step();
    EXPECT_EQ(w.recorder->pauses, std::vector<bool>{true});
    // The touch ends as Canceled and not as Ended, so game code can tell it from a finger that was
    // really lifted.
    EXPECT_EQ(w.lastTouches().at(0).phase, TouchPhase::Canceled);
    EXPECT_FALSE(Input::getKey("W"));
    // No key-up event was queued. Losing the focus releases the key itself, and the game still
    // sees the normal release edge.
    EXPECT_TRUE(Input::getKeyUp("W"));
    EXPECT_FALSE(VirtualInput::getButton("Zoom"));

    w.input().queueAppEvent(AppEvent::Minimized);  // no change: no second pause
    w.input().queueAppEvent(AppEvent::FocusGained);
    w.step();
    EXPECT_EQ(w.recorder->pauses, (std::vector<bool>{true, false}));
}

TEST(Focus, GoingToTheBackgroundPausesBeforeTheCallReturns)
{
    InputTestWorld w;
    w.step();
    // Unlike the queued form, this call reaches the components before it returns. The step that
    // follows must not report the same pause again, which the final list of two entries confirms.
    w.input().appEventNow(AppEvent::WillEnterBackground);
    EXPECT_EQ(w.recorder->pauses, std::vector<bool>{true});
    w.step();
    w.input().queueAppEvent(AppEvent::EnteredForeground);
    w.step();
    EXPECT_EQ(w.recorder->pauses, (std::vector<bool>{true, false}));
}

// A finger (or the mouse button) that stops on the screen stops the turn: a
// drag turns the view by how far it moved, however long the finger rests
// before it lifts. Only a pause shorter than a short hold keeps the last look
// speed, so a moving finger that missed reporting a frame turns smoothly.
#include "touch_mission.h"

#include "controls/moble_input_controller.h"
#include "controls/mouse_look_smooth.h"
#include "platform/input/input_service.h"
#include "platform/render/screen.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The view's yaw turn for one frame's drag of this many pixels.
float turnOf(TouchMission& m, float pixels) { return m.touch().lookAxis(pixels) * m.look().sensitivityAmt; }

enum class Hand { Finger, Mouse };

// Down at the left of the screen, one move of `pixels`, then resting.
void moveOnceAndRest(TouchMission& m, Hand hand, float pixels)
{
    const float x = 0.3f, y = 0.45f, dx = pixels / static_cast<float>(Screen::width());
    if (hand == Hand::Finger) {
        m.play("[{" + at(1) + R"(, "touch": "down", "x": 0.3, "y": 0.45}, {)" + at(2) +
               R"(, "touch": "move", "x": )" + std::to_string(x + dx) + R"(, "y": 0.45}])");
        m.world().step(2);
        return;
    }
    InputService& in = m.inputService();
    in.queueMouseMove(x, y);
    in.queueMouseButton(0, true, x, y);
    m.world().step();
    in.queueMouseMove(x + dx, y);
    m.world().step();
}

}  // namespace

TEST(StillFinger, OneMoveAndThenRestingTurnsTheViewOnlyByTheMove)
{
    for (Hand hand : {Hand::Finger, Hand::Mouse}) {
        SCOPED_TRACE(hand == Hand::Finger ? "finger" : "mouse");
        TouchMission m(1);
        m.startMission();
        const float yaw0 = m.look().rotationX;
        moveOnceAndRest(m, hand, 30.0f);
        const float oneFrame = turnOf(m, 30.0f);
        ASSERT_GT(oneFrame, 1.0f);
        m.world().stepSeconds(0.5f);
        const float rested = m.look().rotationX;
        EXPECT_LE(rested - yaw0, 4.0f * oneFrame) << "a still finger no longer turns the view";
        EXPECT_GE(rested - yaw0, oneFrame * 0.99f);
        m.world().stepSeconds(2.5f);
        EXPECT_NEAR(m.look().rotationX, rested, 1e-4f) << "3 s of resting turned the view";
        EXPECT_EQ(m.input().lookX, 0.0f);
    }
}

TEST(StillFinger, HowFarADragTurnsDoesNotDependOnWhenTheFingerLifts)
{
    const int frames = 10;
    const float dx = 0.005f;
    std::vector<float> turns;
    float dragged = 0.0f;  // the turn of the drag's own moves
    for (float rest : {0.1f, 0.5f, 2.0f}) {
        TouchMission m(1);
        m.startMission();
        const float yaw0 = m.look().rotationX;
        std::string script = dragScript(0.3f, 0.45f, dx, frames, nullptr);
        script.back() = ',';
        script += "{" + at(2 + frames + static_cast<int>(rest * 60.0f)) + R"(, "touch": "up"}])";
        m.play(script);
        m.world().step(frames + 4 + static_cast<int>(rest * 60.0f));
        EXPECT_EQ(m.input().lookX, 0.0f) << "lifted after " << rest << " s";
        turns.push_back(m.look().rotationX - yaw0);
        dragged = turnOf(m, dx * static_cast<float>(Screen::width())) * frames;
    }
    EXPECT_GT(turns[0], dragged * 0.99f) << "the drag turned the view";
    EXPECT_NEAR(turns[1], turns[0], 1e-3f) << "rested 0.5 s instead of 0.1 s";
    EXPECT_NEAR(turns[2], turns[0], 1e-3f) << "rested 2 s instead of 0.1 s";
}

TEST(StillFinger, AFingerReportingEveryOtherFrameTurnsAsFarAsOneReportingEveryFrame)
{
    // A phone's touch reports can come at half the frame rate; the frames in
    // between are still, and the turn carries over them.
    const int frames = 12;
    const float dx = 0.004f;
    float turns[2] = {0, 0};
    for (int every : {1, 2}) {
        TouchMission m(1);
        m.startMission();
        const float yaw0 = m.look().rotationX;
        std::ostringstream s;
        s << "[{" << at(1) << R"(, "touch": "down", "x": 0.3, "y": 0.45})";
        for (int i = every; i <= frames; i += every)
            s << ", {" << at(1 + i) << R"(, "touch": "move", "x": )" << 0.3f + dx * static_cast<float>(i) << R"(, "y": 0.45})";
        s << ", {" << at(2 + frames) << R"(, "touch": "up"}])";
        m.play(s.str());
        m.world().step(frames + 4);
        turns[every - 1] = m.look().rotationX - yaw0;
    }
    // Half-rate reports start one frame later, so they may fall short by one frame's turn; a
    // turn that stopped on every still frame would fall short by half.
    EXPECT_GT(turns[0], 1.0f);
    EXPECT_NEAR(turns[1], turns[0], turns[0] / frames * 1.05f);
}

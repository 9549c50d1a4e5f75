// Tweens in simulated time: exact end values at any frame rate, scaled and
// real clocks, delays, curves, loops, cancelling and owners going away.
#include "test_world.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/motion/tween.h"
#include "platform/motion/tween_service.h"

#include <gtest/gtest.h>

namespace {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        box = w.create("Box");
        box->transform().setLocalPosition({0.1f, 0.2f, 0.3f});
    }
    TestWorld w;
    GameObject* box = nullptr;
    Transform& t() { return box->transform(); }
};

TEST_F(TweenTest, EndsExactlyAtTheEndValueOnTheFrameItsTimeIsUp)
{
    const Vec3 end{0.7f, -1.3f, 2.9f};
    int completed = 0;
    Tween::moveLocal(t(), end, 1.0f)->onComplete([&] { ++completed; });
    w.step(59);  // made between frames: every frame from the next one on counts
    EXPECT_NE(t().localPosition(), end);
    EXPECT_EQ(completed, 0);
    w.step();
    EXPECT_EQ(t().localPosition(), end);  // to the bit
    EXPECT_EQ(completed, 1);
    w.step(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(TweenService::current()->runningCount(), 0u);
}

TEST_F(TweenTest, UnevenFramesStillEndExactlyAndNoLaterThanNeeded)
{
    const Vec3 end{3.3f, 0.0f, -7.1f};
    bool done = false;
    Tween::moveLocal(t(), end, 0.75f)->onComplete([&] { done = true; });
    const float frames[] = {0.013f, 0.041f, 0.007f, 0.1f, 0.033f, 0.25f, 0.0005f, 0.019f, 0.2f, 0.06f, 0.09f};
    double elapsed = 0;
    for (float dt : frames) {
        w.step(1, dt);
        elapsed += dt;
        EXPECT_EQ(done, elapsed >= 0.75) << "after " << elapsed << " s";
        if (done) break;
        // On the way: strictly between start and end along x.
        EXPECT_GT(t().localPosition().x, 0.1f);
        EXPECT_LT(t().localPosition().x, 3.3f);
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(t().localPosition(), end);
}

TEST_F(TweenTest, RealTimeTweenRunsWhileTheGameIsPausedAndAScaledOneWaits)
{
    GameObject* other = w.create("Other");
    Tween::scale(t(), {2, 2, 2}, 0.5f)->setUnscaledTime();
    Tween::scale(other->transform(), {2, 2, 2}, 0.5f);
    Time::setTimeScale(0.0f);
    w.step(40);
    EXPECT_EQ(t().localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(other->transform().localScale(), Vec3(1, 1, 1));
    Time::setTimeScale(1.0f);
    w.step(31);
    EXPECT_EQ(other->transform().localScale(), Vec3(2, 2, 2));
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsTakenWhenMotionBegins)
{
    Tween::moveLocal(t(), {10, 0, 0}, 0.5f)->setDelay(0.5f);
    w.step(20);
    t().setLocalPosition({5, 0, 0});  // moved during the delay
    w.step(10);                       // delay over at 0.5 s
    w.step(15);                       // a quarter second into the move
    EXPECT_NEAR(t().localPosition().x, 7.5f, 1e-3);  // half way from 5, not from 0.1
}

TEST_F(TweenTest, CurvesOvershootOrSwingButLandExactly)
{
    // Ease-out-back passes the target before settling on it.
    float peak = 0;
    Tween::value(box, 0.0f, 1.0f, 1.0f, [&](float v) { peak = std::max(peak, v); })->setEase(Ease::OutBack);
    // Ping-pong with loops swings out and back each run and ends where it began.
    Vec3 swung{0, 0, 0};
    GameObject* pendulum = w.create("Pendulum");
    Tween::moveLocal(pendulum->transform(), {4, 0, 0}, 0.5f)->setEase(Ease::PingPong)->setLoops(3);
    w.step(15);  // half of the first run: the far end
    swung = pendulum->transform().localPosition();
    EXPECT_NEAR(swung.x, 4.0f, 1e-3);
    w.step(90);
    EXPECT_GT(peak, 1.05f);
    EXPECT_EQ(pendulum->transform().localPosition(), Vec3(0, 0, 0));
    EXPECT_FALSE(Tween::isTweening(pendulum));
}

TEST_F(TweenTest, CancelledOrOrphanedTweensStopWithoutCompleting)
{
    bool completed = false;
    const TweenId id = Tween::moveLocal(t(), {9, 9, 9}, 1.0f)->onComplete([&] { completed = true; })->id();
    w.step(10);
    EXPECT_TRUE(Tween::isTweening(id));
    EXPECT_TRUE(Tween::isTweening(box));
    Tween::cancel(box);
    const Vec3 stopped = t().localPosition();
    w.step(70);
    EXPECT_EQ(t().localPosition(), stopped);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(Tween::isTweening(id));

    GameObject* owner = w.create("Owner");
    int calls = 0;
    Tween::color(owner, Color::black(), Color::white(), 1.0f, [&](const Color&) { ++calls; })->onComplete([&] { completed = true; });
    w.step(5);
    destroy(owner);
    w.step();
    const int before = calls;
    w.step(70);
    EXPECT_EQ(calls, before);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, RotateAroundTurnsByTheGivenAngleAboutTheWorldAxis)
{
    Tween::rotateAround(t(), math::kForward, -90.0f, 1.0f);
    w.step(62);
    const Vec3 right = t().rotation() * math::kRight;
    EXPECT_NEAR(right.x, 0.0f, 1e-5);
    EXPECT_NEAR(right.y, -1.0f, 1e-5);  // -90 about +Z takes +X down
}

TEST_F(TweenTest, ACompletionCallbackCanChainTheNextTween)
{
    Tween::moveLocal(t(), {1, 0, 0}, 0.25f)->onComplete([this] { Tween::moveLocal(t(), {1, 1, 0}, 0.25f); });
    w.step(15);
    EXPECT_EQ(t().localPosition(), Vec3(1, 0, 0));
    w.step(14);  // the chained tween's time starts after the frame it was made in
    EXPECT_NE(t().localPosition(), Vec3(1, 1, 0));
    w.step();
    EXPECT_EQ(t().localPosition(), Vec3(1, 1, 0));
}

}  // namespace

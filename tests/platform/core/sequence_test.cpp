// Timed sequences and delayed calls by name.
#include "probe.h"
#include "test_world.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/data/component_registration.h"

#include <gtest/gtest.h>

namespace {

// Each routine leaves a mark around its waits, so a test can read from the list how far a sequence
// got and in what order several of them ran.
class Waiter : public Component {
public:
    std::vector<std::string> marks;
    // Runs parallel to marks: frames[i] is the frame in which marks[i] was written. Both grow only
    // in mark(), which keeps them aligned.
    std::vector<std::int64_t> frames;
    bool flag = false;

    void mark(const std::string& m)
    {
        marks.push_back(m);
        frames.push_back(Time::frameCount());
    }

    Routine scaled(float t)
    {
        mark("begin");
        co_await WaitForSeconds(t);
        mark("after");
    }
    Routine realtime(float t)
    {
        co_await WaitForSecondsRealtime(t);
        mark("real");
    }
    Routine untilFlag()
    {
        // The condition reads the member through the captured pointer, so a test can set flag from
        // outside while the sequence is waiting.
        co_await WaitUntil([this] { return flag; });
        mark("flag");
    }
    Routine child()
    {
        mark("child-begin");
        co_await WaitForSeconds(0.1f);
        mark("child-end");
    }
    Routine parent()
    {
        // The parent continues only once the child has run to its end, including the child's own
        // wait.
        co_await child();
        mark("parent-after-child");
    }
    Routine stopper()
    {
        mark("stopper");
        co_await NextFrame{};
        // Stopping does not unwind the running coroutine. It carries on to its next co_await and
        // is never resumed from there, so "never" is not reached.
        stopAllRoutines();  // itself included
        mark("after-stop-same-step");
        co_await NextFrame{};
        mark("never");
    }
    Routine forever()
    {
        while (true) {
            co_await NextFrame{};
            mark("tick");
        }
    }
    void hello() { mark("hello"); }
};

}  // namespace

// These strings are what invoke and startRoutine look up when called by name. The other routines
// are started from a Routine object and need no entry here.
LONGSHOT_COMPONENT(Waiter)
{
    r.op("hello", &Waiter::hello);
    r.routine("forever", &Waiter::forever);
}

namespace {

// The raw waiter pointer is good only while its object lives, so a test that destroys the object
// must not read it afterwards.
struct Sequences : ::testing::Test {
    TestWorld w;
    Waiter* waiter = nullptr;
    void SetUp() override { waiter = w.create("W")->addComponent<Waiter>(); }
};

TEST_F(Sequences, StartRunsAtOnceUpToFirstWait)
{
    waiter->startRoutine(waiter->scaled(1.0f));
    EXPECT_EQ(waiter->marks, (std::vector<std::string>{"begin"}));
}

TEST_F(Sequences, ScaledWaitResumesOnFirstFrameWhereElapsedReachesIt)
{
    // Frames of 0.1 s: a 0.3 s wait started at time 0 resumes in the third frame.
    waiter->startRoutine(waiter->scaled(0.3f));
    // Two frames of 0.1 s give 0.2 s, still short of 0.3 s, so only "begin" is there. The third
    // frame reaches the limit, and frames[1], which belongs to "after", must be 3.
    w.step(2, 0.1f);
    EXPECT_EQ(waiter->marks.size(), 1u);
    w.step(1, 0.1f);
    ASSERT_EQ(waiter->marks.size(), 2u);
    EXPECT_EQ(waiter->frames[1], 3);
}

TEST_F(Sequences, ScaledWaitStallsWhilePausedAndRealtimeWaitDoesNot)
{
    waiter->startRoutine(waiter->scaled(0.5f));
    waiter->startRoutine(waiter->realtime(0.5f));
    Time::setTimeScale(0.0f);
    // Sixty frames of 1/60 s make one second of real time, enough for the 0.5 s realtime wait. At
    // time scale 0 the scaled clock gains nothing, so the other sequence stays at "begin".
    w.step(60, 1.0f / 60.0f);
    EXPECT_EQ(waiter->marks, (std::vector<std::string>{"begin", "real"}));
    Time::setTimeScale(1.0f);
    w.stepSeconds(0.5f);
    EXPECT_EQ(waiter->marks.back(), "after");
}

TEST_F(Sequences, WaitOfZeroAndNextFrameResumeNextFrame)
{
    // Even a wait of zero suspends the sequence: "after" is missing right after the start and
    // appears one frame later.
    waiter->startRoutine(waiter->scaled(0.0f));
    EXPECT_EQ(waiter->marks.size(), 1u);
    w.step();
    EXPECT_EQ(waiter->marks.size(), 2u);
}

TEST_F(Sequences, WaitUntilAndAwaitingAnotherSequence)
{
    waiter->startRoutine(waiter->untilFlag());
    waiter->startRoutine(waiter->parent());
    // These three default frames must stay below the child's 0.1 s wait, since only "child-begin"
    // is expected.
    w.step(3);
    EXPECT_EQ(waiter->marks, (std::vector<std::string>{"child-begin"}));
    waiter->flag = true;
    // The flag is already set, so "flag" comes first, while the child is still waiting. When the
    // child ends, the parent follows directly.
    w.stepSeconds(0.2f);
    EXPECT_EQ(waiter->marks, (std::vector<std::string>{"child-begin", "flag", "child-end", "parent-after-child"}));
}

TEST_F(Sequences, StopAllFromInsideStopsItselfAtItsNextWait)
{
    waiter->startRoutine(waiter->stopper());
    // Started second, so the stopper is first in line when frame 1 resumes the sequences.
    waiter->startRoutine(waiter->forever());
    w.step(5);
    EXPECT_EQ(std::count(waiter->marks.begin(), waiter->marks.end(), "never"), 0);
    EXPECT_EQ(std::count(waiter->marks.begin(), waiter->marks.end(), "after-stop-same-step"), 1);
    // The stopper ran in frame 1 before the ticker's first tick; nothing ticks afterwards.
    EXPECT_LE(std::count(waiter->marks.begin(), waiter->marks.end(), "tick"), 1);
    // Stopped sequences are removed from the engine, not merely left suspended.
    EXPECT_EQ(w.engine().routineCount(), 0u);
}

TEST_F(Sequences, DisablingTheComponentKeepsSequencesDeactivatingStopsThem)
{
    waiter->startRoutine("forever");
    w.step(2);
    // Disabling the component does not pause its sequences: two ticks before and two after make
    // four. Deactivating the object ends them, so the count stays at four and no routine remains.
    waiter->setEnabled(false);
    w.step(2);
    EXPECT_EQ(std::count(waiter->marks.begin(), waiter->marks.end(), "tick"), 4);
    waiter->gameObject().setActive(false);
    w.step(2);
    EXPECT_EQ(std::count(waiter->marks.begin(), waiter->marks.end(), "tick"), 4);
    EXPECT_EQ(w.engine().routineCount(), 0u);
}

TEST_F(Sequences, UnknownSequenceNameIsLoggedNotFatal)
{
    EXPECT_FALSE(waiter->startRoutine("nope"));
    EXPECT_TRUE(w.log().contains("Unknown sequence \"nope\""));
}

TEST_F(Sequences, SequenceOnInactiveObjectDoesNotStart)
{
    waiter->gameObject().setActive(false);
    // The refused start gives back an empty result, which callers can test like a bool.
    EXPECT_FALSE(waiter->startRoutine(waiter->forever()));
}

TEST_F(Sequences, DelayedCallsEachScheduledOnTheirOwnInScaledTime)
{
    waiter->invoke("hello", 0.5f);
    // A second call with the same name does not replace the first. Both stay pending and both
    // fire, hence two "hello" marks.
    waiter->invoke("hello", 0.5f);
    EXPECT_TRUE(waiter->isInvoking("hello"));
    Time::setTimeScale(0.0f);
    // At time scale 0 the delay makes no progress, however many frames pass.
    w.step(120);
    EXPECT_TRUE(waiter->marks.empty());
    Time::setTimeScale(1.0f);
    w.stepSeconds(0.5f);
    EXPECT_EQ(waiter->marks, (std::vector<std::string>{"hello", "hello"}));
    EXPECT_FALSE(waiter->isInvoking());
}

TEST_F(Sequences, RepeatingCallAndCancel)
{
    waiter->invokeRepeating("hello", 0.1f, 0.1f);
    // Calls fall due at 0.1, 0.2 and 0.3 s. Stopping at 0.35 s in steps of 0.01 s lands midway
    // between the third and the fourth, so rounding cannot change the count.
    w.stepSeconds(0.35f, 0.01f);
    EXPECT_EQ(waiter->marks.size(), 3u);
    waiter->cancelInvoke("hello");
    w.stepSeconds(0.5f);
    EXPECT_EQ(waiter->marks.size(), 3u);
}

TEST_F(Sequences, UnknownDelayedCallIsLoggedNeverACrash)
{
    waiter->invoke("noSuchOperation", 0.1f);
    w.stepSeconds(0.2f);
    EXPECT_TRUE(w.log().contains("unknown operation \"noSuchOperation\""));
}

TEST_F(Sequences, DelayedCallOnDestroyedComponentIsDropped)
{
    waiter->invoke("hello", 0.1f);
    destroy(&waiter->gameObject());
    // This runs well past the 0.1 s due time, by which point the object is gone. The waiter
    // pointer is stale from here on, so its marks are not read.
    w.stepSeconds(0.3f);  // no crash, nothing to call
    SUCCEED();
}

}  // namespace

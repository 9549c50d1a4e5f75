// Steps: pieces of a sequence that run inside it, frame for frame as if their
// lines were written out in the sequence.
#include "test_world.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/step.h"
#include "platform/core/time.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Marks = std::vector<std::pair<std::string, std::int64_t>>;  // what happened, in which frame

// Runs sequences on a component that notes each event with its frame number, then compares the
// notes. Steps must behave as if their lines stood in the awaiting sequence: no extra frame, the
// same order among sequences, freed together with it, and errors passed up through it. A started
// sequence runs at once up to its first wait, so its first mark falls in the frame of the
// startRoutine call. Awaiting a whole Routine instead of a Step serves as the contrast, since that
// costs a frame.
class Stepper : public Component {
public:
    Marks marks;
    bool flag = false;
    int framesFreed = 0;

    void mark(const std::string& m) { marks.emplace_back(m, Time::frameCount()); }
    std::vector<std::string> names() const
    {
        std::vector<std::string> n;
        for (const auto& m : marks) n.push_back(m.first);
        return n;
    }

    // The same lines, written out and as steps: mixed waits, a step without a wait, steps in a step.
    Routine writtenOut()
    {
        mark("a");
        co_await WaitForSeconds(0.1f);
        mark("b");
        co_await NextFrame{};
        mark("c");
        // No wait separates these two marks, so both fall in the same frame; the stepped form must
        // match that across the end of one step and the start of the next.
        mark("d");
        co_await WaitUntil([this] { return flag; });
        mark("e");
        co_await WaitForSeconds(0.05f);
        mark("end");
    }
    Step hold(std::string name, float seconds)
    {
        mark(name);
        co_await WaitForSeconds(seconds);
    }
    Step tick(std::string name)
    {
        mark(name);
        co_await NextFrame{};
    }
    Step instant(std::string name)
    {
        mark(name);
        // Makes this a coroutine even though it never waits, which tests a step that is finished
        // as soon as it begins.
        co_return;
    }
    Step settle()
    {
        mark("d");
        co_await WaitUntil([this] { return flag; });
        // A step as the last act of another step: both end in the same frame, and the sequence
        // must go on in that frame.
        co_await hold("e", 0.05f);
    }
    Routine stepped()
    {
        co_await hold("a", 0.1f);
        co_await tick("b");
        co_await instant("c");
        co_await settle();
        mark("end");
    }

    // Waits as long as a plain wait started in the same frame, then marks.
    Routine holdThenMark()
    {
        co_await hold("first", 0.1f);
        mark("after-step");
    }
    // The same lines as hold("first", 0.1f), but as a Routine, so that only the kind of awaited
    // object differs.
    Routine holdSequence()
    {
        mark("first");
        co_await WaitForSeconds(0.1f);
    }
    Routine sequenceThenMark()
    {
        co_await holdSequence();
        mark("after-step");
    }
    Routine plainWait()
    {
        co_await WaitForSeconds(0.1f);
        mark("plain");
    }

    // A step two deep that would go on forever; its frame counts itself freed.
    struct FreedOnExit {
        // Refers to the component's counter, so the component must outlive the coroutine frame
        // holding the guard.
        int& count;
        ~FreedOnExit() { ++count; }
    };
    Step forever()
    {
        // Lives in the coroutine frame. The loop has no exit, so the destructor runs only when the
        // suspended frame is destroyed from outside.
        FreedOnExit guard{framesFreed};
        while (true) co_await tick("tick");
    }
    Step outerForever()
    {
        FreedOnExit guard{framesFreed};
        co_await forever();
        mark("never");
    }
    Routine endless()
    {
        co_await outerForever();
        mark("never");
    }

    Step failing()
    {
        mark("failing");
        // Waits first, so the error is thrown while the engine is stepping and not inside
        // startRoutine.
        co_await NextFrame{};
        throw std::runtime_error("jammed");
    }
    Step wrapsFailing()
    {
        // The error has to pass through this step and the sequence above it; if either swallowed
        // it, a "never" mark would appear.
        co_await failing();
        mark("never");
    }
    Routine failsInStep()
    {
        co_await wrapsFailing();
        mark("never");
    }
};

struct Steps : ::testing::Test {
    TestWorld w;
    Stepper* make(const std::string& name) { return w.create(name)->addComponent<Stepper>(); }
};

TEST_F(Steps, SequenceOfStepsKeepsTheFramesOfTheSameLinesWrittenOut)
{
    Stepper* plain = make("Plain");
    Stepper* steps = make("Steps");
    plain->startRoutine(plain->writtenOut());
    steps->startRoutine(steps->stepped());
    // Long enough for the 0.1 s wait to end and for both sequences to be held at the flag.
    w.step(20);
    plain->flag = steps->flag = true;
    w.step(20);

    // Compares names and frame numbers together, so one frame of delay in any step fails here.
    EXPECT_EQ(steps->marks, plain->marks);
    EXPECT_EQ(steps->names(), (std::vector<std::string>{"a", "b", "c", "d", "e", "end"}));
    // The waits really waited: a step costs no frame of its own.
    ASSERT_EQ(plain->marks.size(), 6u);
    EXPECT_EQ(plain->marks[0].second, 0);
    EXPECT_EQ(plain->marks[2].second, plain->marks[1].second + 1);
    // The flag was set after frame 20, so frame 21 is the first in which the condition can be seen
    // as true.
    EXPECT_EQ(plain->marks[4].second, 21);
}

TEST_F(Steps, StepEndsInItsLastFrameAheadOfLaterSequencesAnAwaitedSequenceAFrameLater)
{
    struct Case {
        const char* awaited;
        Routine (Stepper::*first)();
        std::vector<std::string> order;
        int framesLate;
    };
    const Case cases[] = {
        {"step", &Stepper::holdThenMark, {"first", "after-step", "plain"}, 0},
        {"sequence", &Stepper::sequenceThenMark, {"first", "plain", "after-step"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.awaited);
        Stepper* s = make(c.awaited);
        s->startRoutine((s->*c.first)());
        // Started second with an equally long wait, so the order of the marks shows whether the
        // first sequence got its turn in the same frame.
        s->startRoutine(s->plainWait());
        w.stepSeconds(0.2f);
        ASSERT_EQ(s->names(), c.order);
        std::int64_t after = 0, plain = 0;
        for (const auto& [name, frame] : s->marks) {
            if (name == "after-step") after = frame;
            if (name == "plain") plain = frame;
        }
        // Only the difference is checked: both cases share one world, so the second begins at a
        // later frame count.
        EXPECT_EQ(after - plain, c.framesLate);
    }
}

TEST_F(Steps, StoppingTheSequenceStopsAndFreesTheStepsInIt)
{
    struct Case {
        const char* how;
        std::function<void(Stepper&, RoutineHandle)> stop;
    };
    const Case cases[] = {
        {"stop the sequence", [](Stepper& s, RoutineHandle h) { s.stopRoutine(h); }},
        {"stop all on the component", [](Stepper& s, RoutineHandle) { s.stopAllRoutines(); }},
        {"deactivate the object", [](Stepper& s, RoutineHandle) { s.gameObject().setActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Stepper* s = make(c.how);
        const RoutineHandle h = s->startRoutine(s->endless());
        w.step(3);
        const std::size_t ticks = s->marks.size();
        // One tick at the start and one in each of the three frames.
        EXPECT_EQ(ticks, 4u);
        c.stop(*s, h);
        w.step(3);
        EXPECT_EQ(s->marks.size(), ticks);
        // The guards in outerForever and forever make two. Each case has a new component, so the
        // count starts from zero.
        EXPECT_EQ(s->framesFreed, 2) << "both steps' frames went with the sequence";
        EXPECT_EQ(w.engine().routineCount(), 0u);
    }
}

TEST_F(Steps, FailingStepEndsItsSequenceWithTheErrorLogged)
{
    Stepper* s = make("S");
    s->startRoutine(s->failsInStep());
    w.step(3);
    EXPECT_EQ(s->names(), (std::vector<std::string>{"failing"}));
    // The error ends up in the log and does not escape from w.step, so the engine goes on running.
    EXPECT_TRUE(w.log().contains("A sequence failed: jammed"));
    EXPECT_EQ(w.engine().routineCount(), 0u);
}

}  // namespace

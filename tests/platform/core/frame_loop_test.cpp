// The frame, fixed-step and time-scale lines of the timing contract.
#include "probe.h"
#include "test_world.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/data/component_registration.h"

#include <gtest/gtest.h>

namespace {

// Writes one journal line per engine hook, which marks where input, physics and rendering fall
// among the component calls recorded by Sequencer.
class RecordingService : public EngineService {
public:
    void beginFrame() override { Journal::add("input"); }
    void fixedStep(float) override { Journal::add("physics"); }
    void render() override { Journal::add("render"); }
};

// Per-frame calls that also start a sequence and schedule a delayed call.
class Sequencer : public Component {
public:
    void Start() override
    {
        startRoutine(tick());
        // The interval is much shorter than the 0.02 s frame, so a call is due in each frame, yet
        // the expected journal holds a single "delayed" line: a repeat does not catch up within
        // one frame.
        invokeRepeating("onCall", 0.0f, 0.001f);
    }
    void Update() override { Journal::add("update"); }
    void LateUpdate() override { Journal::add("late"); }
    void OnDestroy() override { Journal::add("destroy"); }
    void onCall() { Journal::add("delayed"); }
    Routine tick()
    {
        // Waits before it writes, so nothing is recorded at the moment Start launches it. The loop
        // has no end of its own.
        while (true) {
            co_await NextFrame{};
            Journal::add("sequence");
        }
    }
};

}  // namespace

// invokeRepeating is given the method as text, and this registration ties that text to the method.
LONGSHOT_COMPONENT(Sequencer) { r.op("onCall", &Sequencer::onCall); }

namespace {

TEST(FrameLoop, RunsEachPhaseInContractOrder)
{
    TestWorld w;
    w.engine().addService(std::make_unique<RecordingService>());
    GameObject* o = w.create("S");
    o->addComponent<Sequencer>();
    // 0.02 s is also the default fixed step, so a frame holds exactly one physics step.
    w.step(1, 0.02f);  // first frame starts things
    Journal::clear();
    // Called before the frame, yet the object still gets its whole frame: removal happens after
    // the late calls and before rendering.
    destroy(o);
    w.step(1, 0.02f);
    EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"input", "physics", "update", "sequence", "delayed", "late", "destroy", "render"}));
}

TEST(FrameLoop, FixedStepsAccumulateScaledTimeAndStopAtScaleZero)
{
    TestWorld w;
    Journal::clear();
    GameObject* o = w.create("P");
    // The label becomes the prefix of the probe's journal lines, which are counted below.
    o->addComponent<Probe>()->label = "P";
    w.step(60, 1.0f / 60.0f);  // one second: 50 fixed steps of 0.02
    EXPECT_EQ(Journal::count("P.FixedUpdate"), 50);

    Journal::clear();
    Time::setTimeScale(0.5f);
    // 60 frames at half scale give 0.5 s, and 0.5 / 0.02 = 25 steps.
    w.step(60, 1.0f / 60.0f);  // half a second of scaled time
    EXPECT_EQ(Journal::count("P.FixedUpdate"), 25);

    Journal::clear();
    Time::setTimeScale(0.0f);
    w.step(30, 1.0f / 60.0f);
    EXPECT_EQ(Journal::count("P.FixedUpdate"), 0);
    EXPECT_EQ(Journal::count("P.Update"), 30);  // per-frame calls still run at scale 0
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60.0f);
}

TEST(FrameLoop, FixedStepLengthCanBeSetAndANewEngineStartsAtTheDefault)
{
    {
        // The inner block destroys this world before the second one is built, so the last check
        // sees a new engine and not the changed step length.
        TestWorld w;
        Journal::clear();
        w.create("P")->addComponent<Probe>()->label = "P";
        Time::setFixedDeltaTime(1.0f / 60.0f);
        Time::setFixedDeltaTime(0.0f);  // not a step length: ignored
        w.step(60, 1.0f / 60.0f);       // frame and step alike: one step every frame, none dropped or doubled
        EXPECT_EQ(Journal::count("P.FixedUpdate"), 60);
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 1.0f / 60.0f);
    }
    TestWorld w;
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST(FrameLoop, DeltaTimeIsRealFrameTimeTimesScale)
{
    TestWorld w;
    Time::setTimeScale(0.25f);
    // Scaled 0.04 * 0.25 = 0.01, while the unscaled value stays at 0.04.
    w.step(1, 0.04f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.01f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.04f);
    EXPECT_EQ(Time::frameCount(), 1);
}

TEST(FrameLoop, TimeScaleSurvivesSceneLoads)
{
    TestWorld w;
    Time::setTimeScale(0.3f);
    ASSERT_TRUE(w.loadSceneJson(R"({"objects": [{"name": "X"}]})"));
    // Unloading and the second load both come after the scale was set, and neither may put it back
    // to 1.
    w.engine().unloadSceneObjects();
    ASSERT_TRUE(w.loadSceneJson(R"({"objects": [{"name": "Y"}]})"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.3f);
}

// Overrides a single frame call, to show that dropping a component from the calls it lacks leaves
// the one it has in place.
class LateOnly : public Component {
public:
    int late = 0;
    void LateUpdate() override { ++late; }
};

TEST(FrameLoop, EachCallKindReachesExactlyTheComponentsThatOverrideIt)
{
    TestWorld w;
    LateOnly* a = w.create("A")->addComponent<LateOnly>();
    w.step(3);
    EXPECT_EQ(a->late, 3) << "skipping its Update and FixedUpdate does not drop its LateUpdate";
    a->setEnabled(false);
    // This frame runs while the component is disabled and must not count: 3 before it and 2 after
    // it make 5.
    w.step();
    a->setEnabled(true);
    w.step(2);
    EXPECT_EQ(a->late, 5) << "re-enabled, it is called again";
}

TEST(FrameLoop, ComponentsThatDoNotOverrideFrameCallsAreSkipped)
{
    TestWorld w;
    // The base class itself is added, so none of these five has a frame call of its own.
    for (int i = 0; i < 5; ++i) w.create("Plain")->addComponent<Component>();
    w.step(2);
    EXPECT_EQ(w.engine().behaviourCount(), 5u);  // listed, but the base calls marked them "nothing to do"
}

}  // namespace

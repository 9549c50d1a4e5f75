// Animator state machines: transitions on parameters and exit times,
// normalised time, cross-fades, layers, clip events, disabled Animators and
// the errors a broken controller gives.
#include "test_world.h"

#include "platform/anim/animation_library.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/data/component_registration.h"
#include "platform/data/scene_loader.h"

#include <gtest/gtest.h>

// Counts the clip events that reach it; registered like a game component.
class StepCounter : public Component {
public:
    int steps = 0;
    std::vector<std::string> feet;
    std::vector<float> strengths;
    void Step() { ++steps; }
    void Foot(std::string which) { feet.push_back(which); }
    void Strength(float s) { strengths.push_back(s); }
};

// An operation is what a clip event calls by name. The method's parameter decides how the event's
// argument arrives: "left" as a string, 7 as a float.
LONGSHOT_COMPONENT(StepCounter)
{
    r.op("Step", &StepCounter::Step);
    r.op("Foot", &StepCounter::Foot);
    r.op("Strength", &StepCounter::Strength);
}

// A second type with one of the same operations: events reach both.
class StepEcho : public Component {
public:
    int steps = 0;
    void Step() { ++steps; }
};

LONGSHOT_COMPONENT(StepEcho) { r.op("Step", &StepEcho::Step); }

namespace {


void addClips()
{
    // One second, arm swings 0 -> 90 degrees about x; a step event at 0.5 s.
    AnimationLibrary::addClipText("test_swing", R"({"length": 1.0, "loop": true,
      "tracks": [{"path": "Arm", "property": "rotation",
                  "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [90, 0, 0]}]}],
      "events": [{"time": 0.5, "operation": "Step"}]})");
    // Half a second, hand moves 0 -> 2 along y; two footfalls with arguments.
    AnimationLibrary::addClipText("test_raise", R"({"length": 0.5,
      "tracks": [{"path": "Arm/Hand", "property": "position",
                  "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 2, 0]}]}],
      "events": [{"time": 0.1, "operation": "Foot", "argument": "left"},
                 {"time": 0.3, "operation": "Strength", "argument": 7}]})");
    // Both keys hold the same height, so the pose does not depend on the clip's time and the layer
    // test can expect exact blends of 2 and 4.
    AnimationLibrary::addClipText("test_hold_two", R"({"length": 1.0, "loop": true,
      "tracks": [{"path": "Arm/Hand", "property": "position",
                  "keys": [{"time": 0, "value": [0, 2, 0]}, {"time": 1, "value": [0, 2, 0]}]}]})");
    AnimationLibrary::addClipText("test_hold_up", R"({"length": 1.0, "loop": true,
      "tracks": [{"path": "Arm/Hand", "property": "position",
                  "keys": [{"time": 0, "value": [0, 4, 0]}, {"time": 1, "value": [0, 4, 0]}]}]})");
}

// Every transition has a duration of 0 and so switches without a blend; the cross-fade test asks
// for its own fade. Idle, Fast, Mode2 and Empty have no clip and leave the pose at rest. Armed is
// read by both layers: it lets Swing go on to Raise and moves the upper layer from Empty to Hold.
const char* kController = R"({
  "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Speed", "type": "float", "default": 0},
                 {"name": "Armed", "type": "bool"}, {"name": "Mode", "type": "int", "default": 0}],
  "layers": [
    {"name": "Base", "defaultState": "Idle",
     "states": [{"name": "Idle"}, {"name": "Swing", "clip": "test_swing"}, {"name": "Raise", "clip": "test_raise"},
                {"name": "Fast"}, {"name": "Mode2"}, {"name": "Two", "clip": "test_hold_two"}],
     "transitions": [
       {"from": "Idle", "to": "Swing", "conditions": [{"parameter": "Go", "mode": "if"}], "duration": 0},
       {"from": "Idle", "to": "Fast", "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 0.5}], "duration": 0},
       {"from": "AnyState", "to": "Mode2", "conditions": [{"parameter": "Mode", "mode": "equals", "threshold": 2}], "duration": 0},
       {"from": "Swing", "to": "Raise", "conditions": [{"parameter": "Armed", "mode": "if"}],
        "hasExitTime": true, "exitTime": 0.5, "duration": 0},
       {"from": "Raise", "to": "Idle", "hasExitTime": true, "exitTime": 1.0, "duration": 0}]},
    {"name": "Upper", "weight": 0.5, "defaultState": "Empty",
     "states": [{"name": "Empty"}, {"name": "Hold", "clip": "test_hold_up", "loop": true}],
     "transitions": [{"from": "Empty", "to": "Hold", "conditions": [{"parameter": "Armed", "mode": "if"}], "duration": 0}]}
  ]})";

// The children's names match the track paths Arm and Arm/Hand, which start from the Animator's
// object. The two counters sit on that same object, where clip events are delivered.
const char* kScene = R"({"objects": [
  {"name": "Rig", "components": [{"type": "Animator", "controller": "test_machine"}, {"type": "StepCounter"}, {"type": "StepEcho"}],
   "children": [{"name": "Arm", "children": [{"name": "Hand"}]}]}
]})";

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clips and controller are given as text instead of files and must be in the library
        // before the scene that names them loads.
        addClips();
        AnimationLibrary::addControllerText("test_machine", kController);
        // When this fails, the test body is skipped, so no test runs with the null pointers below.
        ASSERT_TRUE(w.loadSceneJson(kScene)) << SceneLoader::lastError();
        rig = GameObject::find("Rig");
        anim = rig->getComponent<Animator>();
        counter = rig->getComponent<StepCounter>();
        arm = rig->transform().find("Arm");
        hand = rig->transform().find("Arm/Hand");
        w.step();  // first frame: default states
    }
    TestWorld w;
    GameObject* rig = nullptr;
    Animator* anim = nullptr;
    StepCounter* counter = nullptr;
    Transform* arm = nullptr;
    Transform* hand = nullptr;
};

TEST_F(AnimatorTest, TriggerMovesToTheTargetStateWhoseTimeThenRunsAndTheTriggerIsUsedUp)
{
    EXPECT_EQ(anim->GetCurrentStateName(0), "Idle");
    anim->SetTrigger("Go");
    EXPECT_TRUE(anim->GetBool("Go"));
    w.step();
    EXPECT_EQ(anim->GetCurrentStateName(0), "Swing");
    EXPECT_TRUE(anim->IsInState("Swing"));
    EXPECT_FALSE(anim->GetBool("Go"));  // used by the transition
    // The frame that takes the transition leaves the new state at time 0. The 15 frames after it
    // make 15/60 = 0.25 s of a one-second clip, and a quarter of 90 degrees is 22.5.
    EXPECT_FLOAT_EQ(anim->GetNormalizedTime(0), 0.0f);
    w.step(15);
    EXPECT_NEAR(anim->GetNormalizedTime(0), 0.25f, 1e-4);
    EXPECT_NEAR(math::toEuler(arm->localRotation()).x, 22.5f, 0.05f);  // a quarter of the swing
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventOncePerLoopOnEveryComponentWithTheOperation)
{
    anim->SetTrigger("Go");
    // This frame only enters Swing, so the clip's time is counted from the next step on.
    w.step();
    w.step(29);  // 29/60 s: just before the event at 0.5 s
    EXPECT_EQ(counter->steps, 0);
    w.step();
    EXPECT_EQ(counter->steps, 1);
    EXPECT_EQ(rig->getComponent<StepEcho>()->steps, 1);
    // The clip stands at 89/60 = 1.48 s here, just short of the event in the second loop.
    w.step(59);
    EXPECT_EQ(counter->steps, 1);
    w.step();
    EXPECT_EQ(counter->steps, 2);  // 1.5 s: second loop
    // Now 210/60 = 3.5 s: the events at 2.5 s and 3.5 s bring the count to four, and the
    // normalised time keeps the whole loops instead of wrapping to 0.5.
    w.step(120);
    EXPECT_EQ(counter->steps, 4);
    EXPECT_NEAR(anim->GetNormalizedTime(0), 3.5f, 1e-3);  // loops are counted
}

TEST_F(AnimatorTest, ExitTimeWaitsForItsPointInTheLoopEvenWhenTheConditionHoldsEarlier)
{
    anim->SetTrigger("Go");
    w.step();
    w.step(33);  // 0.55 s: past this loop's exit point
    // Armed comes after the exit point at 0.5 s, so the transition has to wait for the same point
    // of the next loop, at 1.5 s.
    anim->SetBool("Armed", true);
    w.step(40);  // 1.22 s
    EXPECT_EQ(anim->GetCurrentStateName(0), "Swing");
    // 91 frames in all. Raise lasts half a second, so it cannot have run out and returned to Idle
    // yet.
    w.step(18);  // 1.52 s: the next loop's exit point passed
    EXPECT_EQ(anim->GetCurrentStateName(0), "Raise");
}

TEST_F(AnimatorTest, NonLoopingStateLeavesAtExitTimeAndPassesArgumentsToItsEvents)
{
    // Play() enters the state at once, with no frame spent on a transition, so the 30th step
    // reaches 0.5 s, which is exit time 1.0 of this clip.
    anim->Play("Raise");
    w.step(29);  // 29/60 s: still in the half-second clip
    EXPECT_EQ(anim->GetCurrentStateName(0), "Raise");
    EXPECT_EQ(counter->feet, std::vector<std::string>{"left"});
    EXPECT_EQ(counter->strengths, std::vector<float>{7.0f});
    w.step();
    EXPECT_EQ(anim->GetCurrentStateName(0), "Idle");
    // Leaving the state at the clip's end must not fire the footfall a second time.
    EXPECT_EQ(counter->feet.size(), 1u);
}

TEST_F(AnimatorTest, ConditionsOnFloatsAndIntsAndAnyStateTransitions)
{
    // Exactly the threshold, which a float holds without rounding, so the test tells "greater"
    // from "greater or equal".
    anim->SetFloat("Speed", 0.5f);
    w.step();
    EXPECT_EQ(anim->GetCurrentStateName(0), "Idle");  // greater, not equal
    anim->SetFloat("Speed", 0.51f);
    w.step();
    EXPECT_EQ(anim->GetCurrentStateName(0), "Fast");
    // Fast has no transitions of its own; only the one from AnyState can leave it.
    anim->SetInteger("Mode", 2);
    w.step();
    EXPECT_EQ(anim->GetCurrentStateName(0), "Mode2");
    w.step(5);
    EXPECT_EQ(anim->GetCurrentStateName(0), "Mode2");  // no transition into itself
    // Mode is still 2, so the condition holds on every frame. Entering the state again each time
    // would keep its time near 0, while five undisturbed frames give about 0.08.
    EXPECT_GT(anim->GetNormalizedTime(0), 0.05f);
}

TEST_F(AnimatorTest, CrossFadeBlendsBothClipsAndEndsInTheTargetState)
{
    // The last argument is a normalised start time, so the clip begins at its end. The cross-fade
    // must follow before a frame runs, because Raise is already at its own exit time.
    anim->Play("Raise", 0, 1.0f);  // hand at y = 2, held (the clip does not loop)
    anim->CrossFade("Idle", 0.5f);
    // The target counts as the current state from the moment the fade starts, not from its end.
    EXPECT_EQ(anim->GetCurrentStateName(0), "Idle");
    EXPECT_TRUE(anim->IsInTransition(0));
    // 15/60 s is half of the 0.5 s fade, so the hand is midway between 2 and the rest height 0.
    w.step(15);  // a quarter second: half way
    EXPECT_NEAR(hand->localPosition().y, 1.0f, 0.05f);
    // 31 frames make 0.52 s, just past the end of the fade.
    w.step(16);
    EXPECT_FALSE(anim->IsInTransition(0));
    EXPECT_EQ(anim->GetCurrentStateName(0), "Idle");
    EXPECT_FLOAT_EQ(hand->localPosition().y, 0.0f);  // Idle animates nothing: back to rest
}

TEST_F(AnimatorTest, UpperLayerBlendsOverTheBaseByItsWeight)
{
    anim->Play("Two");             // base: hand at 2
    // Two has no transition on Armed, so the base layer stays where it is while the upper one
    // changes state.
    anim->SetBool("Armed", true);  // upper layer (weight 0.5): hand at 4
    w.step();
    EXPECT_EQ(anim->GetCurrentStateName(1), "Hold");
    // Half of the base's 2 and half of the upper layer's 4 make 3; at full weight the upper layer
    // replaces the base and gives 4.
    EXPECT_NEAR(hand->localPosition().y, 3.0f, 1e-4);
    anim->SetLayerWeight(1, 1.0f);
    w.step();
    EXPECT_NEAR(hand->localPosition().y, 4.0f, 1e-4);
}

TEST_F(AnimatorTest, ParametersSetWhileDisabledAreKeptAndActWhenEnabledAgain)
{
    anim->setEnabled(false);
    anim->SetTrigger("Go");
    // Below the 0.5 threshold of the transition to Fast, so only the trigger can move the machine
    // once it runs again.
    anim->SetFloat("Speed", 0.25f);
    w.step(10);
    EXPECT_EQ(anim->GetCurrentStateName(0), "Idle");  // not running
    anim->setEnabled(true);
    // No transition was evaluated while disabled, so nothing has used up the trigger.
    EXPECT_TRUE(anim->GetBool("Go"));
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 0.25f);
    w.step();
    EXPECT_EQ(anim->GetCurrentStateName(0), "Swing");
}

TEST_F(AnimatorTest, DisabledAnimatorLeavesThePoseAlone)
{
    anim->SetTrigger("Go");
    // One frame to enter Swing and 15 to turn the arm a quarter of the way, so the frozen pose
    // differs from the rest pose.
    w.step(16);
    const Quat frozen = arm->localRotation();
    anim->setEnabled(false);
    w.step(30);
    // An exact comparison is right here: the rotation must not be written at all, neither moved on
    // nor put back to rest.
    EXPECT_EQ(arm->localRotation(), frozen);
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedOnceAndIgnored)
{
    // Three rounds would log each message three times if it were not held to one.
    for (int i = 0; i < 3; ++i) {
        anim->SetFloat("Nope", 1.0f);
        anim->Play("NoSuchState");
        anim->SetFloat("Go", 1.0f);  // a trigger, not a float
    }
    EXPECT_EQ(w.log().count("Animator on \"Rig\": unknown parameter \"Nope\" in controller \"test_machine\""), 1);
    EXPECT_EQ(w.log().count("Animator on \"Rig\": unknown state \"NoSuchState\" of controller \"test_machine\""), 1);
    EXPECT_EQ(w.log().count("Animator on \"Rig\": parameter \"Go\" is a trigger, not a float"), 1);
    EXPECT_EQ(anim->GetCurrentStateName(0), "Idle");
    // The refused float write must not have set the trigger either.
    EXPECT_FALSE(anim->GetBool("Go"));
}

TEST(AnimatorFiles, MissingControllerStopsTheSceneWithTheFileAndTheField)
{
    TestWorld w;
    // The controller is resolved during loading, so a missing file fails the load itself and not
    // the first frame.
    EXPECT_FALSE(w.loadSceneJson(R"({"objects": [{"name": "A", "components": [{"type": "Animator", "controller": "no_such_controller"}]}]})",
                                 "broken_scene.json"));
    // The message has to carry three things, checked apart: the scene file, the JSON path of the
    // field, and the controller file that could not be opened.
    const std::string& e = SceneLoader::lastError();
    EXPECT_NE(e.find("broken_scene.json"), std::string::npos) << e;
    EXPECT_NE(e.find("/objects/0/components/0/controller"), std::string::npos) << e;
    EXPECT_NE(e.find("animators/no_such_controller.json: cannot open the file"), std::string::npos) << e;
}

TEST(AnimatorFiles, BrokenControllerNamesItsOwnJsonPath)
{
    struct Case {
        const char* text;
        const char* message;
    };
    // The expected paths count array entries from 0. A misspelt key such as "lopp" is an error and
    // is not skipped, and a mode must suit its parameter's type: "if" does not work on a float.
    const Case cases[] = {
        {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "hasExitTime": true}]}]})",
         "/layers/0/transitions/0/to: unknown state \"B\""},
        {R"({"parameters": [{"name": "x", "type": "float"}], "layers": [{"states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "x", "mode": "if"}]}]}]})",
         "/layers/0/transitions/0/conditions/0/mode: mode \"if\" does not fit parameter \"x\""},
        {R"({"layers": [{"states": [{"name": "A", "clip": "c", "lopp": true}]}]})", "/layers/0/states/0/lopp: unknown key"},
        {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "AnyState", "to": "A"}]}]})",
         "/layers/0/transitions/0: a transition needs conditions or an exit time"},
    };
    for (const Case& c : cases) {
        // Each case reuses one name, so the new text must replace the last one along with anything
        // remembered about it.
        AnimationLibrary::addControllerText("test_broken", c.text);
        std::string error;
        EXPECT_EQ(AnimationLibrary::controller("test_broken", &error), nullptr) << c.text;
        EXPECT_NE(error.find("animators/test_broken.json: " + std::string(c.message)), std::string::npos) << error;
    }
}

TEST(AnimatorFiles, ControllerSetFromCodeThatIsMissingIsLoggedWithFileAndField)
{
    TestWorld w;
    GameObject* o = w.create("Coded");
    auto* a = o->addComponent<Animator>();
    // From code a missing controller is no reason to stop: the call returns false, the error is
    // logged and the component lives on without a controller.
    EXPECT_FALSE(a->setController("absent_controller"));
    EXPECT_TRUE(w.log().contains("Animator on \"Coded\": field \"controller\": "));
    EXPECT_TRUE(w.log().contains("animators/absent_controller.json: cannot open the file"));
    a->SetFloat("x", 1.0f);  // no controller: ignored
    w.step(3);
    // With no controller there is no state to name, so the answer is an empty string.
    EXPECT_EQ(a->GetCurrentStateName(), "");
    EXPECT_EQ(w.log().count("runs without a controller"), 0);  // the file error said it already

    // This Animator was never given a controller name, so no file error exists and the missing
    // controller is reported by itself, once over three frames.
    w.create("Bare")->addComponent<Animator>();
    w.step(3);
    EXPECT_EQ(w.log().count("Animator on \"Bare\" runs without a controller (field \"controller\")"), 1);
}

TEST(AnimatorFiles, ParametersSetBeforeTheObjectComesToLifeAreKept)
{
    TestWorld w;
    AnimationLibrary::addControllerText("test_sleeper", R"({"parameters": [{"name": "Wake", "type": "bool"}],
      "layers": [{"states": [{"name": "Asleep"}, {"name": "Awake"}],
                  "transitions": [{"from": "Asleep", "to": "Awake", "conditions": [{"parameter": "Wake", "mode": "if"}], "duration": 0}]}]})");
    ASSERT_TRUE(w.loadSceneJson(R"({"objects": [{"name": "Level", "active": false, "children": [
        {"name": "Guard", "components": [{"type": "Animator", "controller": "test_sleeper"}]}]}]})"))
        << SceneLoader::lastError();
    GameObject* level = nullptr;
    // The level is inactive, so it is picked out of the engine's own object list and not looked up
    // with GameObject::find().
    for (GameObject* o : w.engine().objects())
        if (o->name == "Level") level = o;
    ASSERT_NE(level, nullptr);
    Animator* a = level->transform().find("Guard")->gameObject().getComponent<Animator>();
    a->SetBool("Wake", true);  // its object has not run Awake yet
    // A frame passes with the level still asleep. Once it is activated, Awake must not put Wake
    // back to its default, or the guard would stay in Asleep.
    w.step();
    level->setActive(true);
    w.step();
    EXPECT_EQ(a->GetCurrentStateName(), "Awake");
}

}  // namespace

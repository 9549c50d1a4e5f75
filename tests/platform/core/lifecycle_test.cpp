// The load and activation lines of the timing contract.
#include "probe.h"
#include "test_world.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

#include <gtest/gtest.h>

namespace {

// A and B point at each other by id, so whichever is built first refers to an object or component
// set up later. Off is inactive in the file and has no "other", so an Awake call from it would
// read "Off.Awake(other=none)".
const char* kTwoProbes = R"({"objects": [
  {"id": "a", "name": "A", "components": [{"type": "Probe", "label": "A", "other": {"ref": "b"}}]},
  {"id": "b", "name": "B", "components": [{"type": "Probe", "label": "B", "other": {"ref": "a"}}]},
  {"name": "Off", "active": false, "components": [{"type": "Probe", "label": "Off"}]}
]})";

// The journal is static storage shared by the whole test program, so it is emptied before each
// test. Otherwise counts and positions would include lines from earlier tests. The world itself is
// new for each test, because gtest builds a fresh fixture object every time.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { Journal::clear(); }
    TestWorld w;
};

TEST_F(Lifecycle, LoadGivesEveryObjectItsDataBeforeCreationThenStartsBeforeFirstUpdate)
{
    ASSERT_TRUE(w.loadSceneJson(kTwoProbes));
    // A already sees B's label: all objects got their data before any Awake.
    EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"A.Awake(other=B)", "A.OnEnable", "B.Awake(other=A)", "B.OnEnable"}));
    // Dropping the creation lines lets the next comparison cover exactly one frame.
    Journal::clear();
    w.step();
    // Each phase runs over all objects before the next phase begins. Because the whole list is
    // compared, this also requires that the first default step makes no FixedUpdate call, which
    // Probe would have recorded.
    EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
    w.step();
    EXPECT_EQ(Journal::count("A.Start"), 1);
}

TEST_F(Lifecycle, InactiveObjectsGetNoCallsAndAreNotFound)
{
    ASSERT_TRUE(w.loadSceneJson(kTwoProbes));
    w.step(3);
    // An index of -1 means the line was never written, so not even creation ran for the inactive
    // object.
    EXPECT_EQ(Journal::indexOf("Off.Awake(other=none)"), -1);
    EXPECT_EQ(Journal::count("Off.Update"), 0);
    EXPECT_EQ(GameObject::find("Off"), nullptr);
    EXPECT_EQ(findObjectsOfType<Probe>().size(), 2u);
}

TEST_F(Lifecycle, ActivationRunsCreationAndEnableBeforeReturningAndOnlyOnce)
{
    GameObject* parent = w.create("Parent");
    // The child stays under construction until bringToLife, which leaves time to set the label
    // before Awake writes it into the journal.
    GameObject* child = w.engine().createObjectUnderConstruction("Child", &parent->transform());
    child->addComponent<Probe>()->label = "C";
    parent->setActive(false);
    w.engine().bringToLife({child});
    EXPECT_TRUE(Journal::lines().empty());  // under an inactive parent: nothing yet

    parent->setActive(true);
    // No step is made in between: both calls have to finish inside setActive, and Awake comes
    // before OnEnable.
    EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"C.Awake(other=none)", "C.OnEnable"}));
    parent->setActive(true);  // already active: nothing
    EXPECT_EQ(Journal::lines().size(), 2u);

    parent->setActive(false);
    // After this second round the totals are one Awake, two OnEnable and one OnDisable.
    parent->setActive(true);
    EXPECT_EQ(Journal::count("C.Awake(other=none)"), 1);  // creation runs the first time only
    EXPECT_EQ(Journal::count("C.OnEnable"), 2);
    EXPECT_EQ(Journal::count("C.OnDisable"), 1);
}

TEST_F(Lifecycle, ComponentDisabledInSceneIsCreatedButNotEnabled)
{
    ASSERT_TRUE(w.loadSceneJson(R"({"objects": [{"name": "X", "components": [{"type": "Probe", "label": "X", "enabled": false}]}]})"));
    EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"X.Awake(other=none)"}));
    w.step();
    // Start is tied to being enabled, not to creation, so a frame spent disabled neither runs it
    // nor uses it up.
    EXPECT_EQ(Journal::count("X.Start"), 0);
    GameObject::find("X")->getComponent<Probe>()->setEnabled(true);
    // One frame is enough for the postponed Start and the first Update.
    w.step();
    EXPECT_EQ(Journal::count("X.Start"), 1);
    EXPECT_EQ(Journal::count("X.Update"), 1);
}

TEST_F(Lifecycle, ReparentingUnderInactiveParentDisablesAndBack)
{
    GameObject* off = w.create("Off");
    off->setActive(false);
    GameObject* o = w.create("O");
    // The label is assigned after addComponent returns, so anything journaled during that call
    // carries the default "?". The checks below therefore look only at "O." lines.
    o->addComponent<Probe>()->label = "O";
    o->transform().setParent(&off->transform());
    EXPECT_FALSE(o->activeInHierarchy());
    EXPECT_EQ(Journal::count("O.OnDisable"), 1);
    // A null parent moves the object back to the top level, away from the inactive parent, and
    // OnEnable runs without a step.
    o->transform().setParent(nullptr);
    EXPECT_TRUE(o->activeInHierarchy());
    EXPECT_EQ(Journal::lines().back(), "O.OnEnable");
}

TEST_F(Lifecycle, DestructionHappensAtEndOfFrameAndReferencesReadEmpty)
{
    GameObject* o = w.create("Doomed");
    o->addComponent<Probe>()->label = "D";
    Ref<GameObject> ref(o);
    Ref<Probe> probeRef(o->getComponent<Probe>());
    destroy(o);
    EXPECT_TRUE(ref);  // still there until the frame ends
    w.step();
    EXPECT_FALSE(ref);
    // The component reference empties together with its owner, although only the object was passed
    // to destroy.
    EXPECT_FALSE(probeRef);
    EXPECT_LT(Journal::indexOf("D.OnDisable"), Journal::indexOf("D.OnDestroy"));
    EXPECT_EQ(GameObject::find("Doomed"), nullptr);
}

TEST_F(Lifecycle, DelayedDestructionCountsScaledTime)
{
    GameObject* o = w.create("Later");
    Ref<GameObject> ref(o);
    destroy(o, 0.5f);
    // 0.45 s is short of the 0.5 s delay. The next 0.06 s brings the total to 0.51 s, just past
    // it.
    w.stepSeconds(0.45f);
    EXPECT_TRUE(ref);
    w.stepSeconds(0.06f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyingParentTakesChildren)
{
    GameObject* p = w.create("P");
    GameObject* c = w.create("C", &p->transform());
    c->addComponent<Probe>()->label = "C";
    Ref<GameObject> childRef(c);
    destroy(p);
    w.step();
    EXPECT_FALSE(childRef);
    // The child goes down with its parent, and its OnDestroy must run exactly once.
    EXPECT_EQ(Journal::count("C.OnDestroy"), 1);
}

TEST_F(Lifecycle, ObjectsKeptAcrossLoadsSurviveASceneChange)
{
    GameObject* kept = w.create("Kept");
    kept->keepAcrossLoads();
    GameObject* gone = w.create("Gone");
    Ref<GameObject> keptRef(kept), goneRef(gone);
    std::vector<GameObject*> created;
    // Unloading takes effect inside the call, so the references are checked without stepping a
    // frame.
    w.engine().unloadSceneObjects();
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(goneRef);
}

}  // namespace

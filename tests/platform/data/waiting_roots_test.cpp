// Switched-off top-level objects of a scene file whose data passed a whole
// build before wait, unbuilt, for their first activation; they must then be
// what a whole build makes, and a fault anywhere must still stop the load.
#include "test_world.h"

#include "platform/data/component_registration.h"
#include "platform/data/scene_loader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string>& journal()
{
    static std::vector<std::string> lines;
    return lines;
}

class Wire : public Component {
public:
    std::string label;
    int number = 0;
    Ref<GameObject> target;
    void Awake() override { journal().push_back("awake " + label); }
    void OnEnable() override { journal().push_back("enable " + label); }
};

}  // namespace

LONGSHOT_COMPONENT(Wire)
{
    r.field("label", &Wire::label);
    r.field("number", &Wire::number);
    r.field("target", &Wire::target);
}

namespace {

// "Part" is switched off; its wires point down into it, out to the scene and
// at the part itself. "Spare", switched off too, is never switched on.
const char* kScene = R"({"objects": [
  {"id": "ctl", "name": "Control", "components": [{"type": "Wire", "label": "control", "target": {"ref": "part"}}]},
  {"name": "Before", "components": [{"type": "Wire", "label": "before"}]},
  {"id": "part", "name": "Part", "active": false, "position": [1, 2, 3],
   "components": [{"type": "Wire", "label": "part", "number": 4, "target": {"ref": "inner"}}],
   "children": [
     {"id": "inner", "name": "Inner", "components": [{"type": "Wire", "label": "inner", "target": {"ref": "ctl"}}],
      "children": [{"name": "Leaf", "active": false, "components": [{"type": "Wire", "label": "leaf", "target": {"ref": "part"}}]}]},
     {"name": "Side", "components": [{"type": "Wire", "label": "side", "target": {"ref": "/inner"}}]}]},
  {"name": "Spare", "active": false, "components": [{"type": "Wire", "label": "spare", "target": {"ref": "ctl"}}]}
]})";

struct WaitingRoots : ::testing::Test {
    TestWorld w;
    std::filesystem::path root = w.dataDir() / "shipped";  // the data root, apart from the player's folder
    void SetUp() override
    {
        std::filesystem::create_directories(root / "scenes");
        write(kScene);
        SceneLoader::setDataRoot(root.string());
    }
    void TearDown() override { SceneLoader::setDataRoot(LONGSHOT_DATA_DIR); }
    void write(const std::string& text) { std::ofstream(root / "scenes" / "Parts.json") << text; }

    // Names, positions, wires and what they point at, down the tree.
    static std::string describe(const GameObject& o)
    {
        std::string s = o.name + "@" + std::to_string(static_cast<int>(o.transform().position().x)) + "[";
        for (const auto& c : o.components())
            if (const auto* wire = dynamic_cast<const Wire*>(c.get()))
                s += wire->label + "#" + std::to_string(wire->number) + "->" +
                     (wire->target ? wire->target->name : std::string("none")) + " ";
        for (const Transform* child : o.transform().children()) s += describe(child->gameObject());
        return s + "]";
    }
    GameObject* part()
    {
        for (GameObject* o : w.engine().objects())
            if (o->name == "Part") return o;
        return nullptr;
    }
    // Loads, then switches the part on; what it is then and the calls it made.
    std::string loadAndSwitchOn(std::vector<std::string>& calls, bool& builtBeforeSwitch)
    {
        journal().clear();
        EXPECT_TRUE(w.engine().scenes().loadSceneNow("Parts"));
        GameObject* p = part();
        EXPECT_NE(p, nullptr);
        if (!p) return {};
        builtBeforeSwitch = !p->components().empty();
        journal().clear();
        p->setActive(true);
        calls = journal();
        std::string order;  // the live objects in the engine's order, which lookups by type follow
        for (const GameObject* o : w.engine().objects())
            if (o->activeInHierarchy()) order += o->name + " ";
        return describe(*p) + " control->" + describe(*GameObject::find("Control")) + " order " + order;
    }
};

}  // namespace

TEST_F(WaitingRoots, ASecondLoadBuildsTheSwitchedOffPartOnlyWhenSwitchedOnAndAsAWholeBuildDoes)
{
    std::vector<std::string> wholeCalls, waitingCalls;
    bool wholeBuilt = false, waitingBuilt = true;
    const std::string whole = loadAndSwitchOn(wholeCalls, wholeBuilt);
    const std::string waiting = loadAndSwitchOn(waitingCalls, waitingBuilt);
    EXPECT_TRUE(wholeBuilt);
    EXPECT_FALSE(waitingBuilt) << "the second load of unchanged data leaves the part for later";
    EXPECT_EQ(waiting, whole);
    EXPECT_EQ(waitingCalls, wholeCalls);
    EXPECT_EQ(wholeCalls, (std::vector<std::string>{"awake part", "enable part", "awake inner", "enable inner",
                                                     "awake side", "enable side"}));
}

TEST_F(WaitingRoots, AFaultInsideTheSwitchedOffPartStillStopsTheLoadAndIsNamed)
{
    std::vector<std::string> calls;
    bool built = false;
    loadAndSwitchOn(calls, built);
    loadAndSwitchOn(calls, built);  // unchanged data: the part waited
    ASSERT_FALSE(built);
    std::string broken = kScene;
    broken.replace(broken.find("\"label\": \"leaf\""), 15, "\"number\": \"x\"");
    write(broken);
    EXPECT_FALSE(w.engine().scenes().loadSceneNow("Parts"));
    EXPECT_TRUE(w.log().contains("Parts.json: /objects/2/children/0/children/0/components/0/number: expected a whole number"))
        << (w.log().lines().empty() ? std::string() : w.log().lines().back());
}

// Built at load, whatever the data: a switched-off root something else refers
// inside or another waiting one refers to, and one with a live object after it.
TEST_F(WaitingRoots, APartOthersReferInsideOrThatIsFollowedByALiveObjectIsBuiltAtLoad)
{
    struct Case {
        const char* what;
        std::string from, to;
    } cases[] = {
        {"referred inside", "{\"ref\": \"part\"}", "{\"ref\": \"inner\"}"},
        {"followed by a live object", "{\"name\": \"Spare\", \"active\": false,", "{\"name\": \"Spare\","},
        {"referred to by another waiting one", "\"spare\", \"target\": {\"ref\": \"ctl\"}",
         "\"spare\", \"target\": {\"ref\": \"part\"}"},
    };
    for (const Case& c : cases) {
        std::string text = kScene;
        const auto at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.what;
        text.replace(at, c.from.size(), c.to);
        write(text);
        std::vector<std::string> calls;
        bool built = false;
        const std::string whole = loadAndSwitchOn(calls, built);
        const std::string again = loadAndSwitchOn(calls, built);
        EXPECT_TRUE(built) << c.what;
        EXPECT_EQ(again, whole) << c.what;
    }
}

// Moved under a switched-off parent and switched on there, the part is built
// when the parent's activation reaches it.
TEST_F(WaitingRoots, APartSwitchedOnThroughItsParentIsBuiltWhole)
{
    std::vector<std::string> calls;
    bool built = false;
    const std::string whole = loadAndSwitchOn(calls, built);
    ASSERT_TRUE(w.engine().scenes().loadSceneNow("Parts"));
    GameObject* p = part();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->components().empty());
    GameObject* holder = w.create("Holder");
    holder->setActive(false);
    p->transform().setParent(&holder->transform(), true);
    p->setActive(true);
    EXPECT_TRUE(p->components().empty()) << "its parent is still off";
    journal().clear();
    holder->setActive(true);
    EXPECT_EQ(journal(), calls);
    EXPECT_EQ(describe(*p), whole.substr(0, whole.find(" control->")));
}

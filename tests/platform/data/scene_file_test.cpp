// Scene files: field binding, references, templates with overrides, and the
// one-line errors that name the file and the JSON path.
#include "test_world.h"

#include "platform/data/component_registration.h"
#include "platform/data/scene_loader.h"

#include <gtest/gtest.h>

// Loads scenes from JSON text into a fresh TestWorld and checks the objects that come out, or the
// error and the unchanged world when the text is bad. Holder is registered with one field for each
// kind of value, so a single component exercises the binding, the reference lookup and most of the
// error table. The template tests find their template by name in the folder given here, which they
// must hand to SceneLoader before they load.
#define LONGSHOT_TEST_TEMPLATES LONGSHOT_TESTS_DIR "/platform/data/templates"

namespace {

enum class Mode { Walk, Run, Hide };

class Holder : public Component {
public:
    bool flag = false;
    int count = 7;  // stays when the scene does not set it
    float speed = 0;
    std::string text;
    Vec3 offset{0, 0, 0};
    Color tint;
    Mode mode = Mode::Walk;
    std::vector<int> numbers;
    // A scene writes a reference as {"ref": id}. The id names an object; the type of the Ref
    // decides whether the object itself or a component on it is stored, and an object without that
    // component is an error.
    Ref<GameObject> target;
    Ref<Holder> peer;
    std::vector<Ref<Transform>> points;
};

}  // namespace

// The numbers must match the enumerators' values, since they tie a name in a scene to a Mode. The
// names are also listed in the error for an unknown value.
LONGSHOT_ENUM_NAMES(Mode, {{"Walk", 0}, {"Run", 1}, {"Hide", 2}});

// The string in each call is the key a scene uses. A member left out here cannot be set from a
// scene: its key would be refused as an unknown field.
LONGSHOT_COMPONENT(Holder)
{
    r.field("flag", &Holder::flag);
    r.field("count", &Holder::count);
    r.field("speed", &Holder::speed);
    r.field("text", &Holder::text);
    r.field("offset", &Holder::offset);
    r.field("tint", &Holder::tint);
    r.field("mode", &Holder::mode);
    r.field("numbers", &Holder::numbers);
    r.field("target", &Holder::target);
    r.field("peer", &Holder::peer);
    r.field("points", &Holder::points);
}

namespace {

TEST(SceneFile, BindsEveryFieldKindAndResolvesReferencesAfterConstruction)
{
    TestWorld w;
    // A refers to b and c, which come later in the text, so its references can be filled in only
    // once those objects exist.
    ASSERT_TRUE(w.loadSceneJson(R"({"objects": [
      {"name": "A", "tag": "Player", "layer": "Enemy", "position": [1, 2, 3], "rotation": [0, 90, 0],
       "components": [{"type": "Holder", "flag": true, "speed": 2.5, "text": "hi", "offset": [1, 0, 0],
                       "tint": "#FF8000", "mode": "Run", "numbers": [1, 2, 3],
                       "target": {"ref": "b"}, "peer": {"ref": "b"}, "points": [{"ref": "b"}, {"ref": "c"}]}]},
      {"id": "b", "name": "B", "components": [{"type": "Holder"}],
       "children": [{"id": "c", "name": "C"}]}
    ]})"));
    GameObject* a = GameObject::find("A");
    ASSERT_TRUE(a);
    Holder* h = a->getComponent<Holder>();
    EXPECT_TRUE(h->flag);
    // The scene gives no count, so the member's initial value stays.
    EXPECT_EQ(h->count, 7);
    EXPECT_FLOAT_EQ(h->speed, 2.5f);
    EXPECT_EQ(h->text, "hi");
    EXPECT_EQ(h->mode, Mode::Run);
    // The green byte 80 is 128 in decimal, and 128 / 255 is about 0.502.
    EXPECT_NEAR(h->tint.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(h->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(h->target.get(), GameObject::find("B"));
    EXPECT_EQ(h->peer.get(), GameObject::find("B")->getComponent<Holder>());
    ASSERT_EQ(h->points.size(), 2u);
    // The list keeps the order of the JSON, and an id is found even when its object is a child of
    // another.
    EXPECT_EQ(h->points[1]->gameObject().name, "C");
    EXPECT_TRUE(a->compareTag("Player"));
    // Layers are named in scenes but stored as numbers, and "Enemy" has to map to 9.
    EXPECT_EQ(a->layer(), 9);
    // A turn of 90 degrees about y brings forward onto +x; the tolerance takes up the rounding of
    // the rotation.
    EXPECT_NEAR(a->transform().forward().x, 1.0f, 1e-5f);
}

// One bad scene and the error it must give. The text in what also becomes the name of the test, so
// it must differ from row to row even after punctuation is replaced.
struct BadScene {
    const char* what;
    const char* json;
    const char* message;  // the whole "file: path: reason" must appear
};

class SceneErrors : public ::testing::TestWithParam<BadScene> {};

TEST_P(SceneErrors, NameTheFileAndThePathAndLoadNothing)
{
    TestWorld w;
    const BadScene& bad = GetParam();
    // Counted beforehand, so the check does not assume that a new world is empty.
    const std::size_t before = w.engine().objects().size();
    EXPECT_FALSE(w.loadSceneJson(bad.json, "levels/bad.json")) << bad.what;
    EXPECT_EQ(w.engine().objects().size(), before) << "a failed load leaves nothing behind";
    // One fault gives one report: the file name must appear exactly once, without follow-up
    // errors.
    EXPECT_EQ(w.log().count("levels/bad.json"), 1) << bad.what;
    EXPECT_TRUE(w.log().contains(bad.message)) << bad.what << "\n got: " << SceneLoader::lastError();
}

// The two oversized counts take different paths. 3.08889e+67 is a floating-point number too large
// to be taken as whole, while 18446744073709551615 is 2^64 - 1, a valid unsigned 64-bit integer
// that would become -1 if cut down to an int. A duplicate id is reported at the second object that
// uses it, not the first.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneErrors,
    ::testing::Values(
        BadScene{"unknown component", R"({"objects": [{"name": "X"}, {"name": "Y", "components": [{"type": "Nope"}]}]})",
                 "levels/bad.json: /objects/1/components/0/type: unknown component type \"Nope\""},
        BadScene{"unknown field", R"({"objects": [{"name": "X", "components": [{"type": "Holder", "speeed": 1}]}]})",
                 "levels/bad.json: /objects/0/components/0/speeed: unknown field \"speeed\" of Holder"},
        BadScene{"wrong kind", R"({"objects": [{"name": "X", "components": [{"type": "Holder", "count": "three"}]}]})",
                 "levels/bad.json: /objects/0/components/0/count: expected a whole number"},
        // Found by fuzzing: a huge float was cast before its range was checked, and a number
        // past the signed 64-bit range wrapped into an int's.
        BadScene{"whole number far beyond an int", R"({"objects": [{"name": "X", "components": [{"type": "Holder", "count": 3.08889e+67}]}]})",
                 "levels/bad.json: /objects/0/components/0/count: expected a whole number"},
        BadScene{"whole number past 64 bits", R"({"objects": [{"name": "X", "components": [{"type": "Holder", "count": 18446744073709551615}]}]})",
                 "levels/bad.json: /objects/0/components/0/count: whole number out of range"},
        BadScene{"dangling reference",
                 R"({"objects": [{"name": "X", "children": [{"name": "Y", "components": [{"type": "Holder", "target": {"ref": "ghost"}}]}]}]})",
                 "levels/bad.json: /objects/0/children/0/components/0/target: dangling reference to \"ghost\""},
        BadScene{"reference to missing component", R"({"objects": [{"id": "p", "name": "P"}, {"name": "X", "components": [{"type": "Holder", "peer": {"ref": "p"}}]}]})",
                 "levels/bad.json: /objects/1/components/0/peer: object \"P\" has no Holder"},
        BadScene{"unknown enum value", R"({"objects": [{"name": "X", "components": [{"type": "Holder", "mode": "Fly"}]}]})",
                 "/objects/0/components/0/mode: unknown value \"Fly\" (one of: Walk, Run, Hide)"},
        BadScene{"unknown tag", R"({"objects": [{"name": "X", "tag": "Wizard"}]})", "levels/bad.json: /objects/0/tag: unknown tag \"Wizard\""},
        BadScene{"unknown object key", R"({"objects": [{"name": "X", "positon": [0, 0, 0]}]})",
                 "levels/bad.json: /objects/0/positon: unknown object key \"positon\""},
        BadScene{"vector of wrong size", R"({"objects": [{"name": "X", "position": [0, 0]}]})", "/objects/0/position: expected [x, y, z]"},
        BadScene{"coordinate beyond a float", R"({"objects": [{"name": "X", "position": [0, 1e39, 0]}]})",
                 "/objects/0/position: number out of range"},
        BadScene{"broken JSON", R"({"objects": [)", "levels/bad.json: not valid JSON"},
        BadScene{"duplicate id", R"({"objects": [{"id": "a"}, {"id": "a"}]})", "levels/bad.json: /objects/1/id: duplicate id \"a\""},
        BadScene{"missing template", R"({"objects": [{"template": "no_such_template"}]})", "template \"no_such_template\""}),
    [](const ::testing::TestParamInfo<BadScene>& param) {
        // Test names may hold only letters, digits and underscores, so "unknown component" becomes
        // "unknown_component".
        std::string name = param.param.what;
        // The cast is needed because isalnum is undefined for negative char values.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(SceneFile, TemplatesInstantiateWithOverridesAndScopedReferences)
{
    TestWorld w;
    SceneLoader::setExtraTemplateFolder(LONGSHOT_TEST_TEMPLATES);
    // An override key is a path below the instance's root followed by a component: "Holder" is on
    // the root, "Part/Holder" on its child, and "Part/GameObject" means the child object's own
    // settings. From outside, "s1/part" reaches an id within the instance s1.
    ASSERT_TRUE(w.loadSceneJson(R"({"objects": [
      {"id": "s1", "template": "test_pair", "name": "First", "position": [5, 0, 0],
       "overrides": {"Holder": {"count": 1}, "Part/Holder": {"text": "over"}}},
      {"id": "s2", "template": "test_pair", "name": "Second",
       "overrides": {"Part/GameObject": {"active": false}}},
      {"name": "Watcher", "components": [{"type": "Holder", "target": {"ref": "s1/part"}}]}
    ]})"));
    GameObject* first = GameObject::find("First");
    GameObject* second = GameObject::find("Second");
    // Both pointers are used without further checks below, so the test has to stop here if either
    // is null.
    ASSERT_TRUE(first && second);
    Holder* rootHolder = first->getComponent<Holder>();
    EXPECT_EQ(rootHolder->count, 1);
    EXPECT_NEAR(first->transform().position().x, 5.0f, 1e-6f);
    // Inside each instance, "part" means that instance's own part.
    EXPECT_EQ(rootHolder->target.get(), &first->transform().find("Part")->gameObject());
    // Both instances contain the id "part", yet it neither counts as a duplicate nor leads to the
    // other instance's object.
    EXPECT_EQ(second->getComponent<Holder>()->target.get(), &second->transform().find("Part")->gameObject());
    EXPECT_EQ(first->transform().find("Part")->gameObject().getComponent<Holder>()->text, "over");
    // The override switches off only the second instance's part; activeSelf reads the object's own
    // switch, whatever its parents are.
    EXPECT_FALSE(second->transform().find("Part")->gameObject().activeSelf());
    EXPECT_EQ(GameObject::find("Watcher")->getComponent<Holder>()->target.get(), &first->transform().find("Part")->gameObject());
}

TEST(SceneFile, TemplateFromCodeComesToLifeAtItsPlace)
{
    TestWorld w;
    SceneLoader::setExtraTemplateFolder(LONGSHOT_TEST_TEMPLATES);
    GameObject* o = SceneLoader::instantiate("test_pair", {1, 2, 3});
    ASSERT_TRUE(o);
    // The object is active as soon as the call returns, without a frame in between.
    EXPECT_TRUE(o->activeInHierarchy());
    EXPECT_NEAR(o->transform().position().y, 2.0f, 1e-6f);
    // An unknown template gives null and a log line, not an exception, so callers have to check
    // the result.
    EXPECT_EQ(SceneLoader::instantiate("nothing_here"), nullptr);
    EXPECT_TRUE(w.log().contains("nothing_here"));
}

TEST(SceneFile, BrokenSceneLeavesThePlayingSceneInPlace)
{
    TestWorld w;
    ASSERT_TRUE(w.loadSceneJson(R"({"objects": [{"name": "Playing"}]})"));
    // No file has this name. The load must fail before the current scene is taken down, or nothing
    // would be left to play.
    EXPECT_FALSE(w.engine().scenes().loadSceneNow("__no_such_scene__"));
    EXPECT_NE(GameObject::find("Playing"), nullptr);
}

}  // namespace

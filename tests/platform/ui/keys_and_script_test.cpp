// Keys and scripts pressing widgets by object name, and scene binding errors.
#include "ui_test_world.h"

#include "platform/core/game_object.h"
#include "platform/data/scene_loader.h"
#include "platform/input/input.h"
#include "platform/input/script_player.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {
// Presses widgets through keys and scripts and reads the outcome from a journal. Queued input
// takes effect when the world steps: the key or script entry names a widget's object, the widget
// is pressed, and its bound calls reach the UiProbe on Controller, which leaves lines such as
// gc.hitWith(1) in UiJournal. The calls differ from widget to widget, so a line tells which one
// fired. The last two tests load scenes with wrong bindings or names and check that the error
// leads to the exact JSON path.
const char* kHud = R"({"objects": [
  {"id": "gc", "name": "Controller", "components": [{"type": "UiProbe", "label": "gc"}]},
  {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
    {"name": "Fire", "components": [{"type": "RectTransform", "anchoredPosition": [-400, 0]}, {"type": "Image"},
      {"type": "EventTrigger", "triggers": [
        {"event": "PointerDown", "calls": [{"target": {"ref": "gc"}, "component": "UiProbe", "operation": "hitWith", "argument": 1}]},
        {"event": "PointerUp", "calls": [{"target": {"ref": "gc"}, "component": "UiProbe", "operation": "hitWith", "argument": 0}]}]}]},
    {"name": "Reload", "components": [{"type": "RectTransform", "anchoredPosition": [0, 0]}, {"type": "Image"},
      {"type": "Button", "onClick": [{"target": {"ref": "gc"}, "component": "UiProbe", "operation": "hit"}]}]},
    {"name": "Throw", "components": [{"type": "RectTransform", "anchoredPosition": [400, 0]}, {"type": "Image"},
      {"type": "Button", "interactable": false, "onClick": [{"target": {"ref": "gc"}, "component": "UiProbe", "operation": "hitWith", "argument": 3}]}]},
    {"name": "Pause", "active": false, "components": [{"type": "RectTransform", "anchoredPosition": [0, 400]}, {"type": "Image"},
      {"type": "Button", "onClick": [{"target": {"ref": "gc"}, "component": "UiProbe", "operation": "hitWith", "argument": 9}]}]}
  ]}
]})";

// Queued input is taken up by a step, so each call costs a frame and a full click takes two calls,
// down and then up.
void key(UiTestWorld& w, const char* name, bool down)
{
    w.input().queueKey(name, down);
    w.step();
}
}  // namespace

TEST(KeysPressWidgets, HoldAndClickByObjectNameButNotHiddenOrDisabledOnes)
{
    UiTestWorld w;
    ASSERT_TRUE(w.loadSceneJson(kHud));
    w.step();
    key(w, "Space", true);
    // The key was queued as "Space", so this also shows that the case of the name does not matter.
    EXPECT_TRUE(Input::getKeyDown("space"));
    EXPECT_EQ(UiJournal::lines(), (std::vector<std::string>{"gc.hitWith(1)"}));  // held: down only
    // Five more frames with the key down must add no lines: a hold is one press, not one per
    // frame.
    w.step(5);
    key(w, "Space", false);
    EXPECT_EQ(UiJournal::lines(), (std::vector<std::string>{"gc.hitWith(1)", "gc.hitWith(0)"}));

    UiJournal::clear();
    key(w, "R", true);
    EXPECT_TRUE(UiJournal::lines().empty());  // a button acts on release
    key(w, "R", false);
    key(w, "Esc", true);  // "Pause" is hidden
    key(w, "Esc", false);
    key(w, "G", true);  // "Throw" is not interactable
    key(w, "G", false);
    // Three clicks leave one line, Reload's. Pause would have added gc.hitWith(9) and Throw
    // gc.hitWith(3).
    EXPECT_EQ(UiJournal::lines(), (std::vector<std::string>{"gc.hit"}));

    // Shown again, the same key presses it.
    GameObject* pause = nullptr;
    // Walking HUD's children reaches Pause while it is still inactive.
    for (Transform* t : GameObject::find("HUD")->transform().children())
        if (t->gameObject().name == "Pause") pause = &t->gameObject();
    pause->setActive(true);
    key(w, "Escape", true);
    key(w, "Escape", false);
    EXPECT_EQ(UiJournal::count("gc.hitWith(9)"), 1);
}

// The list is gone through anew at each press. At first Pause and Throw are passed over and Reload
// is pressed; once Pause is active the same key stops there, and Reload gets no second hit.
TEST(KeysPressWidgets, AKeyWithSeveralWidgetsPressesTheFirstThatCanBePressed)
{
    UiTestWorld w;
    ASSERT_TRUE(w.loadSceneJson(kHud));
    KeyWidgetMap map;
    map.set("Escape", KeyWidgetMap::Widgets{"Pause", "Throw", "Reload"});
    w.input().setKeyWidgets(map);
    w.step();
    key(w, "Escape", true);  // "Pause" is hidden, "Throw" not interactable
    key(w, "Escape", false);
    EXPECT_EQ(UiJournal::lines(), (std::vector<std::string>{"gc.hit"}));

    for (Transform* t : GameObject::find("HUD")->transform().children())
        if (t->gameObject().name == "Pause") t->gameObject().setActive(true);
    key(w, "Escape", true);
    key(w, "Escape", false);
    EXPECT_EQ(UiJournal::lines(), (std::vector<std::string>{"gc.hit", "gc.hitWith(9)"})) << "the first one once shown";
}

// Changes of one key queued in the same frame are spread out, one to a step: the first down, then
// the up, then the second down. If they were merged, a quick tap could cancel itself out and its
// widget would never be pressed.
TEST(KeysPressWidgets, ATapWithinOneFrameHoldsItsWidgetForThatFrame)
{
    UiTestWorld w;
    ASSERT_TRUE(w.loadSceneJson(kHud));
    w.step();
    w.input().queueKey("Space", true);
    w.input().queueKey("Space", false);
    w.input().queueKey("Space", true);  // and again, still within the frame
    w.step();
    EXPECT_TRUE(Input::getKeyDown("Space"));
    EXPECT_TRUE(Input::getKey("Space"));
    EXPECT_EQ(UiJournal::lines(), (std::vector<std::string>{"gc.hitWith(1)"})) << "down for this frame";
    w.step();
    EXPECT_TRUE(Input::getKeyUp("Space"));
    EXPECT_EQ(UiJournal::lines(), (std::vector<std::string>{"gc.hitWith(1)", "gc.hitWith(0)"}));
    w.step();
    EXPECT_TRUE(Input::getKeyDown("Space")) << "the second tap, a frame later";
    w.input().queueKey("Space", false);
    w.step();
    EXPECT_FALSE(Input::getKey("Space"));
    EXPECT_EQ(UiJournal::count("gc.hitWith(1)"), 2);
    EXPECT_EQ(UiJournal::count("gc.hitWith(0)"), 2);
}

TEST(KeysPressWidgets, TheTableComesFromSettingsAndCanChange)
{
    UiTestWorld w;
    KeyWidgetMap fromFile;
    std::string error;
    ASSERT_TRUE(KeyWidgetMap::load(TestWorld::dataPath("settings/keys.json"), fromFile, error)) << error;
    const KeyWidgetMap defaults = KeyWidgetMap::defaults();
    // The comparison goes one way: the file must hold the default keys with the same widgets but
    // may add others. widgetsFor gives null for an unmapped key, so the pointer is asserted before
    // it is read.
    for (const auto& [k, widgets] : defaults.entries()) {
        ASSERT_NE(fromFile.widgetsFor(k), nullptr) << k;
        EXPECT_EQ(*fromFile.widgetsFor(k), widgets) << k;
    }

    ASSERT_TRUE(w.loadSceneJson(kHud));
    // This map replaces the whole table, so R loses its widget and the single gc.hit comes from F.
    KeyWidgetMap map;
    map.set("F", "Reload");
    w.input().setKeyWidgets(map);
    w.step();
    key(w, "F", true);
    key(w, "F", false);
    key(w, "R", true);  // no longer mapped
    key(w, "R", false);
    EXPECT_EQ(UiJournal::lines(), (std::vector<std::string>{"gc.hit"}));
}

TEST(KeysPressWidgets, ABrokenKeyTableNamesTheFileAndKey)
{
    const auto path = std::filesystem::temp_directory_path() / "longshot-keys-test.json";
    // The stream is a temporary that closes at the end of the statement, so the text is written
    // out before load opens the file.
    std::ofstream(path) << R"({"keys": {"Space": 5}})";
    KeyWidgetMap map;
    std::string error;
    EXPECT_FALSE(KeyWidgetMap::load(path.string(), map, error));
    EXPECT_NE(error.find("longshot-keys-test.json: /keys/Space: expected a widget object name or a list of them"),
              std::string::npos)
        << error;
    ASSERT_NE(map.widgetsFor("Space"), nullptr);  // the defaults stay

    std::ofstream(path) << R"({"keys": {"Escape": ["Pause", ""]}})";
    // An empty name within a list is refused as well, and the path then ends in the entry's index,
    // counted from 0.
    EXPECT_FALSE(KeyWidgetMap::load(path.string(), map, error));
    EXPECT_NE(error.find("longshot-keys-test.json: /keys/Escape/1: expected a widget object name"), std::string::npos)
        << error;
    std::filesystem::remove(path);
}

TEST(ScriptPress, PressesTheNamedWidgetAtItsCentreAndSkipsHiddenOnes)
{
    UiTestWorld w;
    ASSERT_TRUE(w.loadSceneJson(kHud));
    ScriptPlayer script;
    ASSERT_TRUE(script.loadJson(R"([{"t": 0.1, "press": "Reload"}, {"t": 0.2, "press": "Pause"},
                                    {"t": 0.3, "press": "Fire", "hold": 0.5}])"))
        << script.error();
    script.start(w.input());
    // At 0.5 seconds Fire, pressed at 0.3 for 0.5 seconds, is still down. Another 0.4 seconds lead
    // to 0.9, past its release at 0.8.
    w.stepSeconds(0.5f);
    EXPECT_EQ(UiJournal::lines(), (std::vector<std::string>{"gc.hit", "gc.hitWith(1)"}));
    // A press on a hidden widget is logged and passed over, and the Fire press after it still
    // happens.
    EXPECT_TRUE(w.log().contains("no visible widget \"Pause\""));
    EXPECT_FALSE(script.finished());  // Fire is still held
    w.stepSeconds(0.4f);
    EXPECT_EQ(UiJournal::lines().back(), "gc.hitWith(0)");
    EXPECT_TRUE(script.finished());
}

TEST(SceneBindings, WrongBindingsStopTheLoadAndSayWhere)
{
    // call is the JSON of one onClick entry; error is the expected message from the path below the
    // Button onwards.
    struct Case {
        const char* call;
        const char* error;
    } cases[] = {
        {R"({"target": {"ref": "gc"}, "component": "UiProbe", "operation": "nope"})",
         "/onClick/0/operation: UiProbe has no operation \"nope\""},
        {R"({"target": {"ref": "gc"}, "component": "Nothing", "operation": "hit"})",
         "/onClick/0/component: unknown component type \"Nothing\""},
        {R"({"target": {"ref": "gc"}, "component": "UiProbe", "operation": "hit", "argument": 1})",
         "/onClick/0/argument: hit takes no argument"},
        {R"({"target": {"ref": "gc"}, "component": "UiProbe", "operation": "hitWith"})",
         "/onClick/0: hitWith takes a whole number: give \"argument\""},
        {R"({"target": {"ref": "gc"}, "component": "UiProbe", "operation": "hitWith", "argument": "x"})",
         "/onClick/0/argument: expected a whole number"},
        {R"({"target": {"ref": "hud"}, "component": "UiProbe", "operation": "hit"})",
         "/onClick/0/target: object \"HUD\" has no UiProbe"},
        {R"({"target": {"ref": "ghost"}, "component": "UiProbe", "operation": "hit"})",
         "/onClick/0/target: dangling reference to \"ghost\""},
        {R"({"target": {"ref": "gc"}, "component": "UiProbe", "operation": "hit", "when": 1})",
         "/onClick/0/when: unknown key \"when\""},
    };
    for (const Case& c : cases) {
        UiTestWorld w;
        const std::string scene = std::string(R"({"objects": [
          {"id": "gc", "name": "Controller", "components": [{"type": "UiProbe"}]},
          {"id": "hud", "name": "HUD", "components": [{"type": "Canvas"}], "children": [
            {"name": "B", "components": [{"type": "Image"}, {"type": "Button", "onClick": [)") +
                                  c.call + "]}]}]}]}";
        EXPECT_FALSE(w.loadSceneJson(scene, "bind.json")) << c.call;
        // The path leads to the second root object, its first child and that child's second
        // component: HUD, B, Button. The case adds the rest, and the file name is the label handed
        // to loadSceneJson.
        const std::string expected = std::string("bind.json: /objects/1/children/0/components/1") + c.error;
        EXPECT_NE(SceneLoader::lastError().find(expected), std::string::npos) << SceneLoader::lastError() << "\nwanted: " << expected;
    }
}

// Names are checked while the scene loads, not when they are first used: "Hover" is refused
// although its list of calls is empty.
TEST(SceneBindings, SpriteAndTriggerNamesAreChecked)
{
    UiTestWorld w;
    EXPECT_FALSE(w.loadSceneJson(R"({"objects": [{"name": "I", "components": [{"type": "Image", "sprite": "star"}]}]})", "s.json"));
    EXPECT_NE(SceneLoader::lastError().find("s.json: /objects/0/components/0/sprite: unknown sprite \"star\""), std::string::npos)
        << SceneLoader::lastError();
    EXPECT_FALSE(w.loadSceneJson(R"({"objects": [{"name": "T", "components": [
        {"type": "EventTrigger", "triggers": [{"event": "Hover", "calls": []}]}]}]})", "t.json"));
    // lastError now holds the second failure, so the path begins with t.json and no longer with
    // s.json.
    EXPECT_NE(SceneLoader::lastError().find("t.json: /objects/0/components/0/triggers/0/event: unknown value \"Hover\""), std::string::npos)
        << SceneLoader::lastError();
}

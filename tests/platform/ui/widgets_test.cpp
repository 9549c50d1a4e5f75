// Toggle, slider, input field and joystick rules.
#include "ui_test_world.h"

#include "platform/core/game_object.h"
#include "platform/input/virtual_input.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/joystick.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

#include <gtest/gtest.h>

namespace {
// At 1280x720 (2/3 px a unit): the toggle is 150 units square at the centre;
// the slider track spans x 340..940 px at y 600 px; the joystick (radius 150
// units = 100 px) is centred at (200, 200) px.
const char* kWidgets = R"({"objects": [
  {"id": "gc", "name": "Controller", "components": [{"type": "UiProbe", "label": "gc"}]},
  {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
    {"name": "Sound", "components": [{"type": "RectTransform", "sizeDelta": [150, 150]}, {"type": "Image"},
      {"type": "Toggle", "isOn": true, "graphic": {"ref": "check"},
       "onValueChanged": [{"target": {"ref": "gc"}, "component": "UiProbe", "operation": "takeFlag"}]}],
     "children": [{"id": "check", "name": "Check", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "checkmark"}]}]},
    {"name": "Sensitivity", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, 360], "sizeDelta": [900, 60]}, {"type": "Image"},
        {"type": "Slider", "minValue": 0, "maxValue": 10, "value": 5, "fillRect": {"ref": "fill"}, "handleRect": {"ref": "handle"},
         "onValueChanged": [{"target": {"ref": "gc"}, "component": "UiProbe", "operation": "takeValue"}]}],
     "children": [
      {"name": "Fill Area", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
       "children": [{"id": "fill", "name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image"}]}]},
      {"name": "Handle Area", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
       "children": [{"id": "handle", "name": "Handle", "components": [{"type": "RectTransform", "sizeDelta": [40, 80]},
                                                                      {"type": "Image", "sprite": "circle"}]}]}
     ]},
    {"name": "Name", "components": [{"type": "RectTransform", "anchoredPosition": [0, -300], "sizeDelta": [600, 80]}, {"type": "Image"},
      {"type": "InputField", "characterLimit": 5, "textComponent": {"ref": "nameText"}, "placeholder": {"ref": "hint"},
       "onEndEdit": [{"target": {"ref": "gc"}, "component": "UiProbe", "operation": "takeText"}]}],
     "children": [{"id": "nameText", "name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text", "raycastTarget": false}]},
                  {"id": "hint", "name": "Hint", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Your name", "raycastTarget": false}]}]},
    {"name": "Stick", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [300, 300],
                                      "sizeDelta": [300, 300]}, {"type": "Image", "sprite": "ring"},
                                     {"type": "Joystick", "radius": 150, "handle": {"ref": "knob"}}],
     "children": [{"id": "knob", "name": "Knob", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image", "sprite": "circle", "raycastTarget": false}]},
                  {"name": "StickUp", "components": [{"type": "RectTransform", "anchoredPosition": [0, 150], "sizeDelta": [10, 10]}]},
                  {"name": "StickRight", "components": [{"type": "RectTransform", "anchoredPosition": [150, 0], "sizeDelta": [10, 10]}]}]}
  ]}
]})";

// Touch points in pixels from the bottom-left, worked out from the scene at 2/3 px a unit: the
// field lies 300 units below the centre, so y = 360 - 200 = 160. They hold only at 1280x720.
const Vec2 kToggle{640, 360}, kField{640, 160}, kStick{200, 200};
}  // namespace

// The journal starts empty because UiTestWorld clears it, so whole-list comparisons in these tests
// see only their own calls.
TEST(ToggleRule, ClickFlipsAndOnlyARealChangeIsHeard)
{
    UiTestWorld w;
    ASSERT_TRUE(w.loadSceneJson(kWidgets));
    auto* toggle = GameObject::find("Sound")->getComponent<Toggle>();
    auto* check = GameObject::find("Check")->getComponent<Image>();
    // Gives the checkmark a frame to take up the toggle's starting state before its alpha is read.
    w.step();
    EXPECT_EQ(check->crossFadeAlpha, 1.0f);

    w.tap(kToggle);
    EXPECT_FALSE(toggle->isOn);
    EXPECT_EQ(UiJournal::lines(), (std::vector<std::string>{"gc.takeFlag(false)"}));
    // The alpha is read a frame after the tap, once the checkmark has had time to follow the new
    // state.
    w.step();
    EXPECT_EQ(check->crossFadeAlpha, 0.0f);

    int heard = 0;
    // Added after the tap, so this counter covers only the changes made from code below.
    toggle->onValueChanged.addListener([&](bool) { ++heard; });
    toggle->setIsOn(false);  // already off
    EXPECT_EQ(heard, 0);
    toggle->setIsOn(true);
    EXPECT_EQ(heard, 1);
    // The value does change here, from on to off, but neither the listener nor the scene call is
    // told.
    toggle->setIsOnWithoutNotify(false);
    EXPECT_EQ(heard, 1);
    // One line from the tap and one from setIsOn(true); the repeated value and the silent change
    // added none.
    EXPECT_EQ(UiJournal::lines().size(), 2u);  // the scene call heard the one real change from code too
}

TEST(SliderDrag, PressAndDragSetTheValueAlongTheTrack)
{
    UiTestWorld w;
    ASSERT_TRUE(w.loadSceneJson(kWidgets));
    auto* slider = GameObject::find("Sensitivity")->getComponent<Slider>();
    w.step();
    // The track is 600 px wide from x 340: a press at 40 % gives 4, a drag to 75 % gives 7.5.
    w.down({340 + 240, 600});
    // The value comes from the position along the track: 240 of 600 px on a range of 0 to 10 is 4.
    // The press alone sets it, before any move.
    EXPECT_NEAR(slider->value, 4.0f, 1e-4f);
    w.move({340 + 450, 605});  // a slider follows every move, without a drag threshold
    // 450 of 600 px gives 7.5. The finger is also 5 px above the track's centre line, which makes
    // no difference to the value.
    EXPECT_NEAR(slider->value, 7.5f, 1e-4f);
    w.move({2000, 600});  // far past the end: clamped
    EXPECT_EQ(slider->value, 10.0f);
    w.up({2000, 600});
    // Three changes give three calls: the release at the clamped end leaves the value at 10 and so
    // adds none.
    EXPECT_EQ(UiJournal::lines(), (std::vector<std::string>{"gc.takeValue(4)", "gc.takeValue(7.5)", "gc.takeValue(10)"}));

    // The fill reaches the value and the handle sits on it.
    slider->setValue(2.5f);
    // Fill and handle are placed by layout, so a frame must pass before their rectangles show the
    // new value.
    w.step();
    const UiRect fill = GameObject::find("Fill")->getComponent<RectTransform>()->rect();
    const UiRect handle = GameObject::find("Handle")->getComponent<RectTransform>()->rect();
    EXPECT_NEAR(fill.x, 340, 0.01f);
    // 2.5 of 10 is a quarter of the 600 px track, so the fill is 150 px wide and the handle's
    // centre lies at 490.
    EXPECT_NEAR(fill.width, 150, 0.01f);
    EXPECT_NEAR(handle.centre().x, 340 + 150, 0.01f);
}

TEST(SliderDrag, WholeNumbersRoundAndNoChangeIsSilent)
{
    UiTestWorld w;
    ASSERT_TRUE(w.loadSceneJson(kWidgets));
    auto* slider = GameObject::find("Sensitivity")->getComponent<Slider>();
    // Set before the first press, so that press is already rounded. The scene's starting value is
    // 5, which makes the 4 below a real change.
    slider->wholeNumbers = true;
    w.step();
    w.down({340 + 250, 600});  // 4.17 rounds to 4
    EXPECT_EQ(slider->value, 4.0f);
    w.move({340 + 260, 600});  // 4.33: still 4, nothing said
    w.up({340 + 260, 600});
    // Silence is judged on the rounded value: the finger moved 10 px, but 4 stayed 4, so the move
    // and the release report nothing.
    EXPECT_EQ(UiJournal::lines(), (std::vector<std::string>{"gc.takeValue(4)"}));
}

TEST(InputFieldTyping, TypedTextUpToTheLimitBackspaceAndReturn)
{
    UiTestWorld w;
    ASSERT_TRUE(w.loadSceneJson(kWidgets));
    auto* field = GameObject::find("Name")->getComponent<InputField>();
    auto* hint = GameObject::find("Hint")->getComponent<Text>();
    // Text that arrives while no field has the focus is dropped, not kept for the field focused
    // next.
    w.input().queueText("ignored");  // not focused yet
    w.step();
    EXPECT_EQ(field->text, "");
    EXPECT_EQ(hint->crossFadeAlpha, 1.0f);

    w.tap(kField);
    EXPECT_TRUE(field->isFocused());
    // The ë takes two bytes in UTF-8, so this is three characters in four bytes. The limit of 5
    // counts characters; counting bytes would leave room for one more letter instead of two.
    w.input().queueText("Zoë");
    w.step();
    w.input().queueText("Agent");  // only two more characters fit
    w.step();
    // Text that is too long is cut to what fits, not refused as a whole.
    EXPECT_EQ(field->text, "ZoëAg");
    // Press and release each get their own frame, and the pair removes exactly one character.
    w.input().queueKey("Backspace", true);
    w.step();
    w.input().queueKey("Backspace", false);
    w.step();
    EXPECT_EQ(field->text, "ZoëA");
    // The field keeps its own text and copies it into the linked Text widget; the hint is hidden
    // by its alpha while there is text to show.
    EXPECT_EQ(GameObject::find("Text")->getComponent<Text>()->text, "ZoëA");
    EXPECT_EQ(hint->crossFadeAlpha, 0.0f);

    w.input().queueKey("Return", true);
    w.step();
    EXPECT_FALSE(field->isFocused());
    // Typing and deleting made no calls; the scene call hears only the finished text, once, when
    // Return ends the edit.
    EXPECT_EQ(UiJournal::lines(), (std::vector<std::string>{"gc.takeText(ZoëA)"}));
}

TEST(InputFieldTyping, PressElsewhereEndsTheEdit)
{
    UiTestWorld w;
    ASSERT_TRUE(w.loadSceneJson(kWidgets));
    auto* field = GameObject::find("Name")->getComponent<InputField>();
    w.step();
    w.tap(kField);
    ASSERT_TRUE(field->isFocused());
    // A point clear of every widget in the scene: the press need not land on another control to
    // take the focus away.
    w.tap({1200, 700});
    EXPECT_FALSE(field->isFocused());
    // Ending the edit is reported even though nothing was typed, hence the empty brackets, and the
    // tap's press and release together report it once.
    EXPECT_EQ(UiJournal::count("gc.takeText()"), 1);
}

// The axes are the finger's offset from the stick's centre divided by the radius, which is 150
// units or 100 px here.
TEST(JoystickAxes, DragSetsAxesWithinTheRadiusAndReleaseReturnsToZero)
{
    UiTestWorld w;
    ASSERT_TRUE(w.loadSceneJson(kWidgets));
    auto* knob = GameObject::find("Knob")->getComponent<RectTransform>();
    w.step();
    w.down(kStick + Vec2(50, 0));  // half the radius to the right
    EXPECT_NEAR(VirtualInput::getAxis("Horizontal"), 0.5f, 1e-4f);
    EXPECT_NEAR(VirtualInput::getAxis("Vertical"), 0.0f, 1e-4f);
    // 300 px is three times the radius, so the offset is shortened to 100 px with its direction
    // kept, giving (0, -1).
    w.move(kStick + Vec2(0, -300));  // far below: limited to the circle
    EXPECT_NEAR(VirtualInput::getAxis("Horizontal"), 0.0f, 1e-4f);
    EXPECT_NEAR(VirtualInput::getAxis("Vertical"), -1.0f, 1e-4f);
    // The knob is placed in canvas units, so the limited 100 px become 150 units.
    EXPECT_NEAR(knob->anchoredPosition.y, -150.0f, 1e-3f);
    // Exactly on the rim, since 60² + 80² = 100², so nothing is cut and the axes are simply 0.6
    // and 0.8.
    w.move(kStick + Vec2(60, 80));  // length 100 px = the radius
    EXPECT_NEAR(VirtualInput::getAxis("Horizontal"), 0.6f, 1e-4f);
    EXPECT_NEAR(VirtualInput::getAxis("Vertical"), 0.8f, 1e-4f);
    w.up(kStick + Vec2(60, 80));
    // Compared exactly: release sets the axes and the knob back to zero in that same frame, with
    // no remainder left to fade out.
    EXPECT_EQ(VirtualInput::getAxis("Horizontal"), 0.0f);
    EXPECT_EQ(VirtualInput::getAxis("Vertical"), 0.0f);
    EXPECT_EQ(knob->anchoredPosition, Vec2(0, 0));
}

// Keys act through named widgets: StickUp and StickRight lie 150 units from the stick's centre,
// just on its rim, so one key alone gives a full axis.
TEST(JoystickAxes, HeldKeysSteerToTheirRimPointsTogetherAndAFingerWins)
{
    UiTestWorld w;
    ASSERT_TRUE(w.loadSceneJson(kWidgets));
    KeyWidgetMap keys;
    keys.set("W", "StickUp");
    keys.set("D", "StickRight");
    w.input().setKeyWidgets(keys);
    auto* stick = GameObject::find("Stick")->getComponent<Joystick>();
    w.step();
    // Sends one press or release and runs a frame, so the axes can be read straight after. A key
    // stays down until its release is sent.
    auto key = [&](const char* name, bool down) {
        w.input().queueKey(name, down);
        w.step();
    };
    auto expectAxes = [&](float x, float y, const char* what) {
        EXPECT_NEAR(VirtualInput::getAxis("Horizontal"), x, 1e-3f) << what;
        EXPECT_NEAR(VirtualInput::getAxis("Vertical"), y, 1e-3f) << what;
    };
    key("W", true);
    expectAxes(0, 1, "W: the top of the rim");
    // A key holds the stick just as a finger does, so code that asks held() need not tell them
    // apart.
    EXPECT_TRUE(stick->held());
    key("D", true);
    // The two rim points add up to (1, 1), of length 1.414, which is cut back to 1: each axis
    // becomes 1 / 1.414 = 0.7071.
    expectAxes(0.7071f, 0.7071f, "W and D: the diagonal, no longer than the radius");
    key("W", false);
    expectAxes(1, 0, "D alone once W is up");
    // D is still down here. The finger replaces its pull instead of adding to it, so the
    // horizontal axis drops to 0 and 50 of 100 px gives -0.5.
    w.down(kStick + Vec2(0, -50));
    expectAxes(0, -0.5f, "a finger on the stick wins over the key");
    w.up(kStick + Vec2(0, -50));
    // D was never released, so it takes over again in the frame of the lift without a new press.
    expectAxes(1, 0, "the key steers again when the finger lifts");
    key("D", false);
    expectAxes(0, 0, "nothing held");
    EXPECT_FALSE(stick->held());
}

// Which widget a finger reaches, and the press, click and drag events it gets.
#include "ui_test_world.h"

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"

#include <gtest/gtest.h>

namespace {

// Two 200x200 buttons side by side at 1920x1080 scale 2/3 (1280x720):
// "Left" centred at (440, 360) px and "Right" at (840, 360) px; "Over" is an
// invisible catcher above the right half of "Right".
const char* kButtons = R"({"objects": [
  {"id": "gc", "name": "Controller", "components": [{"type": "UiProbe", "label": "gc"}]},
  {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
    {"name": "Group", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                     {"type": "CanvasGroup"}], "children": [
      {"name": "Left", "components": [
        {"type": "RectTransform", "anchoredPosition": [-300, 0], "sizeDelta": [300, 300]},
        {"type": "Image"},
        {"type": "Button", "onClick": [{"target": {"ref": "gc"}, "component": "UiProbe", "operation": "hitWith", "argument": 7}]}],
       "children": [{"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [100, 40]}, {"type": "Text", "text": "Go"}]}]},
      {"name": "Right", "components": [
        {"type": "RectTransform", "anchoredPosition": [300, 0], "sizeDelta": [300, 300]},
        {"type": "Image"},
        {"type": "Button", "onClick": [{"target": {"ref": "gc"}, "component": "UiProbe", "operation": "hit"}]}]}
    ]}
  ]}
]})";

// Pixels from the bottom-left at 1280x720. An offset of 300 units is 200 px, so the buttons are
// centred 200 px either side of x = 640 and reach 100 px from their centres. kEmpty lies outside
// both; the group spans it, but has no graphic there to catch a finger.
const Vec2 kLeft{440, 360}, kRight{840, 360}, kEmpty{100, 650};

}  // namespace

TEST(ButtonClick, CallsTheBoundOperationByNameWithItsArgument)
{
    UiTestWorld w;
    ASSERT_TRUE(w.loadSceneJson(kButtons));
    w.step();
    // A tap is two frames, one for the press and one for the release. The journal starts empty
    // because the world's constructor clears it.
    w.tap(kLeft);
    w.tap(kRight);
    EXPECT_EQ(UiJournal::lines(), (std::vector<std::string>{"gc.hitWith(7)", "gc.hit"}));
}

// The label has a Text but no handler of its own, so a press that lands on it must pass up to the
// parent that has the Button.
TEST(ButtonClick, PressOnTheLabelReachesTheButtonBehindIt)
{
    UiTestWorld w;
    ASSERT_TRUE(w.loadSceneJson(kButtons));
    w.step();
    w.tap(kLeft);  // the label's centre is the button's centre
    EXPECT_EQ(UiJournal::count("gc.hitWith(7)"), 1);
}

TEST(ButtonClick, NeedsTheReleaseOverTheSameButton)
{
    UiTestWorld w;
    ASSERT_TRUE(w.loadSceneJson(kButtons));
    w.step();
    struct Case {
        const char* what;
        Vec2 down, up;
        int clicks;
    } cases[] = {
        {"release on it", kLeft, kLeft, 1},
        {"slide off to empty space", kLeft, kEmpty, 0},
        {"slide onto the other button", kLeft, kRight, 0},
        {"press on empty space, release on it", kEmpty, kLeft, 0},
    };
    for (const Case& c : cases) {
        // The cases share one world, so the journal is emptied before each one to count that case
        // alone.
        UiJournal::clear();
        w.down(c.down);
        w.move(c.up);
        w.up(c.up);
        // In this scene the journal hears nothing but the bound clicks, so its length is the
        // number of clicks on either button. That is how a click on the wrong button would be
        // noticed too.
        EXPECT_EQ(static_cast<int>(UiJournal::lines().size()), c.clicks) << c.what;
    }
}

TEST(ButtonClick, DoesNothingInsideANonInteractableGroupOrWhenNotInteractable)
{
    UiTestWorld w;
    ASSERT_TRUE(w.loadSceneJson(kButtons));
    w.step();
    auto* group = GameObject::find("Group")->getComponent<CanvasGroup>();
    // The flag sits on the parent group and has to reach the Button below it, whose own
    // interactable is still true.
    group->interactable = false;
    w.tap(kLeft);
    EXPECT_TRUE(UiJournal::lines().empty());
    // The group still catches the finger: it is over a widget, not the game view.
    w.down(kLeft);
    // Ask while the finger is down; after the release there is no finger to be over anything.
    EXPECT_TRUE(UI::isPointerOverWidget(0));
    w.up(kLeft);

    // The group is switched back on first, so that in the next tap the button's own flag alone
    // stops the click.
    group->interactable = true;
    GameObject::find("Left")->getComponent<Button>()->interactable = false;
    w.tap(kLeft);
    EXPECT_TRUE(UiJournal::lines().empty());

    GameObject::find("Left")->getComponent<Button>()->interactable = true;
    w.tap(kLeft);
    // Exactly one line: the taps made while disabled were dropped, not kept back for later.
    EXPECT_EQ(UiJournal::count("gc.hitWith(7)"), 1);
}

TEST(ButtonClick, GroupThatDoesNotBlockRaycastsLetsTheFingerThrough)
{
    UiTestWorld w;
    ASSERT_TRUE(w.loadSceneJson(kButtons));
    w.step();
    // Unlike interactable, this flag takes the group's children out of the search for a target, so
    // the finger counts as over the game view and no button hears it.
    GameObject::find("Group")->getComponent<CanvasGroup>()->blocksRaycasts = false;
    w.down(kLeft);
    EXPECT_FALSE(UI::isPointerOverWidget(0));
    w.up(kLeft);
    EXPECT_TRUE(UiJournal::lines().empty());
}

TEST(ButtonClick, DisabledStateTintsTheButtonImage)
{
    UiTestWorld w;
    ASSERT_TRUE(w.loadSceneJson(kButtons));
    auto* button = GameObject::find("Left")->getComponent<Button>();
    // The scene names no targetGraphic, yet the next line reads through it, so the button must
    // have one by the end of this frame.
    w.step();
    EXPECT_EQ(button->targetGraphic->tint, button->normalColor);
    w.down(kLeft);
    // The press helper runs a frame, so the pressed tint is already in place. The release below
    // comes before disabling, which keeps the two states apart.
    EXPECT_EQ(button->targetGraphic->tint, button->pressedColor);
    w.up(kLeft);
    button->interactable = false;
    // The flag is written directly, and the tint follows when the next frame runs.
    w.step();
    EXPECT_EQ(button->targetGraphic->tint, button->disabledColor);
}

namespace {
// A full-screen drag area under a small button, and a topmost canvas that
// sorts above the first one although it comes first in the file.
const char* kLayers = R"({"objects": [
  {"name": "Top", "components": [{"type": "Canvas", "sortingOrder": 5}], "children": [
    {"name": "Badge", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                      "sizeDelta": [300, 300]}, {"type": "Image"}, {"type": "PointerProbe", "label": "badge"}]}
  ]},
  {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
    {"name": "Area", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                    {"type": "Image", "color": [1, 1, 1, 0]}, {"type": "PointerProbe", "label": "area"}]},
    {"name": "Small", "components": [{"type": "RectTransform", "sizeDelta": [150, 150]}, {"type": "Image"},
                                     {"type": "PointerProbe", "label": "small"}]},
    {"name": "Corner", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                       "sizeDelta": [300, 300]}, {"type": "Image"}, {"type": "PointerProbe", "label": "corner"}]}
  ]}
]})";
}  // namespace

TEST(PointerTarget, TopmostBySiblingOrderThenCanvasSortOrder)
{
    UiTestWorld w;
    ASSERT_TRUE(w.loadSceneJson(kLayers));
    w.step();
    // Small covers 100 px around the centre (590 to 690 across). Badge and Corner both fill the
    // same 200 px square at the top left, so sorting order alone decides between them.
    w.tap({640, 360});  // "Small" is a later sibling than "Area"
    w.tap({100, 620});  // "Badge" (sort 5) is above "Corner" (sort 0)
    w.tap({1200, 100}); // only the area
    // This also fixes the order of events within a tap: down, up, then click. Area takes its tap
    // although its image has zero alpha, so being invisible does not stop a widget from catching
    // the finger.
    EXPECT_EQ(UiJournal::lines(), (std::vector<std::string>{"small.down", "small.up", "small.click", "badge.down", "badge.up",
                                                            "badge.click", "area.down", "area.up", "area.click"}));
}

TEST(PointerTarget, IsPointerOverWidgetFollowsEachFinger)
{
    UiTestWorld w;
    ASSERT_TRUE(w.loadSceneJson(kButtons));
    w.step();
    // Touches are queued as fractions of the screen with y counted from the top, so kLeft becomes
    // (0.34375, 0.5). The UiTestWorld helpers run a frame after each touch; queueing directly puts
    // both fingers into the same frame.
    w.input().queueTouch(0, TouchPhase::Began, kLeft.x / 1280, 1 - kLeft.y / 720);
    w.input().queueTouch(1, TouchPhase::Began, kEmpty.x / 1280, 1 - kEmpty.y / 720);
    w.step();
    EXPECT_TRUE(UI::isPointerOverWidget(0));
    EXPECT_FALSE(UI::isPointerOverWidget(1));
    EXPECT_FALSE(UI::isPointerOverWidget(2));  // no such finger

    // Finger 0 slides off, finger 1 slides onto the right button.
    w.input().queueTouch(0, TouchPhase::Moved, kEmpty.x / 1280, 1 - kEmpty.y / 720);
    // The fingers swap places in a single frame, so the answers must be kept per finger and worked
    // out again as each one moves.
    w.input().queueTouch(1, TouchPhase::Moved, kRight.x / 1280, 1 - kRight.y / 720);
    w.step();
    EXPECT_FALSE(UI::isPointerOverWidget(0));
    EXPECT_TRUE(UI::isPointerOverWidget(1));

    // A label that does not catch pointers is not a widget to the finger.
    w.input().queueTouch(0, TouchPhase::Ended, -1, -1);
    w.input().queueTouch(1, TouchPhase::Ended, -1, -1);
    w.step();
    // Both flags must be off. The label lies on top of the button's image, and either one left on
    // would still catch a finger at kLeft.
    GameObject::find("Left")->getComponent<Image>()->raycastTarget = false;
    GameObject::find("Label")->getComponent<Text>()->raycastTarget = false;
    w.down(kLeft);
    EXPECT_FALSE(UI::isPointerOverWidget(0));
    w.up(kLeft);
    w.step();
    EXPECT_FALSE(UI::isPointerOverWidget(0));  // lifted last frame: gone
}

TEST(PointerDrag, DeliversBeginThenPerFrameDeltasThenEnd)
{
    UiTestWorld w;
    ASSERT_TRUE(w.loadSceneJson(kLayers));
    w.step();
    auto* area = GameObject::find("Area")->getComponent<PointerProbe>();
    w.down({1000, 200});
    w.move({1004, 200});  // under the 10 px threshold: no drag yet
    // 30 px across and 10 up from the press is past the threshold, so beginDrag and the first drag
    // both come from this one move.
    w.move({1030, 210});
    w.move({1030, 210});  // no movement: no event
    w.move({1010, 190});
    w.up({1010, 190});
    // The click still comes because the same widget took both the press and the drag, and the
    // finger was released over it. It falls between up and endDrag.
    EXPECT_EQ(UiJournal::lines(),
              (std::vector<std::string>{"area.down", "area.beginDrag", "area.drag", "area.drag", "area.up", "area.click", "area.endDrag"}));
    ASSERT_EQ(area->dragDeltas.size(), 2u);
    // The first delta is measured from the previous frame's position, 1030 - 1004 = 26, not from
    // the press at 1000. The 4 px moved under the threshold are in no delta.
    EXPECT_NEAR(area->dragDeltas[0].x, 26, 1e-3f);
    EXPECT_NEAR(area->dragDeltas[0].y, 10, 1e-3f);
    EXPECT_NEAR(area->dragDeltas[1].x, -20, 1e-3f);
    EXPECT_NEAR(area->dragDeltas[1].y, -20, 1e-3f);
}

TEST(PointerDrag, DragFromAButtonOverADragAreaTakesTheFingerAndCancelsTheClick)
{
    // Buttons inside a drag area: the drag target is the area, the press the button.
    const char* scene = R"({"objects": [
      {"id": "gc", "name": "Controller", "components": [{"type": "UiProbe", "label": "gc"}]},
      {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
        {"name": "Area", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                        {"type": "Image"}, {"type": "PointerProbe", "label": "area"}], "children": [
          {"name": "Go", "components": [{"type": "RectTransform", "sizeDelta": [300, 300]}, {"type": "Image"},
            {"type": "Button", "onClick": [{"target": {"ref": "gc"}, "component": "UiProbe", "operation": "hit"}]}]}]}
      ]}
    ]})";
    UiTestWorld w;
    ASSERT_TRUE(w.loadSceneJson(scene));
    w.step();
    auto* go = GameObject::find("Go")->getComponent<Button>();
    w.down({640, 360});
    EXPECT_TRUE(go->isPressed());
    // 20 px is past the threshold, and the nearest widget up the tree that handles drags is Area,
    // so the finger passes from the button to it.
    w.move({660, 360});
    EXPECT_FALSE(go->isPressed());  // it heard its up when the drag began
    // The finger is back over the button when it lifts, which would otherwise be a click; the drag
    // has already ended that press.
    w.up({640, 360});
    // Area has no down, up or click line, because the button was the target of the press. It hears
    // just the drag.
    EXPECT_EQ(UiJournal::lines(), (std::vector<std::string>{"area.beginDrag", "area.drag", "area.endDrag"}));
}

TEST(PointerCancel, ACancelledTouchReleasesWithoutAClick)
{
    UiTestWorld w;
    ASSERT_TRUE(w.loadSceneJson(kLayers));
    w.step();
    w.down({640, 360});
    w.move({700, 360});
    // The touch is sent through the general helper because the world has no shorthand for
    // cancelling.
    w.touch(0, TouchPhase::Canceled, {700, 360});
    // Up and endDrag still arrive, so the widget is not left pressed or in the middle of a drag.
    // Small got the drag line although the finger was then at x = 700, past its edge at 690: a
    // drag stays with the widget it began on.
    EXPECT_EQ(UiJournal::lines(), (std::vector<std::string>{"small.down", "small.beginDrag", "small.drag", "small.up", "small.endDrag"}));
}

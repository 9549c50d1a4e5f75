// A reader's still turn (the built-in player's) shares one layout pass among
// its questions and with the frame's own pass; whatever runs after it must
// still be laid out, and the draw list it asks for must be whole.
#include "ui_test_world.h"

#include "platform/core/game_object.h"
#include "platform/input/input_source.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const char* kHud = R"({"objects": [
  {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
    {"name": "Fire", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                                     "anchoredPosition": [200, 200], "sizeDelta": [100, 100]},
                                    {"type": "Image", "sprite": "circle"}]},
    {"name": "Timer", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
                                      "anchoredPosition": [200, -50], "sizeDelta": [300, 60]},
                                     {"type": "Text", "text": "1:00", "fontSize": 30}]}
  ]}
]})";

class Source : public InputSource {
public:
    std::function<void()> call;
    void feed(InputService&) override
    {
        if (call) call();
    }
};

RectTransform& rectOf(const char* name) { return *GameObject::find(name)->getComponent<RectTransform>(); }

}  // namespace

// The frame's own pass is left out only when nothing ran after the still turn:
// a widget moved by a later source, or a press by name inside the turn, is
// laid out where it now stands before the frame's game code sees it.
TEST(StillTurn, WhatRunsAfterItIsLaidOutBeforeTheFrameGoesOn)
{
    enum Mover { kLaterSource, kPressInTurn };
    for (Mover mover : {kLaterSource, kPressInTurn}) {
        UiTestWorld w;
        w.ui().putOffDrawing(true);  // as headless: no pass after game code
        ASSERT_TRUE(w.loadSceneJson(kHud));
        w.step();
        Source reader, later;
        reader.call = [&] {
            const UiService::StillTurn still;
            Vec2 centre;
            EXPECT_TRUE(w.ui().widgetCentre("Fire", centre));
            if (mover == kPressInTurn) {
                rectOf("Fire").anchoredPosition = {600, 400};  // what a pressed button's handler might do
                w.ui().pressWidget("Fire", true);
                w.ui().pressWidget("Fire", false);
            }
        };
        later.call = [&] { rectOf("Fire").anchoredPosition = {600, 400}; };
        w.input().addSource(&reader);
        if (mover == kLaterSource) w.input().addSource(&later);
        w.step();
        w.input().removeSource(&later);
        w.input().removeSource(&reader);
        // The frame's pass placed it; nothing laid out since. Canvas units to pixels by its 100-unit width.
        const UiRect& r = rectOf("Fire").rect();
        const float k = r.width / 100.0f;
        EXPECT_NEAR(r.centre().x, 600.0f * k, 0.01f) << "mover " << mover;
        EXPECT_NEAR(r.centre().y, 400.0f * k, 0.01f) << "mover " << mover;
    }
}

// A position question in the turn lays out the rectangles only; the draw
// list asked for afterwards in the same turn still shows what game code
// changed in the frame before.
TEST(StillTurn, TheDrawListAskedAfterAPositionShowsTheLastFrame)
{
    UiTestWorld w;
    w.ui().putOffDrawing(true);
    ASSERT_TRUE(w.loadSceneJson(kHud));
    w.step();
    (void)w.ui().drawList();
    GameObject::find("Timer")->getComponent<Text>()->text = "0:59";
    w.step();  // put off: the change is not drawn yet
    std::string drawn;
    Source reader;
    reader.call = [&] {
        const UiService::StillTurn still;
        Vec2 centre;
        EXPECT_TRUE(w.ui().widgetCentre("Fire", centre));
        for (const UiTextRun& run : w.ui().drawList().texts) drawn += run.text;
    };
    w.input().addSource(&reader);
    w.step();
    w.input().removeSource(&reader);
    EXPECT_EQ(drawn, "0:59");
}

// Canvas scaling and anchored layout on phone and desktop screen shapes.
#include "ui_test_world.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

namespace {

// Shared scene for the layout and position tests. Canvas and anchor settings left out here take
// the components' defaults, and the expected numbers below rest on them: Badge, for one, names no
// anchors and is expected at the centre of Panel.
const char* kHud = R"({"objects": [
  {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
    {"name": "Fire", "components": [{"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0],
                                     "anchoredPosition": [-200, 200], "sizeDelta": [160, 160]},
                                    {"type": "Image", "sprite": "circle"}]},
    {"name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                      "sizeDelta": [-100, -50]}], "children": [
      {"name": "Title", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                        "anchoredPosition": [10, -10], "sizeDelta": [200, 40]}]},
      {"name": "Badge", "scale": [0.5, 0.5, 1], "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}], "children": [
        {"name": "Pip", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
                                        "sizeDelta": [20, 20]}]}]}
    ]}
  ]}
]})";

// Compares in pixels with a tolerance of 0.01, because the expected values are themselves products
// of rounded float scales.
void expectRect(const UiRect& r, float x, float y, float w, float h, const char* what)
{
    // Puts the widget's name into each failure below, which would otherwise show only numbers from
    // this shared helper.
    SCOPED_TRACE(what);
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.width, w, 0.01f);
    EXPECT_NEAR(r.height, h, 0.01f);
}

// Reads whatever the last layout left, so lay out first with layoutNow() or step(). The lookups
// are dereferenced unchecked: the name must exist and carry a RectTransform.
const UiRect& rectOf(const char* name) { return GameObject::find(name)->getComponent<RectTransform>()->rect(); }

}  // namespace

// The scale blends the width and height ratios as powers: 2400x1080 has ratios 1.25 and 1, so
// match 0.5 gives sqrt(1.25 * 1) = 1.118, where a plain average would give 1.125. In portrait,
// 0.5625 and 1.7778 cancel out to 1.
TEST(CanvasScale, MatchesWidthAndHeightHalfwayOnALogScale)
{
    Canvas c;  // reference 1920x1080, match 0.5
    struct Case {
        int w, h;
        float match, scale;
    } cases[] = {
        {1920, 1080, 0.5f, 1.0f},  {1280, 720, 0.5f, 2.0f / 3.0f}, {2400, 1080, 0.5f, 1.1180340f},
        {1080, 1920, 0.5f, 1.0f},  {2400, 1080, 0.0f, 1.25f},      {2400, 1080, 1.0f, 1.0f},
    };
    for (const Case& k : cases) {
        // One canvas serves all the cases, so the match must be set before each call.
        c.matchWidthOrHeight = k.match;
        EXPECT_NEAR(c.scaleFactorFor(k.w, k.h), k.scale, 1e-5f) << k.w << "x" << k.h << " match " << k.match;
    }
}

class Layout : public ::testing::TestWithParam<std::pair<int, int>> {};

// Each expectation is the canvas-unit layout multiplied by the scale k, while anchors move with
// the real screen size W x H.
TEST_P(Layout, AnchoredRectsFollowTheScreen)
{
    const auto [sw, sh] = GetParam();
    UiTestWorld w;
    // The size is set before the scene loads; the world's destructor puts 1280x720 back for the
    // next test.
    Screen::setSize(sw, sh);
    ASSERT_TRUE(w.loadSceneJson(kHud));
    w.ui().layoutNow();
    // The expected scale is written out, not asked of the canvas, so a wrong scale can't confirm
    // itself. Any width other than 1280 gets the 2400x1080 value, so a new screen size needs its
    // own scale here.
    const float k = sw == 1280 ? 2.0f / 3.0f : 1.1180340f;
    const float W = static_cast<float>(sw), H = static_cast<float>(sh);

    // Bottom-right corner anchor, offset up and left.
    expectRect(rectOf("Fire"), W - 200 * k - 80 * k, 200 * k - 80 * k, 160 * k, 160 * k, "Fire");
    // Stretched: the screen less 50 units each side and 25 top and bottom.
    expectRect(rectOf("Panel"), 50 * k, 25 * k, W - 100 * k, H - 50 * k, "Panel");
    // Top-left of the panel, hanging from its pivot.
    expectRect(rectOf("Title"), 50 * k + 10 * k, H - 25 * k - 10 * k - 40 * k, 200 * k, 40 * k, "Title");
    // Scale 0.5 halves the badge about its centre, and its child's offsets and size with it.
    expectRect(rectOf("Badge"), W / 2 - 25 * k, H / 2 - 25 * k, 50 * k, 50 * k, "Badge");
    // Pip sits on Badge's top-right corner: half of 100 units at scale 0.5 is 25, and its own half
    // size of 10 becomes 5. At 1280x720 that puts its left edge at 640 + 16.67 - 3.33 = 653.33.
    expectRect(rectOf("Pip"), W / 2 + 25 * k - 5 * k, H / 2 + 25 * k - 5 * k, 10 * k, 10 * k, "Pip");
}

// At 1280x720 both screen ratios are 2/3, so the match setting has no effect; 2400x1080 is the
// shape where the two ratios differ.
INSTANTIATE_TEST_SUITE_P(PhoneAndDesktop, Layout, ::testing::Values(std::pair{1280, 720}, std::pair{2400, 1080}));

// No screen size is set here: the numbers need 1280x720, the size the UiTestWorld destructor
// restores.
TEST(LayoutPosition, LocalPositionAndAnchoredPositionAreTwoViewsOfOnePlace)
{
    UiTestWorld w;
    ASSERT_TRUE(w.loadSceneJson(kHud));
    w.step();
    GameObject* fire = GameObject::find("Fire");
    RectTransform* rt = fire->getComponent<RectTransform>();
    // Local position is the pivot's offset from the canvas centre in canvas units:
    // the corner (1280, 0) is (960, -540) units from the centre at 2/3 px a unit.
    EXPECT_NEAR(fire->transform().localPosition().x, 960 - 200, 1e-3f);
    EXPECT_NEAR(fire->transform().localPosition().y, -540 + 200, 1e-3f);

    // A tween of the local position moves the widget, and anchoredPosition follows.
    fire->transform().setLocalPosition({0, 0, 0});
    // The frame's layout has to run before the two views agree again; until then only the local
    // position has been written.
    w.step();
    EXPECT_NEAR(rt->rect().centre().x, 640, 0.01f);
    EXPECT_NEAR(rt->rect().centre().y, 360, 0.01f);
    // The anchor is at (960, -540) from the canvas centre, so a widget at the centre is (0 - 960,
    // 0 + 540) away from it.
    EXPECT_NEAR(rt->anchoredPosition.x, -960, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition.y, 540, 1e-3f);

    // And code writing anchoredPosition moves it back.
    rt->anchoredPosition = {-200, 200};
    w.step();
    EXPECT_NEAR(fire->transform().localPosition().x, 760, 1e-3f);
    // The offset is in canvas units: 200 of them are 133.33 px, which puts the centre at 1146.67.
    EXPECT_NEAR(rt->rect().centre().x, 1280 - 200.0f * 2 / 3, 0.01f);
}

TEST(LayoutSize, NativeSizeGivesTheSpriteSizeInCanvasUnits)
{
    UiTestWorld w;
    ASSERT_TRUE(w.loadSceneJson(kHud));
    w.ui().layoutNow();
    GameObject::find("Fire")->getComponent<Image>()->setNativeSize();
    // The new size reaches the rectangle only through another layout pass. The expected 64 units
    // come to 42.67 px, down from the scene's 160 units, or 106.67 px.
    w.ui().layoutNow();
    EXPECT_NEAR(rectOf("Fire").width, 64.0f * 2 / 3, 0.01f);
}

namespace {
const char* kTextBox = R"({"objects": [
  {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
    {"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [300, 200]},
      {"type": "Text", "fontSize": 40, "alignment": "MiddleCenter",
       "text": "The quick brown fox jumps over the lazy dog again and again"}]}
  ]}
]})";
}

// Checks the draw list, not the component: a run holds the index of its first line and a count,
// and its lines lie in the list's shared array.
TEST(TextLayout, WrapsAtTheBoxWidthAndCentresEachLine)
{
    UiTestWorld w;
    Screen::setSize(1920, 1080);  // one pixel a unit
    ASSERT_TRUE(w.loadSceneJson(kTextBox));
    w.step();
    const UiDrawList& d = w.ui().drawList();
    ASSERT_EQ(d.texts.size(), 1u);
    const UiTextRun& run = d.texts[0];
    EXPECT_EQ(run.pixelSize, 40);
    // More than two lines are required so that the wrapping and the line spacing below are really
    // put to the test.
    ASSERT_GT(run.lineCount, 2);
    std::string joined;
    for (int i = 0; i < run.lineCount; ++i) {
        const UiTextLine& line = d.lines[static_cast<std::size_t>(run.firstLine + i)];
        EXPECT_LE(line.width, 300.0f) << line.text;
        EXPECT_NEAR(line.x, run.rect.x + (300 - line.width) / 2, 0.01f) << line.text;
        if (i > 0) {
            // Y grows upwards, so the earlier line has the larger top, and the difference is
            // exactly one line height.
            EXPECT_NEAR(d.lines[static_cast<std::size_t>(run.firstLine + i - 1)].top - line.top, line.height, 0.01f);
        }
        // The space at a wrap belongs to neither line, so it is put back here; the joined text
        // then shows that no word was lost or repeated.
        joined += std::string(line.text) + (i + 1 < run.lineCount ? " " : "");
    }
    EXPECT_EQ(joined, "The quick brown fox jumps over the lazy dog again and again");
    // The block of lines is centred vertically.
    const float blockTop = d.lines[static_cast<std::size_t>(run.firstLine)].top;
    const float blockHeight = d.lines[0].height * static_cast<float>(run.lineCount);
    // Half of the spare height lies above the block. Three lines of 50, for example, would fill
    // 150 of the 200 and start 25 below the top.
    EXPECT_NEAR(blockTop, run.rect.yMax() - (200 - blockHeight) / 2, 0.01f);
}

TEST(TextLayout, BestFitPicksTheLargestSizeThatFits)
{
    UiTestWorld w;
    Screen::setSize(1920, 1080);
    ASSERT_TRUE(w.loadSceneJson(kTextBox));
    Text* text = GameObject::find("Label")->getComponent<Text>();
    text->bestFit = true;
    text->minSize = 10;
    text->maxSize = 80;
    w.step();
    const int chosen = text->pixelSize();
    // The choice must lie strictly between the limits. At either limit it could be a clamped
    // value, which would say nothing about fitting.
    ASSERT_GT(chosen, 10);
    ASSERT_LT(chosen, 80);
    // Wraps the text afresh at the box's width of 300 and multiplies the line count by the line
    // height, so the chosen size is judged apart from the component's own search.
    auto height = [&](int px) {
        std::vector<TextLineSpan> lines;
        TextMeasure::wrap(text->text, px, 300, lines);
        return static_cast<float>(lines.size()) * TextMeasure::lineHeight(px);
    };
    EXPECT_LE(height(chosen), 200.5f);
    // One pixel larger must overflow the 200 high box; together with the line above, this makes
    // the choice the largest of the two neighbouring sizes that fits.
    EXPECT_GT(height(chosen + 1), 200.0f);

    // A bigger box gives bigger text.
    GameObject::find("Label")->getComponent<RectTransform>()->sizeDelta = {600, 400};
    w.step();
    EXPECT_GT(text->pixelSize(), chosen);
}

// Fire hangs from a screen corner, Badge is scaled itself, and Pip is scaled through its parent.
// Badge is moved before Pip, so Pip is placed under a parent that has already left its scene
// position.
TEST(LayoutPosition, PlacingThePivotOnAScreenPointHoldsForScaledWidgets)
{
    UiTestWorld w;
    ASSERT_TRUE(w.loadSceneJson(kHud));
    w.step();
    for (const char* name : {"Fire", "Badge", "Pip"}) {
        RectTransform* rt = GameObject::find(name)->getComponent<RectTransform>();
        rt->setPivotScreenPosition({100, 50});
        w.ui().layoutNow();
        const UiRect& r = rt->rect();
        // The rectangle is already in scaled pixels, so the pivot is a fraction of its size on
        // screen. Fire is 106.67 px wide, so with a centred pivot its left edge lands at 46.67.
        EXPECT_NEAR(r.x + rt->pivot.x * r.width, 100, 0.01f) << name;
        EXPECT_NEAR(r.y + rt->pivot.y * r.height, 50, 0.01f) << name;
    }
}

namespace {
// A's scene y of -250 would put it far down the stack, so finding it at the top shows that the
// stack sets the y. C differs from the others in anchor and pivot to show that x is left alone.
const char* kStack = R"({"objects": [
  {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
    {"name": "Rows", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                     "anchoredPosition": [20, -100], "sizeDelta": [400, 300]},
                                    {"type": "StackLayout", "spacing": 6, "paddingTop": 4}], "children": [
      {"name": "A", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                    "anchoredPosition": [0, -250], "sizeDelta": [400, 50]}]},
      {"name": "B", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                    "anchoredPosition": [0, 0], "sizeDelta": [400, 30]}]},
      {"name": "C", "components": [{"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 0.5],
                                    "anchoredPosition": [10, 0], "sizeDelta": [200, 40]}]}
    ]}
  ]}
]})";
}  // namespace

// Rows are placed from the top down: 980 less the padding of 4 is 976, A takes 50 and the gap 6,
// so B starts at 920; B takes 30 and the gap 6, so C starts at 884.
TEST(StackLayout, ActiveRowsStackFromTheTopAndAHiddenRowLeavesNoGap)
{
    UiTestWorld w;
    Screen::setSize(1920, 1080);  // one pixel a unit: the stack's top is at 980
    ASSERT_TRUE(w.loadSceneJson(kStack));
    w.step();
    expectRect(rectOf("A"), 20, 976 - 50, 400, 50, "A under the padding, whatever its scene position");
    expectRect(rectOf("B"), 20, 920 - 30, 400, 30, "B 6 below A");
    expectRect(rectOf("C"), 20 + 100 + 10, 884 - 40, 200, 40, "C keeps its own x and centre pivot");

    // Hidden in the middle of a frame, the row's room goes at the next layout.
    GameObject::find("B")->setActive(false);
    w.ui().layoutNow();
    expectRect(rectOf("C"), 130, 920 - 40, 200, 40, "C moves up into B's place");
    GameObject* b = nullptr;
    // The hidden row is reached through its parent's children, which still include it while it is
    // inactive.
    for (Transform* t : GameObject::find("Rows")->transform().children())
        if (t->gameObject().name == "B") b = &t->gameObject();
    b->setActive(true);
    w.ui().layoutNow();
    expectRect(rectOf("C"), 130, 884 - 40, 200, 40, "and back down when B shows again");
}

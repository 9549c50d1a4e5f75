// What the renderer is asked to draw: order, colours through groups, fills and their triangles.
#include "ui_test_world.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_set.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_geometry.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {
// Checks the way from a loaded scene to painted triangles and pixels. The scene tests load JSON
// into a UiTestWorld, step a frame and read the draw list, whose items index into separate quad
// and text arrays; after a change to a component they step again before reading. The geometry
// tests need no world: they fill in a UiQuad, let appendQuadTriangles append to a vector, and
// judge the result with area and covers. The sprite tests compare rasterized alpha bytes with what
// the geometry leaves out.
const char* kScene = R"({"objects": [
  {"name": "Over", "components": [{"type": "Canvas", "sortingOrder": 1}], "children": [
    {"name": "Flash", "components": [{"type": "RectTransform"}, {"type": "Image", "color": [1, 0, 0, 1]}]}]},
  {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup", "alpha": 0.5}], "children": [
      {"name": "Back", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "rounded", "imageType": "Sliced",
                                                                    "color": [1, 1, 1, 0.8]}]},
      {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Image", "imageType": "Filled", "fillMethod": "Vertical",
                                                                   "fillOrigin": 1, "fillAmount": 0.25}]},
      {"name": "Gone", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]},
      {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "7/30"}]}]}
  ]}
]})";

// Sums half the absolute cross product of each vertex triple, so winding does not matter and
// overlapping triangles count twice. It says how much is drawn but not where, which is left to
// covers.
float area(const std::vector<UiVertex>& v)
{
    float a = 0;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vec2 p = v[i].position, q = v[i + 1].position, r = v[i + 2].position;
        a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}
}  // namespace

// Over stands first in the scene but sorts at 1, so its Flash comes after the HUD's widgets: Back,
// Bar, Label, Flash. Quads and texts are stored apart, so an item's index has to be read together
// with its kind.
TEST(DrawList, TreeOrderWithinACanvasAndHigherSortOrderOnTop)
{
    UiTestWorld w;
    ASSERT_TRUE(w.loadSceneJson(kScene));
    w.step();
    const UiDrawList& d = w.ui().drawList();
    ASSERT_EQ(d.items.size(), 4u);  // the inactive image draws nothing
    EXPECT_EQ(d.items[0].kind, UiDrawItem::Quad);
    EXPECT_EQ(d.quads[static_cast<std::size_t>(d.items[0].index)].sprite, SpriteSet::find("rounded"));
    EXPECT_EQ(d.items[2].kind, UiDrawItem::Text);
    EXPECT_EQ(d.texts[static_cast<std::size_t>(d.items[2].index)].text, "7/30");
    EXPECT_EQ(d.quads[static_cast<std::size_t>(d.items[3].index)].color, Color(1, 0, 0, 1));  // the sort-1 canvas last
    EXPECT_EQ(d.screenWidth, 1280);
}

// The group's 0.5 multiplies into each widget's own alpha: Back goes from 0.8 to 0.4, and Bar,
// which sets no colour, ends at 0.5.
TEST(DrawList, GroupAlphaMultipliesAndFillsAndSlicesPassThrough)
{
    UiTestWorld w;
    ASSERT_TRUE(w.loadSceneJson(kScene));
    w.step();
    const UiDrawList& d = w.ui().drawList();
    const UiQuad& back = d.quads[0];
    EXPECT_NEAR(back.color.a, 0.4f, 1e-6f);
    EXPECT_NEAR(back.border, 16.0f * 2 / 3, 1e-4f);  // the sprite's border in canvas units
    const UiQuad& bar = d.quads[1];
    EXPECT_EQ(bar.fill, FillMethod::Vertical);
    EXPECT_EQ(bar.fillOrigin, 1);
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.25f);
    EXPECT_NEAR(bar.color.a, 0.5f, 1e-6f);

    // A fully faded group still lays out but draws nothing.
    GameObject::find("Panel")->getComponent<CanvasGroup>()->alpha = 0;
    // The step rebuilds the list from the new alpha. Back, Bar and Label drop out, and Flash on
    // the other canvas is the one item left.
    w.step();
    EXPECT_EQ(w.ui().drawList().items.size(), 1u);
}

// Bar is left out altogether, not listed with zero size. The two quads are Back and Flash; Label
// counts as a text.
TEST(DrawList, AnEmptyFillDrawsNothing)
{
    UiTestWorld w;
    ASSERT_TRUE(w.loadSceneJson(kScene));
    GameObject::find("Bar")->getComponent<Image>()->fillAmount = 0;
    w.step();
    EXPECT_EQ(w.ui().drawList().quads.size(), 2u);
}

namespace {
// The point is inside when its cross products with the three edges agree in sign; taking either
// sign makes winding irrelevant. Zero counts as inside, so a point on an edge shared by two
// triangles belongs to both, and probe points must stay off such edges.
bool covers(const std::vector<UiVertex>& tris, Vec2 p)
{
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vec2 a = tris[i].position, b = tris[i + 1].position, d = tris[i + 2].position;
        const float s1 = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        const float s2 = (d.x - b.x) * (p.y - b.y) - (d.y - b.y) * (p.x - b.x);
        const float s3 = (a.x - d.x) * (p.y - d.y) - (a.y - d.y) * (p.x - d.x);
        if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) return true;
    }
    return false;
}

// Off the origin and twice as wide as high, so a lost offset or swapped axes change the result.
// Unit point (0.5, 0.5) maps to (200, 100).
const UiRect kBar{100, 50, 200, 100};
Vec2 atUnit(Vec2 u) { return {kBar.x + u.x * kBar.width, kBar.y + u.y * kBar.height}; }

std::vector<UiVertex> filled(FillMethod method, int origin, float amount, bool clockwise = true)
{
    UiQuad q;
    q.rect = kBar;
    q.fill = method;
    q.fillOrigin = origin;
    q.fillAmount = amount;
    q.fillClockwise = clockwise;
    std::vector<UiVertex> tris;
    appendQuadTriangles(q, tris);
    return tris;
}
}  // namespace

// The two probes lie 0.01 to either side of the fill's moving edge. Horizontal from origin 1 with
// amount 0.3 starts at the right and ends at 1 - 0.3 = 0.7, so 0.71 is covered and 0.69 is not;
// its area is 0.3 * 200 * 100 = 6000.
TEST(FillGeometry, BarsCoverTheFilledShareFromTheirOrigin)
{
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        Vec2 inside, outside;  // unit points
    } cases[] = {
        {FillMethod::Horizontal, 0, 0.3f, {0.29f, 0.5f}, {0.31f, 0.5f}},
        {FillMethod::Horizontal, 1, 0.3f, {0.71f, 0.5f}, {0.69f, 0.5f}},
        {FillMethod::Vertical, 0, 0.6f, {0.5f, 0.59f}, {0.5f, 0.61f}},
        {FillMethod::Vertical, 1, 0.25f, {0.5f, 0.76f}, {0.5f, 0.74f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin);
        const auto tris = filled(c.method, c.origin, c.amount);
        EXPECT_NEAR(area(tris), c.amount * kBar.width * kBar.height, 0.5f);
        EXPECT_TRUE(covers(tris, atUnit(c.inside)));
        EXPECT_FALSE(covers(tris, atUnit(c.outside)));
    }
}

// With y up, clockwise means falling angles: origin 0 with amount 0.25 runs from -90 to -180, so
// -95 and -175 are covered and -185 is not. The largest swept amount, 0.8, leaves 72 degrees open,
// so the probe past the end cannot come round to the start.
TEST(FillGeometry, RadialSweepsTheFilledShareOfTheTurnFromItsOrigin)
{
    // Origins 0 bottom, 1 right, 2 top, 3 left; angles on the unit square, y up.
    const float startDegrees[4] = {-90, 0, 90, 180};
    for (int origin = 0; origin < 4; ++origin)
        for (float amount : {0.1f, 0.25f, 0.5f, 0.8f})
            for (bool clockwise : {true, false}) {
                SCOPED_TRACE(::testing::Message() << "origin " << origin << " amount " << amount << " clockwise " << clockwise);
                const auto tris = filled(FillMethod::Radial360, origin, amount, clockwise);
                const float dir = clockwise ? -1.0f : 1.0f;
                const float end = startDegrees[origin] + dir * amount * 360;
                // Angles are taken on the unit square and then stretched with the bar, so 45
                // degrees points at the bar's corner, which is about 27 degrees in its own units.
                auto point = [](float degrees) {
                    const float a = degrees * math::kDeg2Rad;
                    return atUnit({0.5f + 0.3f * std::cos(a), 0.5f + 0.3f * std::sin(a)});
                };
                EXPECT_TRUE(covers(tris, point(startDegrees[origin] + dir * 5)));  // just after the start
                EXPECT_TRUE(covers(tris, point(end - dir * 5)));                   // just before the end
                EXPECT_FALSE(covers(tris, point(end + dir * 5)));                  // just past it
                // Of these amounts, just the quarter and the half sweep an area equal to their
                // share. At 0.1 the 36 degree wedge holds 0.125 * tan(36), about 0.091 of the
                // square.
                if (amount == 0.25f || amount == 0.5f) {
                    EXPECT_NEAR(area(tris), amount * kBar.width * kBar.height, 0.5f);
                }
            }
    EXPECT_NEAR(area(filled(FillMethod::Radial360, 0, 1.0f)), kBar.width * kBar.height, 0.01f);
    EXPECT_TRUE(filled(FillMethod::Radial360, 0, 0.0f).empty());
}

// A half fill must crop the texture, not squeeze it: the cut at x = 5 gets u = 0.5. v runs against
// y, so y = 20 gives v = 0.
TEST(FillGeometry, UvFollowsPositionWithVZeroAtTheTopRow)
{
    UiQuad q;
    q.rect = {0, 0, 10, 20};
    q.fill = FillMethod::Horizontal;
    q.fillAmount = 0.5f;
    std::vector<UiVertex> tris;
    appendQuadTriangles(q, tris);
    for (const UiVertex& v : tris) {
        EXPECT_NEAR(v.uv.x, v.position.x / 10, 1e-6f);
        EXPECT_NEAR(v.uv.y, 1 - v.position.y / 20, 1e-6f);
    }
}

// The border cuts the quad into 3 by 3 patches of two triangles each, 54 vertices, whose areas
// must add up to the whole rectangle.
TEST(FillGeometry, SlicedKeepsCornersAndRotationTurnsAboutThePivot)
{
    UiQuad q;
    q.rect = {0, 0, 300, 100};
    q.border = 16;
    std::vector<UiVertex> tris;
    appendQuadTriangles(q, tris);
    EXPECT_EQ(tris.size(), 9u * 6);
    EXPECT_NEAR(area(tris), 300 * 100, 0.01f);

    UiQuad r;
    r.rect = {0, 0, 10, 10};
    // Positive angles turn counter-clockwise: about (0, 0), corner (10, 0) goes to (0, 10) and
    // (10, 10) to (-10, 10), so no x stays above zero but for rounding.
    r.rotation = 90;
    r.pivot = {0, 0};
    tris.clear();
    appendQuadTriangles(r, tris);
    for (const UiVertex& v : tris) EXPECT_LE(v.position.x, 1e-4f);  // turned to the left of the pivot
}

TEST(Sprites, EveryNamedSpriteRasterizesAtItsNativeSize)
{
    for (int id = 0; id < SpriteSet::count(); ++id) {
        const SpriteInfo& s = SpriteSet::info(id);
        std::vector<std::uint8_t> rgba;
        SpriteSet::rasterize(id, rgba);
        ASSERT_EQ(rgba.size(), static_cast<std::size_t>(s.width * s.height * 4)) << s.name;
        int opaque = 0;
        for (std::size_t i = 3; i < rgba.size(); i += 4) opaque += rgba[i] > 128;
        EXPECT_GT(opaque, 0) << s.name;
        EXPECT_EQ(Sprite::named(s.name).id, id);
    }
    // The circle is clear in its corners and solid in its middle.
    std::vector<std::uint8_t> c;
    SpriteSet::rasterize(SpriteSet::find("circle"), c);
    EXPECT_EQ(c[3], 0);
    // A pixel's alpha is byte (row * width + column) * 4 + 3, here 8323, with rows counted from
    // the top.
    EXPECT_EQ(c[(32 * 64 + 32) * 4 + 3], 255);
    // The arrow points up: its top row middle is covered more than its bottom corners.
    std::vector<std::uint8_t> a;
    SpriteSet::rasterize(SpriteSet::find("arrow"), a);
    EXPECT_GT(a[(5 * 64 + 32) * 4 + 3], 128);
    EXPECT_EQ(a[(63 * 64 + 2) * 4 + 3], 0);
}

namespace {
// Game code that brings up a popup with a new line in it, as a screen does
// when something happens mid-frame.
class PopupOpener : public Component {
public:
    GameObject* popup = nullptr;
    void Update() override
    {
        // popup is used unchecked, so it must be set before the first Update. Showing it and
        // changing the text happen in the same Update, so a list built earlier in the frame would
        // have neither.
        popup->setActive(true);
        popup->transform().find("Line")->gameObject().getComponent<Text>()->text = "Got it";
    }
};

// The popup starts hidden with an empty Line, so seeing "Got it" proves the list was built after
// Update. Line takes no raycasts, so a hit at the centre must fall through to Cover.
const char* kPopupScene = R"({"objects": [
  {"name": "Screens", "children": [
    {"name": "Popup", "active": false, "components": [{"type": "Canvas", "sortingOrder": 2}], "children": [
      {"name": "Cover", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}, {"type": "Image"}]},
      {"name": "Line", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "", "raycastTarget": false}]}]}]}
]})";
}  // namespace

// Put off, the drawing pass after game code waits for someone to ask; what
// game code changed in the frame must still be there for every question.
TEST(DrawList, WhatGameCodeShowedInTheFrameIsFoundHitAndListedAfterIt)
{
    // The question asked first has to bring about the delayed pass, and later ones could merely
    // profit from it. So each round builds a new world and starts with a different question.
    for (int ask = 0; ask < 3; ++ask) {
        UiTestWorld w;
        w.ui().putOffDrawing(true);
        ASSERT_TRUE(w.loadSceneJson(kPopupScene));
        Transform* popupAt = GameObject::find("Screens")->transform().find("Popup");
        ASSERT_NE(popupAt, nullptr);
        GameObject* popup = &popupAt->gameObject();
        w.step();
        w.create("Opener")->addComponent<PopupOpener>()->popup = popup;
        w.step();
        const Vec2 middle(640, 360);
        // Each kind of question first in turn: finding, hit testing, the draw list.
        if (ask == 0) {
            EXPECT_EQ(w.ui().findWidget("Cover"), GameObject::find("Cover"));
        }
        if (ask <= 1) {
            EXPECT_EQ(UI::widgetAt(middle), GameObject::find("Cover"));
        }
        const UiDrawList& d = w.ui().drawList();
        ASSERT_EQ(d.items.size(), 2u) << "asked first: " << ask;
        EXPECT_EQ(d.texts.at(0).text, "Got it");
        EXPECT_EQ(w.ui().findWidget("Line"), GameObject::find("Line"));
        EXPECT_EQ(UI::widgetAt(middle), GameObject::find("Cover"));
    }
}

// A sprite's clear middle is left out of a stretched draw: it must really be
// clear there (bilinear neighbours included), and the ring must cover every
// other point of the quad exactly once, so nothing shows or blends twice.
TEST(Sprites, AClearMiddleIsClearAndTheRingCoversTheRestOnce)
{
    int withClearMiddle = 0;
    for (int id = 0; id < SpriteSet::count(); ++id) {
        const SpriteInfo& s = SpriteSet::info(id);
        // clearRadius counts half the sprite's size as 1; zero or less means there is no clear
        // middle to check.
        if (s.clearRadius <= 0) continue;
        ++withClearMiddle;
        SCOPED_TRACE(s.name);
        std::vector<std::uint8_t> rgba;
        SpriteSet::rasterize(id, rgba);
        const Vec2 half(static_cast<float>(s.width) * 0.5f, static_cast<float>(s.height) * 0.5f);
        // A sample inside the radius reads texels up to one texel (and a half, for rounding) away.
        const float reach = s.clearRadius + 1.5f * std::max(1.0f / half.x, 1.0f / half.y) * std::sqrt(2.0f);
        for (int row = 0; row < s.height; ++row)
            for (int col = 0; col < s.width; ++col) {
                // Rows run from the top, so they are flipped to make y point up: with 64 rows, row
                // 0 has its centre at 63.5.
                const Vec2 p(static_cast<float>(col) + 0.5f, static_cast<float>(s.height - 1 - row) + 0.5f);
                if (glm::length((p - half) / half) < reach) {
                    EXPECT_EQ(rgba[static_cast<std::size_t>((row * s.width + col) * 4 + 3)], 0) << col << "," << row;
                }
            }

        for (float rotation : {0.0f, 30.0f}) {
            UiQuad q;
            q.rect = {10, 20, 1280, 720};
            q.sprite = id;
            q.rotation = rotation;
            q.pivot = {650, 380};
            std::vector<UiVertex> tris;
            appendQuadTriangles(q, tris);
            ASSERT_FALSE(tris.empty());
            for (const UiVertex& v : tris) {  // the quad's own uv map
                // Turning the vertex back about the pivot gives its place in the upright
                // rectangle, where u and v are plain shares of width and height.
                const Vec2 u = (v.position - q.pivot);
                const float c = std::cos(-rotation * math::kDeg2Rad), sn = std::sin(-rotation * math::kDeg2Rad);
                const Vec2 back = q.pivot + Vec2(u.x * c - u.y * sn, u.x * sn + u.y * c);
                EXPECT_NEAR(v.uv.x, (back.x - q.rect.x) / q.rect.width, 1e-3f);
                EXPECT_NEAR(v.uv.y, 1 - (back.y - q.rect.y) / q.rect.height, 1e-3f);
            }
            if (rotation != 0) continue;
            // Pixel centres over the quad: outside the clear ellipse exactly one triangle each.
            for (float y = q.rect.y + 0.5f; y < q.rect.yMax(); y += 7)
                for (float x = q.rect.x + 0.5f; x < q.rect.xMax(); x += 7) {
                    const Vec2 unit((x - q.rect.x) / q.rect.width, (y - q.rect.y) / q.rect.height);
                    int hits = 0;
                    for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
                        if (covers({tris[i], tris[i + 1], tris[i + 2]}, {x, y})) ++hits;
                    // Outside the ellipse the two checks together demand exactly one triangle.
                    // Inside, one or none will do, so the ring may reach a little into the clear
                    // part. The factor 0.5 is the half side of the unit square.
                    if (glm::length(unit - Vec2(0.5f)) > 0.5f * s.clearRadius) {
                        EXPECT_GE(hits, 1) << x << "," << y;
                    }
                    EXPECT_LE(hits, 1) << x << "," << y;
                }
            // A plain full quad would pass the coverage checks too; this one fails it, since less
            // than 783360 of the 921600 square units may be drawn.
            EXPECT_LT(area(tris), 0.85f * q.rect.width * q.rect.height) << "the middle is left out";
        }
    }
    EXPECT_GT(withClearMiddle, 0) << "the hurt vignette has a clear middle";
}

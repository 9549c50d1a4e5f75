/*
 * Walks the object tree under each root canvas, parents first, and turns anchors, offsets and
 * scales into screen rectangles. run() picks the roots and empties the hit and draw lists, then
 * visit() copies the parent's Context, adjusts the copy and hands it to the children, so a change
 * reaches descendants but not siblings. Within one object the order matters: rectangle, group,
 * control visuals, graphics, mask, stacks, children. Hits and draw items are appended in that
 * order, so later means on top, and raycast() reads the hits backwards.
 */
#include "platform/ui/ui_layout.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/stack_layout.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

// The part of the layout state a widget inherits. clip counts only while clipped is true, and rect
// already includes the widget's own scale.
struct UiLayout::Context {
    UiRect rect;
    Vec2 pivot{0, 0};       // screen pixels
    Vec2 k{1, 1};           // pixels per canvas unit for children's offsets and sizes
    float alpha = 1;
    bool interactable = true;
    bool blocks = true;
    bool clipped = false;
    UiRect clip;
    float rotation = 0;     // degrees, summed down the tree
};

namespace {

// Bit flags, because one component can have several roles: an Image is also a Graphic, so it
// carries 32 + 128 = 160.
enum Kind : std::uint16_t {
    kRect = 1,
    kGroup = 2,
    kMask = 4,
    kCanvas = 8,
    kSelectable = 16,
    kImage = 32,
    kText = 64,
    kGraphic = 128,
    kStack = 256,
    kClassified = 0x8000,  // set on every cached kind, so 0 means "not yet"
};

// Each cast is tested separately, not as a chain of alternatives, because the roles overlap. A
// component with no UI role gives 0.
std::uint16_t classify(Component& c)
{
    std::uint16_t k = 0;
    if (dynamic_cast<RectTransform*>(&c)) k |= kRect;
    if (dynamic_cast<CanvasGroup*>(&c)) k |= kGroup;
    if (dynamic_cast<RectMask2D*>(&c)) k |= kMask;
    if (dynamic_cast<Canvas*>(&c)) k |= kCanvas;
    if (dynamic_cast<Selectable*>(&c)) k |= kSelectable;
    if (dynamic_cast<Image*>(&c)) k |= kImage;
    if (dynamic_cast<Text*>(&c)) k |= kText;
    if (dynamic_cast<Graphic*>(&c)) k |= kGraphic;
    if (dynamic_cast<StackLayout*>(&c)) k |= kStack;
    return k;
}

// The search starts at the parent so a canvas does not find itself. A nested canvas is reached
// through its ancestor's tree; as a root too it would be laid out and drawn twice. A disabled
// ancestor canvas does not count.
bool nestedCanvas(const Canvas& c)
{
    for (const Transform* t = c.transform().parent(); t; t = t->parent())
        if (const Canvas* above = t->gameObject().getComponent<Canvas>(); above && above->isActiveAndEnabled()) return true;
    return false;
}

// Takes the turn about z out of the local rotation. With w = z = 0.7071 the arguments are 1 and 0,
// which gives 90 degrees.
float rollDegrees(const Transform& t)
{
    const Quat& q = t.localRotation();
    if (q.x == 0 && q.y == 0 && q.z == 0) return 0;
    return std::atan2(2 * (q.w * q.z + q.x * q.y), 1 - 2 * (q.y * q.y + q.z * q.z)) * math::kRad2Deg;
}

Color withAlpha(Color c, float alpha)
{
    c.a *= alpha;
    return c;
}

void emitImage(const Image& img, const UiRect& rect, Vec2 pivot, Vec2 k, float alpha, float rotation, bool clipped,
               const UiRect& clip, UiDrawList& draw)
{
    UiQuad q;
    q.rect = rect;
    q.color = withAlpha(img.drawColor(), alpha);
    // Only drawing stops here: visit() records the hit beforehand, so a fully transparent image
    // can still catch the pointer.
    if (q.color.a <= 0) return;
    q.sprite = img.sprite.id;
    if (img.type == ImageType::Filled) {
        q.fill = img.fillMethod;
        q.fillOrigin = img.fillOrigin;
        q.fillAmount = std::clamp(img.fillAmount, 0.0f, 1.0f);
        q.fillClockwise = img.fillClockwise;
        if (q.fill != FillMethod::None && q.fillAmount <= 0) return;
    } else if (img.type == ImageType::Sliced) {
        // One border width serves both axes, so the smaller scale is used: a border of 10 at k =
        // (2, 1.5) becomes 15 pixels.
        q.border = SpriteSet::info(img.sprite.id).border * std::min(k.x, k.y);
    }
    q.rotation = rotation;
    q.pivot = pivot;
    q.clipped = clipped;
    q.clip = clip;
    draw.items.push_back({UiDrawItem::Quad, static_cast<int>(draw.quads.size())});
    draw.quads.push_back(q);
}

void emitText(Text& text, const UiRect& rect, Vec2 pivot, Vec2 k, float alpha, float rotation, bool clipped,
              const UiRect& clip, UiDrawList& draw)
{
    const Color color = withAlpha(text.drawColor(), alpha);
    if (color.a <= 0 || text.text.empty()) return;
    // Must come before the reads below, which take the font size, line height and line breaks of
    // this layout.
    text.layout(rect, std::min(k.x, k.y));
    UiTextRun run;
    run.text = text.text;
    run.rect = rect;
    run.pixelSize = text.pixelSize();
    run.color = color;
    run.alignment = text.alignment;
    run.wrap = text.wrap;
    run.rotation = rotation;
    run.pivot = pivot;
    run.clipped = clipped;
    run.clip = clip;
    run.firstLine = static_cast<int>(draw.lines.size());
    run.lineCount = static_cast<int>(text.lines().size());
    // The anchors run in rows of three, so remainder and quotient give column and row: MiddleRight
    // is 5, giving column 2 * 0.5 = 1 and row 1 * 0.5 = 0.5.
    const int a = static_cast<int>(text.alignment);
    const float lh = text.lineHeight();
    const float total = lh * static_cast<float>(run.lineCount);
    const float column = static_cast<float>(a % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
    const float row = static_cast<float>(a / 3) * 0.5f;     // 0 top, 0.5 middle, 1 bottom
    // For a box from y = 100 to 200 and two lines of 20, middle alignment starts at 200 - 60 * 0.5
    // = 170. Text taller than the box makes the difference negative and spills evenly over both
    // edges when centred.
    float top = rect.yMax() - (rect.height - total) * row;
    for (const TextLineSpan& span : text.lines()) {
        UiTextLine line;
        // Cut from a view, not from the string: substr on the string would return a temporary and
        // leave the line dangling.
        line.text = std::string_view(text.text).substr(span.begin, span.length);
        line.width = span.width;
        line.height = lh;
        line.x = rect.x + (rect.width - span.width) * column;
        line.top = top;
        top -= lh;
        draw.lines.push_back(line);
    }
    draw.items.push_back({UiDrawItem::Text, static_cast<int>(draw.texts.size())});
    draw.texts.push_back(run);
}

}  // namespace

void UiLayout::findRoots()
{
    roots_.clear();
    for (Canvas* c : Canvas::all())
        if (c->isActiveAndEnabled() && !nestedCanvas(*c)) roots_.push_back(c);
    // Stable, so canvases with equal sortingOrder keep their order in Canvas::all() and do not
    // swap from frame to frame.
    std::stable_sort(roots_.begin(), roots_.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

// With a null draw the pass still updates rectangles, control visuals and hits; only the draw list
// is left alone.
void UiLayout::run(int screenWidth, int screenHeight, UiDrawList* draw)
{
    findRoots();

    hits_.clear();
    if (draw) {
        draw->clear();
        draw->screenWidth = screenWidth;
        draw->screenHeight = screenHeight;
    }
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    for (Canvas* canvas : roots_) {
        Context root;
        root.rect = {0, 0, w, h};
        root.pivot = {w * 0.5f, h * 0.5f};
        root.k = Vec2(canvas->scaleFactorFor(screenWidth, screenHeight));
        root.clip = root.rect;
        visit(canvas->gameObject(), root, draw);
    }
}

std::uint16_t UiLayout::kindOf(Component& c)
{
    const TypeInfo* type = c.typeInfo();
    if (!type) return classify(c);  // a type nobody registered: rare, so not cached
    // The extra flag makes a type with no UI role store 0x8000 instead of 0, so it is not cast
    // again. Callers test single bits, so the flag does not disturb them.
    if (!type->uiKind) type->uiKind = static_cast<std::uint16_t>(classify(c) | kClassified);
    return type->uiKind;
}

void UiLayout::visit(GameObject& o, const Context& parent, UiDrawList* draw)
{
    if (!o.activeInHierarchy()) return;

    RectTransform* rt = nullptr;
    CanvasGroup* group = nullptr;
    bool mask = false;
    bool isCanvas = false;
    std::uint16_t all = 0;
    for (const auto& up : o.components()) {
        Component& c = *up;
        if (c.destroyed()) continue;  // goes at the end of the frame; already gone to the player
        const std::uint16_t k = kindOf(c);
        // Disabled components count here too, so a set bit only says that a loop below is worth
        // running; those loops check enabled() themselves.
        all |= k;
        if (k & kRect) rt = static_cast<RectTransform*>(&c);
        else if ((k & kGroup) && c.enabled()) group = static_cast<CanvasGroup*>(&c);
        else if ((k & kMask) && c.enabled()) mask = true;
        else if (k & kCanvas) isCanvas = true;
    }

    Context ctx = parent;
    if (rt && !isCanvas) {
        // Anchors span part of the parent; sizeDelta and anchoredPosition are in the parent's units.
        const Vec2 parentMin{parent.rect.x, parent.rect.y};
        const Vec2 parentSize = parent.rect.size();
        const Vec2 a0 = parentMin + rt->anchorMin * parentSize;
        const Vec2 a1 = parentMin + rt->anchorMax * parentSize;
        const Vec2 k = parent.k;
        const Vec2 reference = a0 + (a1 - a0) * rt->pivot;
        // Distance from the parent's pivot to the anchor reference, in parent units. With parent x
        // from 0 to 800, pivot 400, k = 2 and both anchors at 0, it is (0 - 400) / 2 = -200; an
        // anchoredPosition of 70 then gives local x -130. A zero scale would divide by zero, so it
        // yields 0.
        const Vec2 offset = k.x > 0 && k.y > 0 ? (reference - parent.pivot) / k : Vec2(0);

        // The local position follows anchoredPosition, unless code moved it since the last pass.
        Transform& t = o.transform();
        Vec3 local = t.localPosition();
        // A difference from the last written value means code moved the transform, and that move
        // wins over anchoredPosition. On the first pass nothing has been written yet, so
        // anchoredPosition wins.
        if (rt->synced_ && (local.x != rt->writtenLocal_.x || local.y != rt->writtenLocal_.y))
            rt->anchoredPosition = Vec2(local.x, local.y) - offset;
        const Vec2 wanted = rt->anchoredPosition + offset;
        if (local.x != wanted.x || local.y != wanted.y) {
            local.x = wanted.x;
            local.y = wanted.y;
            t.setLocalPosition(local);
        }
        rt->writtenLocal_ = local;
        rt->synced_ = true;

        const Vec2 scale{t.localScale().x, t.localScale().y};
        // Continuing that example, a sizeDelta of 100 gives 200 pixels and the pivot lands at 0 +
        // 70 * 2 = 140. With a centred pivot and scale 1 the left edge is 140 - 100 = 40.
        const Vec2 size = (a1 - a0) + rt->sizeDelta * k;
        const Vec2 pivot = reference + rt->anchoredPosition * k;
        const Vec2 scaled = size * scale;
        rt->parentPixelsPerUnit_ = k;
        rt->anchorSpan_ = k.x > 0 && k.y > 0 ? (a1 - a0) / k : Vec2(0);
        // Kept in parent units and without the widget's own scale, unlike rect_, which is in
        // scaled screen pixels.
        rt->size_ = k.x > 0 && k.y > 0 ? size / k : Vec2(0);
        rt->pivotScreen_ = pivot;
        ctx.rect = {pivot.x - rt->pivot.x * scaled.x, pivot.y - rt->pivot.y * scaled.y, scaled.x, scaled.y};
        ctx.pivot = pivot;
        ctx.k = k * scale;
        rt->rect_ = ctx.rect;
        rt->pixelsPerUnit_ = ctx.k;
        rt->layoutFrame_ = Time::frameCount();
    } else if (rt) {
        // The canvas's own rectangle is the screen.
        rt->rect_ = ctx.rect;
        rt->pixelsPerUnit_ = ctx.k;
        rt->pivotScreen_ = ctx.pivot;
        rt->size_ = ctx.k.x > 0 && ctx.k.y > 0 ? ctx.rect.size() / ctx.k : Vec2(0);
        rt->layoutFrame_ = Time::frameCount();
    }
    ctx.rotation += rollDegrees(o.transform());

    // Nested groups multiply alpha, 0.5 under 0.5 giving 0.25, and a flag holds only if it holds
    // at each level. ignoreParentGroups restarts all three from this group's own values.
    if (group) {
        const bool ignore = group->ignoreParentGroups;
        ctx.alpha = ignore ? group->alpha : ctx.alpha * group->alpha;
        ctx.interactable = ignore ? group->interactable : ctx.interactable && group->interactable;
        ctx.blocks = ignore ? group->blocksRaycasts : ctx.blocks && group->blocksRaycasts;
    }

    // Runs before the graphics are emitted, so a colour changed by a control shows in this same
    // pass.
    if (all & kSelectable)
        for (const auto& up : o.components())
            if ((kindOf(*up) & kSelectable) && up->enabled() && !up->destroyed()) static_cast<Selectable&>(*up).refreshVisuals(ctx.interactable);
    if (all & kGraphic)
        for (const auto& up : o.components()) {
            const std::uint16_t k = kindOf(*up);
            if (!(k & kGraphic) || !up->enabled() || up->destroyed()) continue;
            auto* g = static_cast<Graphic*>(up.get());
            if (g->raycastTarget && ctx.blocks) hits_.push_back({Ref<Graphic>(g), ctx.rect, ctx.clipped, ctx.clip});
            if (!draw) continue;
            if (k & kImage)
                emitImage(static_cast<Image&>(*g), ctx.rect, ctx.pivot, ctx.k, ctx.alpha, ctx.rotation, ctx.clipped, ctx.clip, *draw);
            else if (k & kText)
                emitText(static_cast<Text&>(*g), ctx.rect, ctx.pivot, ctx.k, ctx.alpha, ctx.rotation, ctx.clipped, ctx.clip, *draw);
        }

    if (mask) {
        // Set after the object's own graphics, so a mask clips its descendants and not itself.
        // Nested masks can only narrow: 0 to 100 with 50 to 200 leaves 50 to 100.
        ctx.clip = ctx.clipped ? UiRect::intersect(ctx.clip, ctx.rect) : ctx.rect;
        ctx.clipped = true;
    }
    // Rows go to their places in the stack before they are laid out.
    if (all & kStack)
        for (const auto& up : o.components())
            if ((kindOf(*up) & kStack) && up->enabled() && !up->destroyed()) static_cast<StackLayout&>(*up).arrange();
    // By index: refreshing visuals never adds children, but handlers run elsewhere.
    const auto& children = o.transform().children();
    for (std::size_t i = 0; i < children.size(); ++i) visit(children[i]->gameObject(), ctx, draw);
}

Graphic* UiLayout::raycast(Vec2 screen) const
{
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
        Graphic* g = it->graphic.get();
        // Hits date from the last pass, and a graphic may have been destroyed, disabled or made
        // non-catching since. Rectangles and group blocking are not looked at again until the next
        // run().
        if (!g || g->destroyed() || !g->isActiveAndEnabled() || !g->raycastTarget) continue;
        if (!it->rect.contains(screen)) continue;
        if (it->clipped && !it->clip.contains(screen)) continue;
        return g;
    }
    return nullptr;
}

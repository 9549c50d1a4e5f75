/*
 * Turns sprite ids into pixels: built-in shapes are computed from distance formulas, and pictures
 * added at run time are stored as given. One id range covers both, the table first and then the
 * pictures in the order they were added. Pictures are never removed, so an id stays good once
 * handed out. rasterize() either copies a picture's bytes or asks alphaAt() for the alpha at each
 * pixel centre.
 */
#include "platform/ui/sprite_set.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace {

// An entry's index is its id, and "white" must stay first because 0 is the fallback id elsewhere.
// alphaAt() picks the shape by name, so order and shape are otherwise independent. The vignette's
// clear radius of 0.5 stays below the 0.55 where its alpha starts, which leaves room for
// filtering.
constexpr SpriteInfo kSprites[] = {
    {"white", 32, 32, 0, 0},     {"circle", 64, 64, 0, 0},   {"ring", 64, 64, 0, 0},     {"crosshair", 64, 64, 0, 0},
    {"arrow", 64, 64, 0, 0},     {"rounded", 64, 64, 16, 0}, {"frame", 64, 64, 8, 0},    {"checkmark", 64, 64, 0, 0},
    {"triangle", 64, 64, 0, 0},  {"gradient", 32, 64, 0, 0},  {"hitmarker", 64, 64, 0, 0}, {"vignette", 64, 64, 0, 0.5f},
    {"arc_left", 32, 64, 0, 0},  {"arc_right", 32, 64, 0, 0}, {"arc_up", 64, 32, 0, 0},   {"arc_down", 64, 32, 0, 0},
};
constexpr int kCount = static_cast<int>(sizeof(kSprites) / sizeof(kSprites[0]));

// Pictures added at run time, after the built-in set; a deque keeps each name's address.
struct Picture {
    std::string name;
    // info.name points into name above, so name must not change once the entry is stored.
    SpriteInfo info;
    std::vector<std::uint8_t> rgba;
    int generation = 1;
};
std::deque<Picture>& pictures()
{
    static std::deque<Picture> all;
    return all;
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Coverage from a signed distance in pixels (negative inside), one pixel of smoothing.
float cover(float d) { return clamp01(0.5f - d); }

// Signed distance to a box: outside, the length of the positive overshoot; inside, the larger,
// negative component. With half size (10, 10), an offset of (13, 14) gives (3, 4) and so 5, while
// (3, 0) gives -7.
float boxDistance(Vec2 p, Vec2 centre, Vec2 half)
{
    const Vec2 q = glm::abs(p - centre) - half;
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f);
}

float segmentDistance(Vec2 p, Vec2 a, Vec2 b)
{
    const Vec2 ab = b - a;
    // Clamping t measures from the end points beyond the segment, which gives strokes round ends.
    // a and b must differ, or this divides by zero.
    const float t = clamp01(glm::dot(p - a, ab) / glm::dot(ab, ab));
    return glm::length(p - (a + ab * t));
}

// Inside a convex polygon given counter-clockwise (y up): largest edge distance.
float convexDistance(Vec2 p, const Vec2* v, int n)
{
    float d = -1e9f;
    for (int i = 0; i < n; ++i) {
        const Vec2 a = v[i], b = v[(i + 1) % n];
        const Vec2 edge = glm::normalize(b - a);
        // For counter-clockwise points the outside lies to the right of each edge: a bottom edge
        // running along (1, 0) gives (0, -1). Clockwise points would turn the shape inside out.
        const Vec2 outward{edge.y, -edge.x};
        d = std::max(d, glm::dot(p - a, outward));
    }
    return d;
}

// Alpha of sprite id at pixel centre p (y up, pixels), size w x h.
float alphaAt(int id, Vec2 p, float w, float h)
{
    const Vec2 c{w * 0.5f, h * 0.5f};
    const float r = std::min(w, h) * 0.5f;
    const std::string_view name = kSprites[id].name;
    if (name == "white") return 1.0f;
    // The radius is one pixel short of the edge so the smoothing fits in the picture: at 64 pixels
    // it is 31, and coverage reaches 0 at 31.5.
    if (name == "circle") return cover(glm::length(p - c) - (r - 1));
    if (name == "ring") {
        const float d = glm::length(p - c);
        // min() of two coverages keeps what lies in both: inside the outer circle and outside the
        // inner one.
        return std::min(cover(d - (r - 1)), cover(r * 0.72f - d));
    }
    if (name == "crosshair") {
        // At 64 pixels the gap is 8, so each arm is centred 20 from the middle with half length 11
        // and runs from 9 to 31.
        const float t = w * 0.03f, gap = r * 0.25f;
        float d = 1e9f;
        d = std::min(d, boxDistance(p, {c.x, c.y + (gap + r) * 0.5f}, {t, (r - gap) * 0.5f - 1}));
        d = std::min(d, boxDistance(p, {c.x, c.y - (gap + r) * 0.5f}, {t, (r - gap) * 0.5f - 1}));
        d = std::min(d, boxDistance(p, {c.x + (gap + r) * 0.5f, c.y}, {(r - gap) * 0.5f - 1, t}));
        d = std::min(d, boxDistance(p, {c.x - (gap + r) * 0.5f, c.y}, {(r - gap) * 0.5f - 1, t}));
        return cover(d);
    }
    if (name == "arrow") {
        const Vec2 head[3] = {{w * 0.15f, h * 0.5f}, {w * 0.85f, h * 0.5f}, {w * 0.5f, h * 0.95f}};
        // The shaft reaches up to 0.52 h, just past the head's base at 0.5 h, so the two join
        // without a seam.
        const float shaft = boxDistance(p, {c.x, h * 0.3f}, {w * 0.12f, h * 0.22f});
        return cover(std::min(convexDistance(p, head, 3), shaft));
    }
    if (name == "triangle") {
        const Vec2 tri[3] = {{w * 0.05f, h * 0.1f}, {w * 0.95f, h * 0.1f}, {w * 0.5f, h * 0.93f}};
        return cover(convexDistance(p, tri, 3));
    }
    if (name == "rounded") {
        const float radius = kSprites[id].border;
        // A box shrunk by the radius and grown back by radius - 1 has round corners. At 64 pixels
        // that is 16 + 15 = 31 from the centre, and the curve stays within the 16 pixel slice
        // border.
        return cover(boxDistance(p, c, c - Vec2(radius)) - radius + 1);
    }
    if (name == "frame") {
        const float outer = boxDistance(p, c, c - Vec2(1));
        // Keeps the band from 0 to 4 pixels inside the outer box, which fits in the 8 pixel slice
        // border.
        return std::min(cover(outer), cover(-(outer + 4)));
    }
    if (name == "checkmark") {
        const float d = std::min(segmentDistance(p, {w * 0.15f, h * 0.5f}, {w * 0.4f, h * 0.22f}),
                                 segmentDistance(p, {w * 0.4f, h * 0.22f}, {w * 0.85f, h * 0.8f}));
        return cover(d - w * 0.07f);
    }
    if (name == "gradient") return clamp01(p.y / h);
    if (name == "hitmarker") {
        // Four diagonal ticks around an open centre.
        const float inner = r * 0.38f, outer = r * 0.92f, k = 0.70710678f;
        float d = 1e9f;
        for (const Vec2 dir : {Vec2(k, k), Vec2(-k, k), Vec2(k, -k), Vec2(-k, -k)})
            d = std::min(d, segmentDistance(p, c + dir * inner, c + dir * outer));
        return cover(d - w * 0.045f);
    }
    if (name == "vignette") {
        // Clear in the middle, darkening toward the corners.
        const float d = glm::length((p - c) / c);
        // d is 1 at the middle of a side and about 1.41 in a corner. So t is 0 up to 0.55, 0.6 at
        // a side (alpha 0.36) and 1 from 1.3 outward.
        const float t = clamp01((d - 0.55f) / 0.75f);
        return t * t;
    }
    if (name.starts_with("arc_")) {
        // A glow along one edge, strongest at the edge's middle.
        float across = 0.0f, along = 0.0f;  // 0 at the edge, 1 inward; -1..1 along the edge
        if (name == "arc_left") across = p.x / w, along = (p.y - c.y) / c.y;
        if (name == "arc_right") across = 1.0f - p.x / w, along = (p.y - c.y) / c.y;
        if (name == "arc_down") across = p.y / h, along = (p.x - c.x) / c.x;
        if (name == "arc_up") across = 1.0f - p.y / h, along = (p.x - c.x) / c.x;
        const float edge = clamp01(1.0f - across);
        return edge * edge * clamp01(1.0f - along * along);
    }
    // A table entry with no branch above draws as a solid rectangle.
    return 1.0f;
}

}  // namespace

int SpriteSet::count() { return kCount + static_cast<int>(pictures().size()); }

const SpriteInfo& SpriteSet::info(int id)
{
    if (id >= kCount && id < count()) return pictures()[static_cast<std::size_t>(id - kCount)].info;
    // Ids out of range still get an entry: a negative one the first, one past the end the last
    // built-in.
    return kSprites[std::clamp(id, 0, kCount - 1)];
}

int SpriteSet::generation(int id) { return id >= kCount && id < count() ? pictures()[static_cast<std::size_t>(id - kCount)].generation : 0; }

int SpriteSet::addPicture(const std::string& name, int width, int height, std::vector<std::uint8_t> rgba)
{
    // Needs exactly four bytes a pixel, so 2 x 3 takes 24. Anything else stores nothing and
    // returns 0, the id of "white".
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) return 0;
    std::deque<Picture>& all = pictures();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].name == name) {
            all[i].info.width = width;
            all[i].info.height = height;
            all[i].rgba = std::move(rgba);
            ++all[i].generation;
            return kCount + static_cast<int>(i);
        }
    all.push_back({name, {nullptr, width, height, 0, 0}, std::move(rgba), 1});
    // Set only after the push, because the pointer must refer to the string inside the deque, not
    // to the temporary it was moved from.
    all.back().info.name = all.back().name.c_str();
    return kCount + static_cast<int>(all.size() - 1);
}

int SpriteSet::find(std::string_view name)
{
    // Searches the built-in names only; an added picture is reached by the id addPicture()
    // returned.
    for (int i = 0; i < kCount; ++i)
        if (name == kSprites[i].name) return i;
    return -1;
}

void SpriteSet::rasterize(int id, std::vector<std::uint8_t>& rgba)
{
    if (id >= kCount && id < count()) {
        rgba = pictures()[static_cast<std::size_t>(id - kCount)].rgba;
        return;
    }
    const SpriteInfo& s = info(id);
    // Filling with 255 makes every pixel white, so the loop writes only the alpha byte.
    rgba.assign(static_cast<std::size_t>(s.width * s.height * 4), 255);
    for (int row = 0; row < s.height; ++row) {
        // In a 64 pixel high sprite, row 0 samples y = 63.5 and the last row 0.5.
        const float y = static_cast<float>(s.height - 1 - row) + 0.5f;  // top row first, shapes drawn y-up
        for (int col = 0; col < s.width; ++col) {
            const float a = alphaAt(std::clamp(id, 0, kCount - 1), {static_cast<float>(col) + 0.5f, y},
                                    static_cast<float>(s.width), static_cast<float>(s.height));
            rgba[static_cast<std::size_t>((row * s.width + col) * 4 + 3)] =
                static_cast<std::uint8_t>(std::lround(clamp01(a) * 255.0f));
        }
    }
}

Sprite Sprite::named(std::string_view name)
{
    const int id = SpriteSet::find(name);
    return Sprite{id < 0 ? 0 : id};
}

void FieldCodec<Sprite>::read(const Json& j, Sprite& out, FieldReader& r)
{
    if (!j.is_string()) r.fail("expected a sprite name");
    const int id = SpriteSet::find(j.get<std::string>());
    if (id < 0) {
        std::string names;
        for (int i = 0; i < SpriteSet::count(); ++i) names += (i ? ", " : "") + std::string(SpriteSet::info(i).name);
        r.fail("unknown sprite \"" + j.get<std::string>() + "\" (one of: " + names + ")");
    }
    out.id = id;
}

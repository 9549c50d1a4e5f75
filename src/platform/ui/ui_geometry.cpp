#include "platform/ui/ui_geometry.h"

#include "platform/ui/sprite_set.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// A point of the quad in unit coordinates (0..1 from the bottom-left) maps
// linearly to both position and uv.
struct Mapper {
    const UiQuad& q;
    float cosR = 1, sinR = 0;

    explicit Mapper(const UiQuad& quad) : q(quad)
    {
        if (q.rotation != 0) {
            cosR = std::cos(q.rotation * math::kDeg2Rad);
            sinR = std::sin(q.rotation * math::kDeg2Rad);
        }
    }
    UiVertex at(Vec2 pos, Vec2 unitUv) const
    {
        Vec2 p = pos;
        if (q.rotation != 0) {
            const Vec2 d = p - q.pivot;
            p = q.pivot + Vec2(d.x * cosR - d.y * sinR, d.x * sinR + d.y * cosR);
        }
        return {p, {unitUv.x, 1.0f - unitUv.y}, q.color};
    }
    UiVertex unit(Vec2 u) const { return at({q.rect.x + u.x * q.rect.width, q.rect.y + u.y * q.rect.height}, u); }
};

void triangle(std::vector<UiVertex>& out, const UiVertex& a, const UiVertex& b, const UiVertex& c)
{
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

void unitRect(const Mapper& m, Vec2 lo, Vec2 hi, std::vector<UiVertex>& out)
{
    const UiVertex a = m.unit(lo), b = m.unit({hi.x, lo.y}), c = m.unit(hi), d = m.unit({lo.x, hi.y});
    triangle(out, a, b, c);
    triangle(out, a, c, d);
}

void sliced(const Mapper& m, std::vector<UiVertex>& out)
{
    const UiQuad& q = m.q;
    const SpriteInfo& s = SpriteSet::info(q.sprite);
    // Borders shrink together when the rectangle is smaller than both of them.
    const float bx = std::min(q.border, q.rect.width * 0.5f), by = std::min(q.border, q.rect.height * 0.5f);
    const float px[4] = {q.rect.x, q.rect.x + bx, q.rect.xMax() - bx, q.rect.xMax()};
    const float py[4] = {q.rect.y, q.rect.y + by, q.rect.yMax() - by, q.rect.yMax()};
    const float ux = s.border / static_cast<float>(s.width), uy = s.border / static_cast<float>(s.height);
    const float u[4] = {0, ux, 1 - ux, 1}, v[4] = {0, uy, 1 - uy, 1};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const UiVertex a = m.at({px[i], py[j]}, {u[i], v[j]});
            const UiVertex b = m.at({px[i + 1], py[j]}, {u[i + 1], v[j]});
            const UiVertex c = m.at({px[i + 1], py[j + 1]}, {u[i + 1], v[j + 1]});
            const UiVertex d = m.at({px[i], py[j + 1]}, {u[i], v[j + 1]});
            triangle(out, a, b, c);
            triangle(out, a, c, d);
        }
}

// Where a ray from the centre at angle a (radians, counter-clockwise from +x)
// leaves the unit square, in unit coordinates.
Vec2 squareEdge(float a)
{
    const Vec2 d{std::cos(a), std::sin(a)};
    const float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return Vec2(0.5f) + d * t;
}

void radial(const Mapper& m, std::vector<UiVertex>& out)
{
    const UiQuad& q = m.q;
    const float amount = std::clamp(q.fillAmount, 0.0f, 1.0f);
    // Origin 0 bottom, 1 right, 2 top, 3 left; the angle is measured on the
    // unit square, so a wide image fills like a stretched square one.
    static constexpr float kStart[4] = {-math::kPi / 2, 0, math::kPi / 2, math::kPi};
    const float start = kStart[std::clamp(q.fillOrigin, 0, 3)];
    const float sweep = amount * 2 * math::kPi * (q.fillClockwise ? -1.0f : 1.0f);
    // Split at every corner the sweep passes, so each piece is a straight
    // edge. Corners sit at 45 degrees plus quarter turns; no origin is one.
    const float dir = sweep < 0 ? -1.0f : 1.0f;
    const float quarter = math::kPi / 2;
    const float steps = (start - math::kPi / 4) / quarter;
    float corner = math::kPi / 4 + (dir > 0 ? std::ceil(steps) : std::floor(steps)) * quarter;
    std::array<float, 7> cuts{};
    int n = 0;
    cuts[static_cast<std::size_t>(n++)] = start;
    while (n < 6 && std::abs(corner - start) < std::abs(sweep)) {
        cuts[static_cast<std::size_t>(n++)] = corner;
        corner += dir * quarter;
    }
    cuts[static_cast<std::size_t>(n++)] = start + sweep;
    const UiVertex centre = m.unit({0.5f, 0.5f});
    for (int i = 0; i + 1 < n; ++i) {
        const UiVertex a = m.unit(squareEdge(cuts[static_cast<std::size_t>(i)]));
        const UiVertex b = m.unit(squareEdge(cuts[static_cast<std::size_t>(i + 1)]));
        triangle(out, centre, a, b);
    }
}

// The quad less a clear ellipse in its middle: a ring of triangles between a
// polygon inside the ellipse and the quad's edge. Its vertices lie on the
// quad's own position-to-uv map, so every pixel drawn samples as before.
void ring(const Mapper& m, float clearRadius, std::vector<UiVertex>& out)
{
    // Sixteen steps put a vertex on each corner of the square (45 degrees
    // plus quarter turns), so each outer piece is straight.
    constexpr int kSteps = 16;
    const float step = 2 * math::kPi / kSteps;
    const float r = 0.5f * clearRadius;
    // Corners and edge middles exactly, so the ring meets the quad's edge with no sliver left out.
    const auto edge = [](float a) {
        Vec2 p = squareEdge(a);
        for (int k = 0; k < 2; ++k)
            if (const float half = std::round(p[k] * 2.0f) * 0.5f; std::abs(p[k] - half) < 1e-4f) p[k] = half;
        return p;
    };
    const UiVertex innerFirst = m.unit({0.5f + r, 0.5f}), outerFirst = m.unit(edge(0));
    UiVertex inner = innerFirst, outer = outerFirst;
    for (int i = 1; i <= kSteps; ++i) {
        const float a = static_cast<float>(i) * step;
        const UiVertex nextInner = i == kSteps ? innerFirst : m.unit({0.5f + r * std::cos(a), 0.5f + r * std::sin(a)});
        const UiVertex nextOuter = i == kSteps ? outerFirst : m.unit(edge(a));
        triangle(out, inner, outer, nextOuter);
        triangle(out, inner, nextOuter, nextInner);
        inner = nextInner;
        outer = nextOuter;
    }
}

}  // namespace

void appendQuadTriangles(const UiQuad& q, std::vector<UiVertex>& out)
{
    if (q.rect.width <= 0 || q.rect.height <= 0) return;
    const Mapper m(q);
    const float amount = std::clamp(q.fillAmount, 0.0f, 1.0f);
    switch (q.fill) {
    case FillMethod::None:
        if (q.border > 0) sliced(m, out);
        else if (const float clear = SpriteSet::info(q.sprite).clearRadius; clear > 0) ring(m, clear, out);
        else unitRect(m, {0, 0}, {1, 1}, out);
        return;
    case FillMethod::Horizontal:
        if (amount <= 0) return;
        if (q.fillOrigin == 1) unitRect(m, {1 - amount, 0}, {1, 1}, out);
        else unitRect(m, {0, 0}, {amount, 1}, out);
        return;
    case FillMethod::Vertical:
        if (amount <= 0) return;
        if (q.fillOrigin == 1) unitRect(m, {0, 1 - amount}, {1, 1}, out);
        else unitRect(m, {0, 0}, {1, amount}, out);
        return;
    case FillMethod::Radial360:
        if (amount <= 0) return;
        if (amount >= 1) unitRect(m, {0, 0}, {1, 1}, out);
        else radial(m, out);
        return;
    }
}

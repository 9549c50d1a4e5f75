// A screen rectangle in pixels, from the bottom-left corner of the screen.
#pragma once

#include "platform/core/math.h"

#include <algorithm>

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec2 size() const { return {width, height}; }
    // Edges count as inside, so touching widgets do not leave a gap between them.
    bool contains(Vec2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    bool operator==(const UiRect&) const = default;

    static UiRect intersect(const UiRect& a, const UiRect& b)
    {
        const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
};

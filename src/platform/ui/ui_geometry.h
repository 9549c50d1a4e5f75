// Triangles for a UI quad: plain, sliced or filled (horizontal, vertical,
// radial) and rotated, so a renderer draws every image the same way.
#pragma once

#include "platform/ui/ui_draw_list.h"

#include <vector>

struct UiVertex {
    Vec2 position;  // pixels from the bottom-left
    Vec2 uv;        // 0..1 over the sprite, v = 0 at its top row
    Color color;
};

// Appends the quad's triangles (three vertices each); nothing for an empty fill.
void appendQuadTriangles(const UiQuad& quad, std::vector<UiVertex>& out);

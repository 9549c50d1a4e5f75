// What the UI asks the renderer to draw this frame, in order (later items on
// top). Everything is in screen pixels from the bottom-left corner. Text
// views point into the widgets and stay valid until game code runs again, so
// draw the list in the same frame's render.
#pragma once

#include "platform/core/math.h"
#include "platform/ui/ui_enums.h"
#include "platform/ui/ui_rect.h"

#include <string_view>
#include <vector>

struct UiQuad {
    UiRect rect;
    Color color;             // the widget's colour x its tint x the canvas groups' alpha
    int sprite = 0;          // SpriteSet id; SpriteSet::rasterize gives its pixels
    FillMethod fill = FillMethod::None;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    float border = 0;        // slice border in screen pixels; 0 stretches the sprite
    float rotation = 0;      // degrees, counter-clockwise about pivot
    Vec2 pivot{0, 0};
    bool clipped = false;
    UiRect clip;
};

// One laid-out line: its left edge, its top edge and its size.
struct UiTextLine {
    std::string_view text;
    float x = 0, top = 0, width = 0, height = 0;
};

struct UiTextRun {
    std::string_view text;
    UiRect rect;             // the box the text is aligned and wrapped in
    int pixelSize = 14;      // font size in pixels (after best fit and canvas scale)
    Color color;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;        // lines break at rect.width
    int firstLine = 0, lineCount = 0;  // in UiDrawList::lines, as our layout broke them
    float rotation = 0;
    Vec2 pivot{0, 0};
    bool clipped = false;
    UiRect clip;
};

struct UiDrawItem {
    enum Kind : unsigned char { Quad, Text } kind;
    int index;  // into quads or texts
};

struct UiDrawList {
    int screenWidth = 0, screenHeight = 0;
    std::vector<UiDrawItem> items;
    std::vector<UiQuad> quads;
    std::vector<UiTextRun> texts;
    std::vector<UiTextLine> lines;

    // Keeps the capacity: a steady UI draws without allocating.
    void clear()
    {
        items.clear();
        quads.clear();
        texts.clear();
        lines.clear();
    }
};

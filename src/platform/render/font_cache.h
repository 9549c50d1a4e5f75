// Text through SDL2_ttf with the game's one font (DejaVu Sans): sizes for
// layout and white coverage bitmaps for the GL text cache. Needs no window
// or GL context, so the UI can lay text out in headless runs.
#pragma once

#include "platform/core/math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class FontCache {
public:
    // Width and height in pixels of text at size pixels; wrapWidth > 0 breaks
    // lines there, '\n' always breaks. Cached per text, size and wrap width.
    static Vec2 measureText(std::string_view text, int size, float wrapWidth = 0);
    // Height of one line at size.
    static int lineHeight(int size);

    struct Bitmap {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba;  // white with coverage in alpha, top row first
    };
    // Lines of a multi-line text are aligned left (0), centred (1) or right (2).
    // False for empty text or when the font is missing (already logged once).
    static bool rasterize(std::string_view text, int size, float wrapWidth, int align, Bitmap& out);

    static const std::string& fontPath();
    static void setFontPath(const std::string& path);  // closes the open sizes
};

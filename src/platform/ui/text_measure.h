// Text sizes for layout, from the game's one font (DejaVu Sans) through
// SDL2_ttf, which needs no window. Without the font, sizes are estimated so
// layout still works. Sizes are pixels.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

struct TextLineSpan {
    std::uint32_t begin = 0, length = 0;  // bytes into the text
    float width = 0;
};

namespace TextMeasure {

const char* fontPath();
float lineHeight(int pixelSize);
float width(std::string_view text, int pixelSize);
// Breaks text into lines no wider than maxWidth (<= 0: only at '\n'),
// between words where it can and inside a word that is wider than a line.
void wrap(std::string_view text, int pixelSize, float maxWidth, std::vector<TextLineSpan>& lines);

}  // namespace TextMeasure

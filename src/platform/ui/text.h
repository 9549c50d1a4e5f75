// A text label: its string in the game's font at fontSize canvas units,
// aligned in its rectangle and wrapped at its width. Best fit picks the
// largest size from minSize to maxSize at which the text fits the rectangle.
#pragma once

#include "platform/ui/graphic.h"
#include "platform/ui/text_measure.h"
#include "platform/ui/ui_enums.h"
#include "platform/ui/ui_rect.h"

#include <string>
#include <vector>

class Text : public Graphic {
public:
    Text() { color = {0.196f, 0.196f, 0.196f, 1.0f}; }

    // Scene fields.
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;

    // From the last layout (the UI lays text out each frame it draws, and on request).
    int pixelSize() const { return pixelSize_; }
    float lineHeight() const { return lineHeight_; }
    const std::vector<TextLineSpan>& lines() const { return lines_; }
    // Lays the text out in rect (pixels) at k pixels per canvas unit; cheap when nothing changed.
    void layout(const UiRect& rect, float k);

private:
    void breakLines(int px, float width);
    bool fits(int px, const UiRect& rect);

    std::vector<TextLineSpan> lines_;
    int pixelSize_ = 0;
    float lineHeight_ = 0;
    // What the cached lines were made from.
    std::string laidText_;
    UiRect laidRect_;
    float laidK_ = -1;
    int laidFontSize_ = -1, laidMin_ = -1, laidMax_ = -1;
    bool laidWrap_ = false, laidBestFit_ = false;
};

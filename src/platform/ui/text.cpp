/*
 * Breaks a label into lines at a whole pixel size and keeps them until something they depend on
 * changes. layout compares its inputs with the last ones, then breaks once at fontSize or, for
 * best fit, searches for a size with fits. Each try goes through breakLines, which overwrites the
 * stored lines, pixel size and line height.
 */
#include "platform/ui/text.h"

#include "platform/data/component_registration.h"

#include <algorithm>
#include <cmath>

void Text::breakLines(int px, float width)
{
    // A width of 0 turns wrapping off; newlines in the text still start new lines.
    TextMeasure::wrap(text, px, wrap ? width : 0.0f, lines_);
    pixelSize_ = px;
    lineHeight_ = TextMeasure::lineHeight(px);
}

bool Text::fits(int px, const UiRect& rect)
{
    breakLines(px, rect.width);
    if (static_cast<float>(lines_.size()) * lineHeight_ > rect.height + 0.5f) return false;
    // Needed even when wrapping, since a line cut down to a single character can still be wider
    // than the rectangle.
    for (const TextLineSpan& l : lines_)
        if (l.width > rect.width + 0.5f) return false;
    return true;
}

void Text::layout(const UiRect& rect, float k)
{
    // The rectangle matters only to wrapping (its width) and best fit (both sides).
    const bool sameRect = (!wrap && !bestFit) ||
                          (rect.width == laidRect_.width && (!bestFit || rect.height == laidRect_.height));
    // A new field that affects line breaking must be compared here and stored below, or a change
    // to it leaves the old lines in place.
    if (sameRect && k == laidK_ && fontSize == laidFontSize_ && wrap == laidWrap_ && bestFit == laidBestFit_ &&
        minSize == laidMin_ && maxSize == laidMax_ && text == laidText_)
        return;
    laidText_ = text;
    laidRect_ = rect;
    laidK_ = k;
    laidFontSize_ = fontSize;
    laidWrap_ = wrap;
    laidBestFit_ = bestFit;
    laidMin_ = minSize;
    laidMax_ = maxSize;

    // Canvas units to whole pixels, at least 1: size 14 at k = 1.5 gives 21.
    auto pixels = [k](int size) { return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * k))); };
    if (!bestFit) {
        breakLines(pixels(fontSize), rect.width);
        return;
    }
    // Largest size that fits, by halving the range; the smallest when none does.
    int lo = std::max(1, std::min(minSize, maxSize)), hi = std::max(minSize, maxSize), best = lo;
    // Relies on smaller sizes fitting whenever a larger one does. For 10 to 40 it tries 25 first,
    // then 33 if that fits or 17 if not.
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (fits(pixels(mid), rect)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // The last size tried may be one that did not fit, so the lines are made again at the chosen
    // size.
    breakLines(pixels(best), rect.width);
}

LONGSHOT_ENUM_NAMES(TextAnchor, {{"UpperLeft", 0},
                                 {"UpperCenter", 1},
                                 {"UpperRight", 2},
                                 {"MiddleLeft", 3},
                                 {"MiddleCenter", 4},
                                 {"MiddleRight", 5},
                                 {"LowerLeft", 6},
                                 {"LowerCenter", 7},
                                 {"LowerRight", 8}});

LONGSHOT_COMPONENT(Text)
{
    r.inherit<Graphic>();
    r.field("text", &Text::text);
    r.field("fontSize", &Text::fontSize);
    r.field("alignment", &Text::alignment);
    r.field("wrap", &Text::wrap);
    r.field("bestFit", &Text::bestFit);
    r.field("minSize", &Text::minSize);
    r.field("maxSize", &Text::maxSize);
}

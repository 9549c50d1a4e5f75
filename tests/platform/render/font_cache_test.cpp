/*
 * Checks that measuring text gives the size it is later drawn at, and that this size reacts
 * sensibly to longer text, bigger fonts, line breaks and wrapping. The same text, font size and
 * wrap width go to both the measuring and the drawing call, because the sizes agree only for equal
 * inputs.
 */
#include "platform/render/font_cache.h"

#include <gtest/gtest.h>

namespace {

// Layout happens headless (no window, no GL); the drawn bitmap must match the
// measured size or widgets would clip or misalign their text.
TEST(FontCache, MeasuresTextWithoutAWindowAndMatchesTheDrawnBitmap)
{
    struct Case {
        const char* text;
        int size;
        float wrap;
    };
    // A wrap of 0 means no width limit. The last literal is split before c and d because a hex
    // escape swallows every hex digit after it, and both letters are hex digits.
    const Case cases[] = {
        {"7/30", 24, 0},
        {"MISSION COMPLETE", 40, 0},
        {"NOT ENOUGH COINS!", 18, 0},
        {"Two\nlines", 20, 0},
        {"Eliminate all the soldiers guarding the harbour before the time runs out", 20, 220},
        {"\xc3\x9cn\xc3\xaf" "c\xc3\xb6" "d\xc3\xa9 \xe2\x82\xac", 22, 0},
    };
    for (const Case& c : cases) {
        const Vec2 size = FontCache::measureText(c.text, c.size, c.wrap);
        FontCache::Bitmap bitmap;
        ASSERT_TRUE(FontCache::rasterize(c.text, c.size, c.wrap, 0, bitmap)) << c.text;
        EXPECT_EQ(static_cast<int>(size.x), bitmap.width) << c.text;
        EXPECT_EQ(static_cast<int>(size.y), bitmap.height) << c.text;
        // Four bytes per pixel with no padding between rows.
        EXPECT_EQ(bitmap.rgba.size(), static_cast<std::size_t>(bitmap.width * bitmap.height * 4));
        if (c.wrap > 0) {
            EXPECT_LE(size.x, c.wrap) << c.text;
        }
    }
}

TEST(FontCache, SizesGrowWithTextFontSizeAndLineBreaks)
{
    const Vec2 short24 = FontCache::measureText("100", 24);
    EXPECT_GT(short24.x, 0);
    // Twice the digits, or twice the font size, need not give exactly twice the extent, so a
    // factor of 1.5 is asked for.
    EXPECT_GT(FontCache::measureText("100000", 24).x, short24.x * 1.5f);
    EXPECT_GT(FontCache::measureText("100", 48).y, short24.y * 1.5f);
    EXPECT_NEAR(FontCache::measureText("a\nb\nc", 24).y, 3.0f * static_cast<float>(FontCache::lineHeight(24)), 2.0f);
    const Vec2 wrapped = FontCache::measureText("one two three four five six seven", 24, 120);
    EXPECT_LE(wrapped.x, 120);
    EXPECT_GE(wrapped.y, 2.0f * static_cast<float>(FontCache::lineHeight(24)));
}

TEST(FontCache, EmptyTextHasOneLineOfHeightAndNoBitmap)
{
    // An empty label keeps the height of a line but has no width. Drawing it returns false, so
    // callers must be ready to get no bitmap.
    const Vec2 empty = FontCache::measureText("", 24);
    EXPECT_EQ(empty.x, 0);
    EXPECT_EQ(empty.y, static_cast<float>(FontCache::lineHeight(24)));
    FontCache::Bitmap bitmap;
    EXPECT_FALSE(FontCache::rasterize("", 24, 0, 0, bitmap));
}

}  // namespace

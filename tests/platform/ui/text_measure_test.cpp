// Text widths come from the UI font; the widths kept from earlier answers
// must be the ones for that exact text and size, however many other texts
// were measured in between.
#include "platform/ui/text_measure.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Measured {
    std::string text;
    int size;
    float width;
};

TEST(TextMeasureTest, AWidthMeasuredAgainIsTheSameAmongThousandsOfOthers)
{
    // Words of the same few lengths from a small alphabet of narrow and wide
    // letters, at two sizes: many share a length, so a kept width handed to
    // the wrong text would show.
    std::uint32_t state = 7;
    const auto next = [&state] { return state = state * 1664525u + 1013904223u; };
    const std::string letters = "iIlWMm1 .";
    std::vector<Measured> first;
    for (int i = 0; i < 4000; ++i) {
        std::string word;
        const int length = 2 + static_cast<int>(next() >> 30);
        for (int k = 0; k < length; ++k) word += letters[(next() >> 24) % letters.size()];
        const int size = (next() >> 31) ? 14 : 22;
        first.push_back({word, size, TextMeasure::width(word, size)});
    }
    for (auto it = first.rbegin(); it != first.rend(); ++it)
        EXPECT_EQ(TextMeasure::width(it->text, it->size), it->width) << "\"" << it->text << "\" at " << it->size;
    // And the narrow and wide letters do measure differently.
    EXPECT_LT(TextMeasure::width("iiii", 22), TextMeasure::width("WWWW", 22));
    EXPECT_LT(TextMeasure::width("WWWW", 14), TextMeasure::width("WWWW", 22));
}

TEST(TextMeasureTest, LongTextsAreMeasuredWhole)
{
    const std::string line(200, 'W');
    const float whole = TextMeasure::width(line, 16);
    EXPECT_GT(whole, 150 * TextMeasure::width("W", 16));
    EXPECT_EQ(TextMeasure::width(line, 16), whole);
}

}  // namespace

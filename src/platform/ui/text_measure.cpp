#include "platform/ui/text_measure.h"

#include "platform/core/log.h"

#include <SDL_ttf.h>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

class Fonts {
public:
    ~Fonts()
    {
        for (auto& [size, font] : fonts_) TTF_CloseFont(font);
        // Comes after the fonts are closed, since they need the library running, and only if
        // TTF_Init succeeded.
        if (initialised_) TTF_Quit();
    }

    TTF_Font* font(int size)
    {
        if (failed_) return nullptr;
        if (auto it = fonts_.find(size); it != fonts_.end()) return it->second;
        if (!initialised_) {
            if (TTF_Init() != 0) return fail(std::string("SDL_ttf: ") + TTF_GetError());
            initialised_ = true;
        }
        // Read once: best fit opens the font at many sizes, and each open
        // from the path would read and seek through the file again.
        if (file_.empty()) {
            std::ifstream in(TextMeasure::fontPath(), std::ios::binary);
            file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            if (file_.empty()) return fail(std::string("Cannot read the UI font ") + TextMeasure::fontPath());
        }
        SDL_RWops* rw = SDL_RWFromConstMem(file_.data(), static_cast<int>(file_.size()));
        TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
        if (!f) return fail(std::string("Cannot open the UI font ") + TextMeasure::fontPath() + ": " + TTF_GetError());
        fonts_.emplace(size, f);
        return f;
    }

    std::string scratch;  // NUL-terminated copies for SDL_ttf

private:
    TTF_Font* fail(const std::string& message)
    {
        Log::warning(message, "; text sizes are estimated");
        failed_ = true;
        return nullptr;
    }

    std::unordered_map<int, TTF_Font*> fonts_;
    std::vector<char> file_;  // the font file, which every open size reads from
    bool initialised_ = false;
    bool failed_ = false;
};

Fonts& fonts()
{
    static Fonts f;
    return f;
}

// Widths SDL_ttf gave, by text and size: HUD texts are laid out again each
// time they change, and wrapping measures every line's prefix word by word,
// so the same short strings come back many times a second. Direct-mapped and
// fixed in size, so a miss costs one shaping and no allocation; longer texts
// are measured every time.
class WidthCache {
public:
    static constexpr std::size_t kLongest = 55;

    const float* find(std::string_view text, int size) const
    {
        const Slot& s = slots_[slotOf(text, size)];
        if (s.size != size || s.length != text.size() || std::memcmp(s.bytes.data(), text.data(), text.size()) != 0)
            return nullptr;
        return &s.width;
    }

    void put(std::string_view text, int size, float width)
    {
        if (text.size() > kLongest) return;
        Slot& s = slots_[slotOf(text, size)];
        s.size = size;
        s.length = static_cast<std::uint8_t>(text.size());
        std::memcpy(s.bytes.data(), text.data(), text.size());
        s.width = width;
    }

private:
    struct Slot {
        int size = 0;  // 0: empty
        float width = 0;
        std::uint8_t length = 0;
        std::array<char, kLongest> bytes{};
    };
    static constexpr std::size_t kSlots = 1024;

    static std::size_t slotOf(std::string_view text, int size)
    {
        std::uint32_t h = 2166136261u ^ static_cast<std::uint32_t>(size);
        for (unsigned char c : text) h = (h ^ c) * 16777619u;
        return h & (kSlots - 1);
    }

    std::array<Slot, kSlots> slots_{};
};

WidthCache& widths()
{
    static WidthCache cache;
    return cache;
}

std::size_t codePoints(std::string_view s)
{
    std::size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts code
    // points: a two-byte letter adds one.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Bytes of the UTF-8 sequence that starts at s[i].
std::size_t sequenceLength(std::string_view s, std::size_t i)
{
    std::size_t n = 1;
    while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
    return n;
}

// end is excluded. An empty paragraph measures 0 and gives one empty line, which keeps blank lines
// in the text.
void breakParagraph(std::string_view text, std::size_t begin, std::size_t end, int size, float maxWidth,
                    std::vector<TextLineSpan>& lines)
{
    auto measure = [&](std::size_t a, std::size_t b) { return TextMeasure::width(text.substr(a, b - a), size); };
    if (maxWidth <= 0 || measure(begin, end) <= maxWidth) {
        lines.push_back({static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end - begin), measure(begin, end)});
        return;
    }
    std::size_t lineStart = begin;
    while (lineStart < end) {
        // Grow the line word by word while it fits.
        std::size_t fitEnd = lineStart;
        std::size_t i = lineStart;
        while (i < end) {
            // A word takes the spaces before it, so they count towards the width of the line.
            std::size_t wordEnd = i;
            while (wordEnd < end && text[wordEnd] == ' ') ++wordEnd;
            while (wordEnd < end && text[wordEnd] != ' ') ++wordEnd;
            // Measures the whole line again rather than adding up word widths, so spacing between
            // letters and words is included.
            if (measure(lineStart, wordEnd) > maxWidth) break;
            fitEnd = wordEnd;
            i = wordEnd;
        }
        if (fitEnd == lineStart) {
            // Not even one word fits: cut it between characters (at least one).
            std::size_t cut = lineStart + sequenceLength(text, lineStart);
            // The first character is taken whatever its width, so each round moves lineStart on
            // and the outer loop ends even when maxWidth is tiny.
            while (cut < end) {
                const std::size_t next = cut + sequenceLength(text, cut);
                if (measure(lineStart, next) > maxWidth) break;
                cut = next;
            }
            fitEnd = cut;
        }
        lines.push_back({static_cast<std::uint32_t>(lineStart), static_cast<std::uint32_t>(fitEnd - lineStart),
                         measure(lineStart, fitEnd)});
        lineStart = fitEnd;
        while (lineStart < end && text[lineStart] == ' ') ++lineStart;  // spaces at a break vanish
    }
}

}  // namespace

const char* TextMeasure::fontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

float TextMeasure::lineHeight(int pixelSize)
{
    if (TTF_Font* f = fonts().font(pixelSize)) return static_cast<float>(TTF_FontLineSkip(f));
    // The estimate without a font: 20 pixels gives 23.4.
    return static_cast<float>(pixelSize) * 1.17f;
}

float TextMeasure::width(std::string_view text, int pixelSize)
{
    if (text.empty()) return 0;
    if (text.size() <= WidthCache::kLongest)
        if (const float* known = widths().find(text, pixelSize)) return *known;
    if (TTF_Font* f = fonts().font(pixelSize)) {
        std::string& s = fonts().scratch;
        s.assign(text);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, s.c_str(), &w, &h) == 0) {
            widths().put(text, pixelSize, static_cast<float>(w));
            return static_cast<float>(w);
        }
    }
    return static_cast<float>(codePoints(text)) * static_cast<float>(pixelSize) * 0.55f;
}

void TextMeasure::wrap(std::string_view text, int pixelSize, float maxWidth, std::vector<TextLineSpan>& lines)
{
    lines.clear();
    std::size_t begin = 0;
    // The part after the last newline is handled before leaving, so text ending in a newline gets
    // a final empty line and empty text gives one line.
    while (true) {
        const std::size_t nl = text.find('\n', begin);
        const std::size_t end = nl == std::string_view::npos ? text.size() : nl;
        breakParagraph(text, begin, end, pixelSize, maxWidth, lines);
        if (nl == std::string_view::npos) break;
        begin = nl + 1;
    }
}

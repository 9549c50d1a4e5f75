/*
 * Measures and rasterises text with SDL_ttf, using one font file opened at each size that is asked
 * for. Both jobs get their font from a single shared Fonts object, which also holds the
 * measurement cache and starts SDL_ttf on first need. If the font cannot be opened, measuring
 * falls back to estimates while rasterize returns false. Nothing here takes a lock, so calls must
 * not overlap across threads.
 */
#include "platform/render/font_cache.h"

#include "platform/core/log.h"
#include "platform/render/text_key.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace {

// Owns the open fonts: callers borrow the pointers and must not close them or keep them beyond
// closeAll.
class Fonts {
public:
    ~Fonts() { closeAll(); }

    TTF_Font* font(int size)
    {
        // Clamped before the lookup, so sizes 600 and 900 share the font opened at 512.
        size = std::clamp(size, 1, 512);
        for (const auto& [s, f] : open_)
            if (s == size) return f;
        if (!ttfInitialised_) {
            if (TTF_Init() != 0) {
                reportOnce(std::string("SDL_ttf: ") + TTF_GetError());
                return nullptr;
            }
            ttfInitialised_ = true;  // SDL_ttf counts its users; we give ours back in closeAll
        }
        TTF_Font* f = TTF_OpenFont(path.c_str(), size);
        if (!f) {
            reportOnce("Cannot open the font \"" + path + "\": " + TTF_GetError());
            return nullptr;
        }
        open_.emplace_back(size, f);
        return f;
    }

    // Fonts have to be closed before TTF_Quit. The measurements go too, since they came from those
    // fonts. A later call to font() starts everything again.
    void closeAll()
    {
        for (const auto& [s, f] : open_) TTF_CloseFont(f);
        open_.clear();
        measured.clear();
        if (ttfInitialised_) TTF_Quit();
        ttfInitialised_ = false;
    }

    // SDL_ttf wants zero-terminated text; this buffer keeps its capacity.
    const char* terminated(std::string_view text)
    {
        // The returned pointer lasts only until the next call, which overwrites the buffer.
        scratch_.assign(text.data(), text.size());
        return scratch_.c_str();
    }

    std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::unordered_map<TextKey, Vec2, TextKeyHash, TextKeyEqual> measured;

private:
    void reportOnce(const std::string& message)
    {
        // One flag covers both messages, so a font that fails on every text call does not flood
        // the log.
        if (reported_) return;
        reported_ = true;
        Log::error(message);
    }

    std::vector<std::pair<int, TTF_Font*>> open_;
    std::string scratch_;
    bool ttfInitialised_ = false;
    bool reported_ = false;
};

Fonts& fonts()
{
    static Fonts f;
    return f;
}

// The caller must free the surface, and must expect null on failure. An align of 1 centres, 2 goes
// right and other values go left.
SDL_Surface* renderSurface(TTF_Font* font, const char* text, int wrap, int align = 0)
{
    TTF_SetFontWrappedAlign(font, align == 1 ? TTF_WRAPPED_ALIGN_CENTER : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_LEFT);
    // The wrapped renderer also honours '\n' (wrap 0: only there).
    return TTF_RenderUTF8_Blended_Wrapped(font, text, SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap));
}

}  // namespace

const std::string& FontCache::fontPath() { return fonts().path; }

void FontCache::setFontPath(const std::string& path)
{
    // font() matches by size alone, so without this an already open size would go on using the old
    // file.
    fonts().closeAll();
    fonts().path = path;
}

int FontCache::lineHeight(int size)
{
    TTF_Font* f = fonts().font(size);
    // Without a font, a line is taken as about 1.25 times the size: 20 gives 25.
    return f ? TTF_FontHeight(f) : size + size / 4;
}

Vec2 FontCache::measureText(std::string_view text, int size, float wrapWidth)
{
    Fonts& fs = fonts();
    // A width of 0.4 would truncate to 0, which means no wrapping, so positive widths are raised
    // to at least 1.
    const int wrap = wrapWidth > 0 ? std::max(1, static_cast<int>(wrapWidth)) : 0;
    if (auto it = fs.measured.find(TextKeyView{text, size, wrap, 0}); it != fs.measured.end()) return it->second;

    // Empty text keeps this result: no width, but one line of height.
    Vec2 result{0, static_cast<float>(lineHeight(size))};
    if (TTF_Font* f = fs.font(size); f && !text.empty()) {
        const char* s = fs.terminated(text);
        // A single unwrapped line can be sized without rendering it.
        if (wrap == 0 && text.find('\n') == std::string_view::npos) {
            int w = 0, h = 0;
            if (TTF_SizeUTF8(f, s, &w, &h) == 0) result = {static_cast<float>(w), static_cast<float>(h)};
        } else if (SDL_Surface* surface = renderSurface(f, s, wrap)) {
            // Wrapped layout is only known by laying it out; done once per key.
            result = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
            SDL_FreeSurface(surface);
        }
    } else if (!text.empty()) {
        // Ten bytes at size 20 give 110. It counts bytes, so multi-byte UTF-8 characters come out
        // wider.
        result.x = static_cast<float>(text.size()) * static_cast<float>(size) * 0.55f;  // no font: a rough guess
    }
    // Checked before the insert, so the cache peaks at 4097 entries and then starts afresh.
    if (fs.measured.size() > 4096) fs.measured.clear();  // changing texts (timers) must not pile up
    fs.measured.emplace(TextKey(TextKeyView{text, size, wrap, 0}), result);
    return result;
}

// On failure the bitmap's width and height are 0, but its rgba may still hold old pixels, so
// callers must go by the return value.
bool FontCache::rasterize(std::string_view text, int size, float wrapWidth, int align, Bitmap& out)
{
    out.width = out.height = 0;
    if (text.empty()) return false;
    Fonts& fs = fonts();
    TTF_Font* f = fs.font(size);
    if (!f) return false;
    const int wrap = wrapWidth > 0 ? std::max(1, static_cast<int>(wrapWidth)) : 0;
    SDL_Surface* surface = renderSurface(f, fs.terminated(text), wrap, align);
    if (!surface) return false;
    // In this format the bytes lie in memory as R, G, B, A on a little-endian machine.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    SDL_LockSurface(rgba);
    // Surface rows may be padded, making pitch larger than width * 4; copying row by row leaves
    // the padding out.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch),
                    static_cast<std::size_t>(out.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    // Coverage lives in alpha; white everywhere keeps filtered edges from darkening.
    for (std::size_t i = 0; i < out.rgba.size(); i += 4) out.rgba[i] = out.rgba[i + 1] = out.rgba[i + 2] = 255;
    return true;
}

// The small set of sprites the game's widgets use, generated rather than
// loaded: "white", "circle", "ring", "crosshair", "arrow" (pointing up),
// "rounded", "frame", "checkmark", "triangle" (pointing up), "gradient"
// (clear at the bottom to opaque at the top). Each is white with its shape
// in alpha, so an Image colour tints it.
#pragma once

#include "platform/data/field_reader.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct SpriteInfo {
    const char* name;
    int width, height;  // native size in pixels (and canvas units)
    float border;       // slice border in native pixels; 0 for sprites that only stretch
    // Radius (in half sizes, from the centre) of an ellipse the sprite leaves
    // fully clear, bilinear filtering included; 0 for none. A stretched draw
    // skips it, so a full-screen overlay shades only where it shows.
    float clearRadius;
};

class SpriteSet {
public:
    static int count();
    static const SpriteInfo& info(int id);  // 0 <= id < count()
    static int find(std::string_view name);  // -1 when unknown
    // RGBA8 pixels at the native size, top row first.
    static void rasterize(int id, std::vector<std::uint8_t>& rgba);

    // A picture made at run time (a downloaded icon), drawn like any sprite
    // (an Image colour still tints it). The same name again replaces its
    // pixels under the same id, so a screen opened twice does not pile up
    // copies; generation() tells the renderer to upload it again.
    static int addPicture(const std::string& name, int width, int height, std::vector<std::uint8_t> rgba);
    static int generation(int id);  // 0 for the built-in sprites
};

// A sprite reference in scene data and code: a name from the set ("white" by default).
struct Sprite {
    int id = 0;
    static Sprite named(std::string_view name);  // "white" when unknown
    std::string_view name() const { return SpriteSet::info(id).name; }
    bool operator==(const Sprite&) const = default;
};

template <> struct FieldCodec<Sprite> {
    static void read(const Json& j, Sprite& out, FieldReader& r);
};

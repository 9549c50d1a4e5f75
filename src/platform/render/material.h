// The look of a mesh: a base colour, an optional procedural pattern and
// whether it ignores lighting. Patterns are computed in the fragment shader,
// so there are no texture files to ship.
#pragma once

#include "platform/core/math.h"
#include "platform/data/field_reader.h"

enum class TextureKind { None = 0, Checker = 1, Noise = 2, Stripes = 3, Brick = 4, Sand = 5, Concrete = 6, Grass = 7, Asphalt = 8, Planks = 9 };

struct Material {
    Color color = Color::white();  // alpha below 1 draws blended, after the opaque objects
    TextureKind texture = TextureKind::None;
    float textureScale = 1.0f;     // size of one pattern tile in metres
    bool emissive = false;         // unlit, full colour (lamps, screens, muzzle glow)

    bool transparent() const { return color.a < 0.999f; }
};

// Scene files: "material": {"color": "#808080", "texture": "checker", "textureScale": 2, "emissive": false}.
// Keys not given keep their current value, so template overrides can change one of them.
template <> struct FieldCodec<Material> {
    static void read(const Json& j, Material& out, FieldReader& r);
};

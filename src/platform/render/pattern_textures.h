// The procedural material patterns, baked once into tileable greyscale
// layers (one per TextureKind after None) for a GL texture array. Sampling a
// mip-mapped texture is cheaper on software GL than working a pattern out per
// pixel, and it does not shimmer in the distance.
#pragma once

#include "platform/render/material.h"

#include <cstdint>
#include <vector>

class PatternTextures {
public:
    static constexpr int kLayers = 9;  // checker, noise, stripes, brick, then the grounds: sand, concrete, grass, asphalt, planks
    static constexpr int kSize = 256;

    // kLayers layers of kSize x kSize brightness bytes, layer after layer.
    static std::vector<std::uint8_t> build();
    // Layer of a pattern kind, or -1 for None.
    static int layer(TextureKind kind) { return static_cast<int>(kind) - 1; }
    // How many pattern tiles one repeat of a layer spans (a checker layer
    // holds 2 x 2 cells, a brick layer 4 bricks by 8 courses ...).
    static float tilesPerRepeat(TextureKind kind);
};

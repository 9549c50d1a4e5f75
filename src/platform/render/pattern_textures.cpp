/*
 * Bakes the material patterns into greyscale bytes. Each pattern is a function from u, v in 0..1
 * to a brightness, and the build samples them texel by texel into consecutive layers. The
 * functions keep no state, so repeated builds give the same bytes.
 */
#include "platform/render/pattern_textures.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int N = PatternTextures::kSize;

// Adding 0.5 rounds to nearest: 0.5 becomes 127.5, then 128.
std::uint8_t byte(float brightness) { return static_cast<std::uint8_t>(std::clamp(brightness, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Integer hash to 0..1, for lattice values and brick shades.
float hash(int x, int y, int seed)
{
    // Unsigned arithmetic wraps, so large products and negative coordinates stay well defined.
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + static_cast<unsigned>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Value noise on a lattice of `cells` per side that wraps, so the layer tiles.
float periodicNoise(float u, float v, int cells, int seed)
{
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    // Smoothstep weights have zero slope at lattice points, which hides creases between cells.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    // The double modulo also wraps negatives: with 16 cells, 16 reads 0 and -1 reads 15.
    const auto at = [&](int i, int j) { return hash(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed); };
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

float checker(float u, float v) { return ((u < 0.5f) == (v < 0.5f)) ? 1.0f : 0.7f; }

// The octave weights add up to 1, so the result lies in 0.65..0.95. Both cell counts are whole,
// which keeps the sum tileable.
float noise(float u, float v) { return 0.65f + 0.3f * (0.65f * periodicNoise(u, v, 16, 1) + 0.35f * periodicNoise(u, v, 44, 2)); }

float stripes(float, float v) { return v < 0.5f ? 1.0f : 0.75f; }

// 4 bricks long, 8 courses high; every other course shifted by half a brick.
float brick(float u, float v)
{
    const float cy = v * 8.0f;
    const int course = static_cast<int>(cy);
    float cx = u * 4.0f + (course % 2 ? 0.5f : 0.0f);
    // In a shifted course cx reaches 4.5; the modulo gives the brick cut by the right edge the
    // same column, and so the same shade, as its other half on the left.
    const int column = static_cast<int>(cx) % 4;
    cx -= std::floor(cx);
    const float fy = cy - static_cast<float>(course);
    // Bricks are twice as long as high in u, v, so 0.04 and 0.08 give joints of equal width, 0.01
    // of the layer.
    if (cx < 0.04f || fy < 0.08f) return 0.6f;
    return 0.92f + 0.12f * hash(column, course, 3) - 0.06f;
}

}  // namespace

float PatternTextures::tilesPerRepeat(TextureKind kind)
{
    switch (kind) {
    case TextureKind::Checker: return 2.0f;
    case TextureKind::Noise: return 4.0f;
    case TextureKind::Stripes: return 1.0f;
    case TextureKind::Brick: return 4.0f;
    case TextureKind::None: break;
    }
    return 1.0f;
}

std::vector<std::uint8_t> PatternTextures::build()
{
    std::vector<std::uint8_t> out(static_cast<std::size_t>(kLayers) * N * N);
    // The order must follow TextureKind after None, because layer() is the kind minus 1.
    float (*const patterns[kLayers])(float, float) = {checker, noise, stripes, brick};
    for (int l = 0; l < kLayers; ++l)
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                // Samples at texel centres, so u and v never reach 0 or 1.
                const float u = (static_cast<float>(x) + 0.5f) / N, v = (static_cast<float>(y) + 0.5f) / N;
                out[(static_cast<std::size_t>(l) * N + static_cast<std::size_t>(y)) * N + static_cast<std::size_t>(x)] = byte(patterns[l](u, v));
            }
    return out;
}

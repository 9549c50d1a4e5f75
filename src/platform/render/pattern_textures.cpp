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

// Value noise on a lattice of cellsU x cellsV that wraps, so the layer tiles.
float periodicNoise(float u, float v, int cellsU, int cellsV, int seed)
{
    const float x = u * static_cast<float>(cellsU), y = v * static_cast<float>(cellsV);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const auto at = [&](int i, int j) { return hash(((i % cellsU) + cellsU) % cellsU, ((j % cellsV) + cellsV) % cellsV, seed); };
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

float periodicNoise(float u, float v, int cells, int seed) { return periodicNoise(u, v, cells, cells, seed); }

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

// Grain that changes from texel to texel yet still tiles (the layer is addressed by texel).
float grain(float u, float v, int seed)
{
    return hash(static_cast<int>(u * N) % N, static_cast<int>(v * N) % N, seed);
}

// Ground: fine grains over soft drifts, with wind ripples running across.
float sand(float u, float v)
{
    const float drift = periodicNoise(u, v, 6, 11);
    const float ripple = std::sin(6.2831853f * (v * 14.0f + 1.5f * periodicNoise(u, v, 4, 12)));
    return 0.8f + 0.12f * drift + 0.05f * ripple + 0.06f * (grain(u, v, 13) - 0.5f);
}

// Cast slabs, 2 x 2 a repeat, each a slightly different shade, with dark joints and pitting.
float concrete(float u, float v)
{
    const float cx = u * 2.0f, cy = v * 2.0f;
    const int ix = static_cast<int>(cx), iy = static_cast<int>(cy);
    const float fx = cx - static_cast<float>(ix), fy = cy - static_cast<float>(iy);
    if (fx < 0.012f || fy < 0.012f) return 0.55f;
    const float pits = grain(u, v, 21) > 0.97f ? -0.12f : 0.0f;
    return 0.86f + 0.08f * (hash(ix, iy, 22) - 0.5f) + 0.1f * (periodicNoise(u, v, 20, 23) - 0.5f) + pits
         + 0.05f * (grain(u, v, 24) - 0.5f);
}

// Tufts: clumps of darker and lighter blades, the blades short streaks along v.
float grass(float u, float v)
{
    const float clumps = periodicNoise(u, v, 10, 31);
    const float blades = hash(static_cast<int>(u * N) % N, static_cast<int>(v * N / 4.0f) % (N / 4), 32);
    return 0.62f + 0.28f * clumps + 0.18f * (blades - 0.5f) + 0.08f * (periodicNoise(u, v, 40, 33) - 0.5f);
}

// Tarmac: a dense speckle of stones, patches worn lighter, the odd dark crack.
float asphalt(float u, float v)
{
    const float stones = grain(u, v, 41);
    const float wear = periodicNoise(u, v, 8, 42);
    const float crack = std::abs(periodicNoise(u, v, 5, 43) - 0.5f) < 0.008f ? -0.2f : 0.0f;
    return 0.72f + 0.2f * (stones - 0.5f) + 0.14f * wear + crack;
}

// Deck planks: 4 planks a repeat laid along v, each its own shade, grain running along it,
// dark seams between planks and butt joints staggered from plank to plank.
float planks(float u, float v)
{
    const float px = u * 4.0f;
    const int plank = static_cast<int>(px);
    const float fx = px - static_cast<float>(plank);
    float along = v + 0.37f * static_cast<float>(plank);
    along -= std::floor(along);
    if (fx < 0.05f || along < 0.012f) return 0.45f;
    const float fibre = periodicNoise(u, v, 64, 6, 51 + plank);
    return 0.82f + 0.12f * (hash(plank, 0, 52) - 0.5f) + 0.16f * (fibre - 0.5f) + 0.04f * (grain(u, v, 53) - 0.5f);
}

}  // namespace

float PatternTextures::tilesPerRepeat(TextureKind kind)
{
    switch (kind) {
    case TextureKind::Checker: return 2.0f;
    case TextureKind::Noise: return 4.0f;
    case TextureKind::Stripes: return 1.0f;
    case TextureKind::Brick: return 4.0f;
    case TextureKind::Sand: return 4.0f;
    case TextureKind::Concrete: return 2.0f;
    case TextureKind::Grass: return 4.0f;
    case TextureKind::Asphalt: return 4.0f;
    case TextureKind::Planks: return 4.0f;
    case TextureKind::None: break;
    }
    return 1.0f;
}

std::vector<std::uint8_t> PatternTextures::build()
{
    std::vector<std::uint8_t> out(static_cast<std::size_t>(kLayers) * N * N);
    float (*const patterns[kLayers])(float, float) = {checker, noise, stripes, brick, sand, concrete, grass, asphalt, planks};
    for (int l = 0; l < kLayers; ++l)
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                const float u = (static_cast<float>(x) + 0.5f) / N, v = (static_cast<float>(y) + 0.5f) / N;
                out[(static_cast<std::size_t>(l) * N + static_cast<std::size_t>(y)) * N + static_cast<std::size_t>(x)] = byte(patterns[l](u, v));
            }
    return out;
}

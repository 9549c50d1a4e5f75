// The baked material patterns: every layer tiles without a seam (its last
// column runs on into its first like any two neighbours do), and none is flat.
#include "platform/render/pattern_textures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int N = PatternTextures::kSize;

int at(const std::vector<std::uint8_t>& layers, int layer, int x, int y)
{
    return layers[(static_cast<std::size_t>(layer) * N + static_cast<std::size_t>((y + N) % N)) * N +
                  static_cast<std::size_t>((x + N) % N)];
}

TEST(PatternTextures, EveryLayerTilesWithoutASeamAndShowsAPattern)
{
    const std::vector<std::uint8_t> layers = PatternTextures::build();
    ASSERT_EQ(layers.size(), static_cast<std::size_t>(PatternTextures::kLayers) * N * N);
    for (int l = 0; l < PatternTextures::kLayers; ++l) {
        // The step from one column (row) to the next, summed down it; across the wrap it may be no
        // larger than the largest step inside, joints and seams of the pattern included.
        const auto stepX = [&](int x) {
            long sum = 0;
            for (int i = 0; i < N; ++i) sum += std::abs(at(layers, l, x, i) - at(layers, l, x - 1, i));
            return sum;
        };
        const auto stepY = [&](int y) {
            long sum = 0;
            for (int i = 0; i < N; ++i) sum += std::abs(at(layers, l, i, y) - at(layers, l, i, y - 1));
            return sum;
        };
        long insideX = 0, insideY = 0;
        for (int k = 1; k < N; ++k) {
            insideX = std::max(insideX, stepX(k));
            insideY = std::max(insideY, stepY(k));
        }
        EXPECT_LE(stepX(0), insideX + N) << "layer " << l << " has a seam across x";
        EXPECT_LE(stepY(0), insideY + N) << "layer " << l << " has a seam across y";
        int lo = 255, hi = 0;
        for (int i = 0; i < N; i += 3)
            for (int j = 0; j < N; j += 7) {
                lo = std::min(lo, at(layers, l, i, j));
                hi = std::max(hi, at(layers, l, i, j));
            }
        EXPECT_GT(hi - lo, 20) << "layer " << l << " is flat";
    }
}

}  // namespace

// The navmesh bake's first stages on the W1 level (200 m ground, 300 boxes,
// seed 1) cut into the 16 tiles of 250 cells the W1 bake uses: rasterising
// and the three span filters, Recast's calls against ours, timed around the
// stage alone (heightfields are made and freed outside the clock), big
// blocks kept for the next tile as the bake keeps them. Each
// iteration is the whole level, all 16 tiles.
#include "platform/nav/recast/heightfield_rasteriser.h"
#include "platform/nav/recast/recast_block_cache.h"
#include "platform/nav/recast/span_filters.h"

#include "w1/w1_layout.h"

#include <Recast.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

struct Level {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    float top = 0;
};

// Boxes as the bake sees them: five faces each (the ground's underside is
// left out by the bake, and a box's bottom lies on the ground).
void addBox(Level& l, const w1::Box& b)
{
    const float lo[3] = {static_cast<float>(b.centre.x - b.size.x / 2), static_cast<float>(b.centre.y - b.size.y / 2),
                         static_cast<float>(b.centre.z - b.size.z / 2)};
    const float hi[3] = {static_cast<float>(b.centre.x + b.size.x / 2), static_cast<float>(b.centre.y + b.size.y / 2),
                         static_cast<float>(b.centre.z + b.size.z / 2)};
    static const int faces[5][4] = {{2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    const int first = static_cast<int>(l.verts.size() / 3);
    for (int i = 0; i < 8; ++i) {
        l.verts.push_back((i & 1) ? hi[0] : lo[0]);
        l.verts.push_back((i & 2) ? hi[1] : lo[1]);
        l.verts.push_back((i & 4) ? hi[2] : lo[2]);
    }
    for (const auto& f : faces)
        for (const int k : {0, 1, 2, 0, 2, 3}) l.tris.push_back(first + f[k]);
    l.top = std::max(l.top, hi[1]);
}

const Level& level()
{
    static const Level l = [] {
        Level out;
        const w1::Layout layout = w1::makeLayout(0);
        addBox(out, layout.level.ground);
        for (const w1::Box& b : layout.level.boxes) addBox(out, b);
        const int n = static_cast<int>(out.tris.size() / 3);
        out.areas.assign(static_cast<std::size_t>(n), RC_NULL_AREA);
        rcContext ctx(false);
        rcMarkWalkableTriangles(&ctx, 45.0f, out.verts.data(), static_cast<int>(out.verts.size() / 3), out.tris.data(), n,
                                out.areas.data());
        return out;
    }();
    return l;
}

constexpr int kTiles = 4, kTileCells = 250, kBorder = 5, kClimb = 2, kHeight = 9;
constexpr float kCell = 0.2f;

rcHeightfield* emptyTile(int tx, int ty)
{
    const float width = kTileCells * kCell, margin = kBorder * kCell;
    const float bmin[3] = {-100 + static_cast<float>(tx) * width - margin, (std::floor(-1.0f / kCell) - 1.0f) * kCell + 0.01f * kCell,
                           -100 + static_cast<float>(ty) * width - margin};
    const float bmax[3] = {bmin[0] + width + 2 * margin, level().top, bmin[2] + width + 2 * margin};
    rcContext ctx(false);
    rcHeightfield* hf = rcAllocHeightfield();
    rcCreateHeightfield(&ctx, *hf, kTileCells + 2 * kBorder, kTileCells + 2 * kBorder, bmin, bmax, kCell, kCell);
    return hf;
}

void rasteriseWithRecast(rcHeightfield& hf)
{
    const Level& l = level();
    rcContext ctx(false);
    rcRasterizeTriangles(&ctx, l.verts.data(), static_cast<int>(l.verts.size() / 3), l.tris.data(), l.areas.data(),
                         static_cast<int>(l.areas.size()), hf, kClimb);
}

void rasteriseWithOurs(rcHeightfield& hf)
{
    const Level& l = level();
    rasteriseTriangles(l.verts.data(), l.tris.data(), l.areas.data(), static_cast<int>(l.areas.size()), hf, kClimb);
}

void filterWithRecast(rcHeightfield& hf)
{
    rcContext ctx(false);
    rcFilterLowHangingWalkableObstacles(&ctx, kClimb, hf);
    rcFilterLedgeSpans(&ctx, kHeight, kClimb, hf);
    rcFilterWalkableLowHeightSpans(&ctx, kHeight, hf);
}

void filterWithOurs(rcHeightfield& hf) { filterSpans(kHeight, kClimb, hf); }

// Times `stage` on every tile, after `before` (outside the clock).
template <void (*Before)(rcHeightfield&), void (*Stage)(rcHeightfield&)>
void timeTiles(benchmark::State& state)
{
    // As in a bake: big blocks freed by one tile serve the next.
    const RecastBlockCache::Scope reuseBuffers;
    for (auto _ : state) {
        double seconds = 0;
        for (int t = 0; t < kTiles * kTiles; ++t) {
            rcHeightfield* hf = emptyTile(t % kTiles, t / kTiles);
            Before(*hf);
            const auto start = std::chrono::steady_clock::now();
            Stage(*hf);
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            benchmark::DoNotOptimize(hf->spans);
            rcFreeHeightField(hf);
        }
        state.SetIterationTime(seconds);
    }
}

void nothing(rcHeightfield&) {}

void BM_RasteriseRecast(benchmark::State& s) { timeTiles<nothing, rasteriseWithRecast>(s); }
void BM_RasteriseOurs(benchmark::State& s) { timeTiles<nothing, rasteriseWithOurs>(s); }
void BM_FiltersRecast(benchmark::State& s) { timeTiles<rasteriseWithRecast, filterWithRecast>(s); }
void BM_FiltersOurs(benchmark::State& s) { timeTiles<rasteriseWithRecast, filterWithOurs>(s); }

BENCHMARK(BM_RasteriseRecast)->UseManualTime()->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RasteriseOurs)->UseManualTime()->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiltersRecast)->UseManualTime()->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiltersOurs)->UseManualTime()->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace

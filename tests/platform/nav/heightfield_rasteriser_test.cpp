// Our heightfield rasteriser and span filters against Recast's own: the same
// spans, column by column, for soups of awkward triangles, boxes and stairs,
// and tiles of a large seeded box field like the benchmark's.
#include "heightfield_compare.h"

#include <RecastAlloc.h>

#include <cmath>
#include <functional>
#include <random>
#include <ostream>
#include <set>

namespace {

struct Scene {
    TriangleSoup soup;
    GridBox grid;
    int walkableHeight = 9;
    int walkableClimb = 2;
};

// A small grid that starts off the cell lines of the world, as tiles do.
GridBox smallGrid() { return GridBox{{-3.3f, -1.1f, 2.7f}, {5.1f, 3.7f, 10.2f}, 0.3f, 0.2f}; }

float lineX(const GridBox& g, int i) { return g.bmin[0] + static_cast<float>(i) * g.cs; }
float lineZ(const GridBox& g, int i) { return g.bmin[2] + static_cast<float>(i) * g.cs; }

using Rng = std::mt19937;

float uniform(Rng& rng, float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }

unsigned char anyArea(Rng& rng)
{
    const int pick = static_cast<int>(rng() % 4);
    return pick == 0 ? RC_NULL_AREA : pick == 1 ? RC_WALKABLE_AREA : static_cast<unsigned char>(1 + rng() % 62);
}

// Triangles anywhere around the grid, some reaching out of it on every side.
Scene randomSoup(unsigned seed, float size)
{
    Scene s;
    s.grid = smallGrid();
    Rng rng(seed);
    const GridBox& g = s.grid;
    for (int t = 0; t < 300; ++t) {
        float c[3] = {uniform(rng, g.bmin[0] - 1, g.bmax[0] + 1), uniform(rng, g.bmin[1] - 0.5f, g.bmax[1] + 0.5f),
                      uniform(rng, g.bmin[2] - 1, g.bmax[2] + 1)};
        float p[3][3];
        for (auto& v : p)
            for (int k = 0; k < 3; ++k) v[k] = c[k] + uniform(rng, -size, size);
        s.soup.add(p[0], p[1], p[2], anyArea(rng));
    }
    return s;
}

// Corners exactly on cell lines, on the grid's bounds and on cell heights;
// half of them flat.
Scene onCellLines(unsigned seed)
{
    Scene s;
    s.grid = smallGrid();
    const GridBox& g = s.grid;
    int w = 0, h = 0;
    rcCalcGridSize(g.bmin, g.bmax, g.cs, &w, &h);
    Rng rng(seed);
    const auto cellLine = [&](bool alongX) {
        const int i = static_cast<int>(rng() % static_cast<unsigned>((alongX ? w : h) + 3)) - 1;
        const int kind = static_cast<int>(rng() % 4);
        if (kind == 0) return alongX ? g.bmin[0] : g.bmin[2];
        if (kind == 1) return alongX ? g.bmax[0] : g.bmax[2];
        // The very value Recast cuts at: the cell's start plus one cell.
        return (alongX ? lineX(g, i) : lineZ(g, i)) + (kind == 2 ? g.cs : 0.0f);
    };
    for (int t = 0; t < 400; ++t) {
        const bool flat = t % 2 == 0;
        const float y0 = g.bmin[1] + static_cast<float>(rng() % 26) * g.ch;
        float p[3][3];
        for (auto& v : p) {
            v[0] = cellLine(true);
            v[1] = flat ? y0 : g.bmin[1] + static_cast<float>(rng() % 26) * g.ch;
            v[2] = cellLine(false);
        }
        s.soup.add(p[0], p[1], p[2], anyArea(rng));
    }
    return s;
}

// Flat triangles of all sizes, some as big as the grid, at heights in and
// out of the grid's range.
Scene flatTriangles(unsigned seed)
{
    Scene s;
    s.grid = smallGrid();
    const GridBox& g = s.grid;
    Rng rng(seed);
    for (int t = 0; t < 300; ++t) {
        const float size = t % 10 == 0 ? 12.0f : uniform(rng, 0.05f, 3.0f);
        const float y = uniform(rng, g.bmin[1] - 0.3f, g.bmax[1] + 0.3f);
        const float cx = uniform(rng, g.bmin[0] - 1, g.bmax[0] + 1), cz = uniform(rng, g.bmin[2] - 1, g.bmax[2] + 1);
        float p[3][3];
        for (auto& v : p) v[0] = cx + uniform(rng, -size, size), v[1] = y, v[2] = cz + uniform(rng, -size, size);
        s.soup.add(p[0], p[1], p[2], anyArea(rng));
    }
    return s;
}

// Vertical and near-vertical walls: two corners above one another.
Scene steepWalls(unsigned seed)
{
    Scene s;
    s.grid = smallGrid();
    const GridBox& g = s.grid;
    Rng rng(seed);
    for (int t = 0; t < 300; ++t) {
        float a[3] = {uniform(rng, g.bmin[0], g.bmax[0]), uniform(rng, g.bmin[1] - 0.5f, g.bmax[1]),
                      uniform(rng, g.bmin[2], g.bmax[2])};
        float b[3] = {a[0] + (t % 3 == 0 ? 1e-4f : 0.0f), a[1] + uniform(rng, 0.1f, 3.0f), a[2]};
        float c[3] = {a[0] + uniform(rng, -2, 2), uniform(rng, a[1], b[1]), a[2] + uniform(rng, -2, 2)};
        s.soup.add(a, b, c, anyArea(rng));
    }
    return s;
}

// Triangles wholly outside the grid on each side, above and below it, and
// ones touching its bounds from outside.
Scene outsideTheGrid()
{
    Scene s;
    s.grid = smallGrid();
    const GridBox& g = s.grid;
    const float midY = 0.5f * (g.bmin[1] + g.bmax[1]);
    const float offsets[][3] = {{-20, 0, 0}, {20, 0, 0}, {0, 0, -20}, {0, 0, 20}, {0, 10, 0}, {0, -10, 0}};
    for (const auto& o : offsets) {
        const float a[3] = {o[0], midY + o[1], 5 + o[2]}, b[3] = {o[0] + 2, midY + o[1] + 0.5f, 6 + o[2]},
                    c[3] = {o[0] + 1, midY + o[1], 8 + o[2]};
        s.soup.add(a, b, c, RC_WALKABLE_AREA);
    }
    // Touching: an edge on bmin.x, a corner on bmax.z, a flat one at the top and the bottom of the range.
    const float t0[3][3] = {{g.bmin[0], midY, 4}, {g.bmin[0] - 2, midY, 5}, {g.bmin[0], midY + 1, 6}};
    const float t1[3][3] = {{1, midY, g.bmax[2]}, {2, midY, g.bmax[2] + 2}, {0, midY, g.bmax[2] + 1}};
    const float t2[3][3] = {{-2, g.bmax[1], 4}, {3, g.bmax[1], 4}, {0, g.bmax[1], 9}};
    const float t3[3][3] = {{-2, g.bmin[1], 4}, {3, g.bmin[1], 4}, {0, g.bmin[1], 9}};
    const float t4[3][3] = {{-2, g.bmin[1] - 0.01f, 4}, {3, g.bmin[1] - 0.01f, 4}, {0, g.bmin[1] - 0.01f, 9}};
    for (const auto* t : {t0, t1, t2, t3, t4}) s.soup.add(t[0], t[1], t[2], RC_WALKABLE_AREA);
    return s;
}

// A span range taller than the 13 bits of a span: tops clamp at the limit.
Scene tallerThanSpans(unsigned seed)
{
    Scene s = randomSoup(seed, 1.5f);
    s.grid.ch = 0.0005f;
    return s;
}

void addFloor(TriangleSoup& soup, float x0, float z0, float x1, float z1, float y)
{
    const float a[3] = {x0, y, z0}, b[3] = {x0, y, z1}, c[3] = {x1, y, z1}, d[3] = {x1, y, z0};
    soup.add(a, b, c, RC_WALKABLE_AREA);
    soup.add(a, c, d, RC_WALKABLE_AREA);
}

// Stairs whose steps rise exactly the climb and one cell more, boxes stacked
// on boxes, kerbs, a slab too low to walk under and a ramp.
Scene boxesAndStairs()
{
    Scene s;
    s.grid = GridBox{{-10.0f, -0.198f, -10.0f}, {10.0f, 6.0f, 10.0f}, 0.2f, 0.2f};
    TriangleSoup& soup = s.soup;
    addFloor(soup, -12, -12, 12, 12, 0);
    for (int step = 0; step < 6; ++step) {
        const float climb = 0.4f, tooHigh = 0.6f;
        const float lo[3] = {-8.0f + 0.6f * static_cast<float>(step), 0, -8}, hi[3] = {-5.0f, climb * static_cast<float>(step + 1), -6};
        soup.addBox(lo, hi);
        const float lo2[3] = {-8.0f + 0.6f * static_cast<float>(step), 0, -4}, hi2[3] = {-5.0f, tooHigh * static_cast<float>(step + 1), -2};
        soup.addBox(lo2, hi2);
    }
    for (int level = 0; level < 4; ++level) {
        const float inset = 0.3f * static_cast<float>(level);
        const float lo[3] = {1 + inset, 0.8f * static_cast<float>(level), 1 + inset},
                    hi[3] = {5 - inset, 0.8f * static_cast<float>(level + 1), 5 - inset};
        soup.addBox(lo, hi);
    }
    const float kerbs[][6] = {{-8, 0, 2, -2, 0.2f, 2.4f}, {-8, 0, 4, -2, 0.4f, 4.4f}, {-8, 0, 6, -2, 0.6f, 6.4f}};
    for (const auto& k : kerbs) soup.addBox(k, k + 3);
    const float slabLo[3] = {2, 1.6f, -8}, slabHi[3] = {6, 1.8f, -3};
    soup.addBox(slabLo, slabHi);
    const float r0[3] = {6, 0, 6}, r1[3] = {9, 2.5f, 6}, r2[3] = {9, 2.5f, 9}, r3[3] = {6, 0, 9};
    soup.add(r0, r3, r2, RC_WALKABLE_AREA);
    soup.add(r0, r2, r1, RC_WALKABLE_AREA);
    soup.markBySlope(45);
    return s;
}

// The benchmark's kind of level: a 200 m ground slab and 300 seeded boxes,
// cut into tiles of 250 cells with a border as the tiled bake does.
Scene boxFieldTile(int tx, int ty)
{
    Scene s;
    TriangleSoup& soup = s.soup;
    std::uint32_t state = 1;
    const auto next = [&state] {
        state = 1664525u * state + 1013904223u;
        return static_cast<float>(state / 4294967296.0);
    };
    const float groundLo[3] = {-100, -1, -100}, groundHi[3] = {100, 0, 100};
    soup.addBox(groundLo, groundHi);
    float top = 0;
    for (int i = 0; i < 300; ++i) {
        const float cx = -95 + 190 * next(), cz = -95 + 190 * next();
        const float sx = 1 + 4 * next(), sy = 0.5f + 3.5f * next(), sz = 1 + 4 * next();
        const float lo[3] = {cx - sx / 2, 0, cz - sz / 2}, hi[3] = {cx + sx / 2, sy, cz + sz / 2};
        soup.addBox(lo, hi);
        top = std::max(top, sy);
    }
    soup.markBySlope(45);
    const float cs = 0.2f, ch = 0.2f;
    const int tile = 250, border = 5;
    GridBox& g = s.grid;
    g.cs = cs, g.ch = ch;
    g.bmin[1] = (std::floor(-1.0f / ch) - 1.0f) * ch + 0.01f * ch;
    g.bmax[1] = top;
    const float width = static_cast<float>(tile) * cs, margin = static_cast<float>(border) * cs;
    g.bmin[0] = -100 + static_cast<float>(tx) * width - margin;
    g.bmin[2] = -100 + static_cast<float>(ty) * width - margin;
    g.bmax[0] = -100 + static_cast<float>(tx + 1) * width + margin;
    g.bmax[2] = -100 + static_cast<float>(ty + 1) * width + margin;
    return s;
}

struct Fixture {
    const char* name;
    std::function<Scene()> make;
};

const Fixture kFixtures[] = {
    {"RandomLarge", [] { return randomSoup(1, 2.5f); }},
    {"RandomMedium", [] { return randomSoup(2, 0.8f); }},
    {"RandomTiny", [] { return randomSoup(3, 0.05f); }},
    {"OnCellLines", [] { return onCellLines(4); }},
    {"OnCellLinesAgain", [] { return onCellLines(5); }},
    {"Flat", [] { return flatTriangles(6); }},
    {"SteepWalls", [] { return steepWalls(7); }},
    {"OutsideTheGrid", [] { return outsideTheGrid(); }},
    {"TallerThanSpans", [] { return tallerThanSpans(8); }},
    {"BoxesAndStairs", [] { return boxesAndStairs(); }},
    {"BoxFieldCornerTile", [] { return boxFieldTile(0, 0); }},
    {"BoxFieldMiddleTile", [] { return boxFieldTile(1, 2); }},
    {"BoxFieldFarTile", [] { return boxFieldTile(3, 3); }},
};

void PrintTo(const Fixture& f, std::ostream* os) { *os << f.name; }

class HeightfieldRasteriserTest : public testing::TestWithParam<Fixture> {};

TEST_P(HeightfieldRasteriserTest, RasterisesTheSpansRecastDoes)
{
    const Scene s = GetParam().make();
    HeightfieldPtr want = rasterisedByRecast(s.soup, s.grid, s.walkableClimb);
    HeightfieldPtr got = rasterisedByUs(s.soup, s.grid, s.walkableClimb);
    ASSERT_GT(spanCount(*want), 0);
    EXPECT_EQ(firstDifference(*want, *got), "");
}

TEST_P(HeightfieldRasteriserTest, FiltersMarkTheSpansRecastsDo)
{
    const Scene s = GetParam().make();
    HeightfieldPtr want = rasterisedByRecast(s.soup, s.grid, s.walkableClimb);
    HeightfieldPtr oneByOne = rasterisedByRecast(s.soup, s.grid, s.walkableClimb);
    HeightfieldPtr inOnePass = rasterisedByRecast(s.soup, s.grid, s.walkableClimb);
    const int walkableBefore = walkableSpanCount(*want);
    filterByRecast(s.walkableHeight, s.walkableClimb, *want);
    filterLowHangingObstacles(s.walkableClimb, *oneByOne);
    filterLedges(s.walkableHeight, s.walkableClimb, *oneByOne);
    filterLowHeight(s.walkableHeight, *oneByOne);
    filterSpans(s.walkableHeight, s.walkableClimb, *inOnePass);
    EXPECT_NE(walkableSpanCount(*want), walkableBefore) << "the filters change something here";
    EXPECT_EQ(firstDifference(*want, *oneByOne), "");
    EXPECT_EQ(firstDifference(*want, *inOnePass), "");
}

TEST_P(HeightfieldRasteriserTest, RasterisedAndFilteredAsRecastDoes)
{
    const Scene s = GetParam().make();
    HeightfieldPtr want = rasterisedByRecast(s.soup, s.grid, s.walkableClimb);
    filterByRecast(s.walkableHeight, s.walkableClimb, *want);
    HeightfieldPtr got = rasterisedByUs(s.soup, s.grid, s.walkableClimb);
    filterSpans(s.walkableHeight, s.walkableClimb, *got);
    EXPECT_EQ(firstDifference(*want, *got), "");
}

INSTANTIATE_TEST_SUITE_P(Scenes, HeightfieldRasteriserTest, testing::ValuesIn(kFixtures),
                         [](const testing::TestParamInfo<Fixture>& p) { return std::string(p.param.name); });

// Every span of every pool is either in a column or on the free list, once,
// so Recast can go on taking spans from the heightfield and free it.
TEST(HeightfieldRasteriserTest, SpansComeFromTheHeightfieldsPoolsAndFreeList)
{
    // Many overlapping spans merge, giving spans back to the free list.
    Scene s = randomSoup(9, 2.5f);
    for (int copy = 0; copy < 20; ++copy) {
        const Scene more = randomSoup(10 + static_cast<unsigned>(copy), 2.5f);
        for (int t = 0; t < more.soup.count(); ++t)
            s.soup.add(&more.soup.verts[static_cast<std::size_t>(t) * 9], &more.soup.verts[static_cast<std::size_t>(t) * 9 + 3],
                       &more.soup.verts[static_cast<std::size_t>(t) * 9 + 6], more.soup.areas[static_cast<std::size_t>(t)]);
    }
    HeightfieldPtr hf = rasterisedByUs(s.soup, s.grid, s.walkableClimb);
    std::set<const rcSpan*> seen;
    int pools = 0;
    for (const rcSpanPool* p = hf->pools; p; p = p->next) ++pools;
    ASSERT_GT(pools, 1) << "more spans than one pool holds";
    const auto inAPool = [&](const rcSpan* span) {
        for (const rcSpanPool* p = hf->pools; p; p = p->next)
            if (span >= p->items && span < p->items + RC_SPANS_PER_POOL) return true;
        return false;
    };
    for (int i = 0; i < hf->width * hf->height; ++i)
        for (const rcSpan* sp = hf->spans[i]; sp; sp = sp->next) {
            EXPECT_TRUE(inAPool(sp));
            EXPECT_TRUE(seen.insert(sp).second);
        }
    for (const rcSpan* sp = hf->freelist; sp; sp = sp->next) {
        EXPECT_TRUE(inAPool(sp));
        EXPECT_TRUE(seen.insert(sp).second);
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(pools) * RC_SPANS_PER_POOL);
    // Recast adds to it as to its own.
    rcContext ctx(false);
    EXPECT_TRUE(rcAddSpan(&ctx, *hf, 0, 0, 1, 2, RC_WALKABLE_AREA, 1));
    HeightfieldPtr want = rasterisedByRecast(s.soup, s.grid, s.walkableClimb);
    EXPECT_TRUE(rcAddSpan(&ctx, *want, 0, 0, 1, 2, RC_WALKABLE_AREA, 1));
    EXPECT_EQ(firstDifference(*want, *hf), "");
}

}  // namespace

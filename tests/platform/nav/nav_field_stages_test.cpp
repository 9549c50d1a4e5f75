// The bake's own compact field, erosion, distance field and watershed must
// give exactly what Recast's functions give on the same heightfield: later
// stages (contours, polygons, detail) are Recast's and read every field.
#include "heightfield_compare.h"
#include "nav_boxes.h"
#include "platform/nav/recast/compact_field.h"
#include "platform/nav/recast/watershed_regions.h"

#include <Recast.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct FreeChf {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
using Chf = std::unique_ptr<rcCompactHeightfield, FreeChf>;

// The project's soldier on a 0.2 m grid, as the game bakes.
constexpr float kCell = 0.2f;
constexpr int kHeight = 9, kClimb = 2, kRadius = 2, kMinArea = 64, kMergeArea = 400;

// Deterministic on every standard library, unlike <random>'s distributions.
struct Dice {
    std::uint32_t state;
    float between(float lo, float hi)
    {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / 16777216.0f;
    }
};

NavMeshInput randomBoxes(std::uint32_t seed, int count)
{
    NavMeshInput input;
    addBox(input, {0, -0.5f, 0}, {40, 1, 40}, true);
    Dice dice{seed};
    for (int i = 0; i < count; ++i) {
        const Vec3 size(dice.between(0.3f, 5), dice.between(0.1f, 4), dice.between(0.3f, 5));
        const Vec3 at(dice.between(-19, 19), size.y * 0.5f + (i % 7 == 0 ? dice.between(0, 2) : 0), dice.between(-19, 19));
        addBox(input, at, size, i % 9 != 4);
    }
    return input;
}

// Steps of the climb and just over it, a ramp walkable and one too steep, a
// deck over the ground with room under it and a slab too low to pass under,
// a corridor narrower than the agent and a wall one cell thick.
NavMeshInput stairsAndDecks()
{
    NavMeshInput input;
    addBox(input, {0, -0.5f, 0}, {30, 1, 30}, true);
    for (int i = 0; i < 5; ++i) addBox(input, {-10.0f + i * 0.6f, 0.2f + i * 0.4f, -8}, {0.6f, 0.4f + i * 0.8f, 3}, true);
    for (int i = 0; i < 4; ++i) addBox(input, {-10.0f + i * 0.6f, 0.225f + i * 0.45f, 8}, {0.6f, 0.45f + i * 0.9f, 3}, true);
    const auto ramp = [&input](float x, float angle) {
        const float run = 6, rise = run * std::tan(angle * 3.14159265f / 180.0f);
        input.addTriangles({{x, 0, -1}, {x + run, rise, -1}, {x + run, rise, 1}, {x, 0, 1}}, {0, 2, 1, 0, 3, 2}, true);
    };
    ramp(2, 30);
    ramp(2.5f, 50);
    addBox(input, {4, 2.5f, 7}, {8, 0.3f, 4}, true);    // a deck 2.5 m up, room under it
    addBox(input, {-3, 1.1f, 2}, {3, 0.2f, 3}, true);   // too low to walk under or climb
    addBox(input, {8, 1.5f, -6}, {0.4f, 3, 8}, true);   // a corridor 0.6 m wide
    addBox(input, {9, 1.5f, -6}, {0.4f, 3, 8}, true);
    addBox(input, {-6, 1.5f, 12}, {0.2f, 3, 6}, true);  // a thin wall
    addBox(input, {10, 0.5f, 10}, {3, 1, 3}, false);     // an obstacle
    return input;
}

// A grid over part of the input, with a border of cells as a tile has.
struct Grid {
    float bmin[3], bmax[3];
    int width, height, border;
};

Grid wholeGrid(const NavMeshInput& input)
{
    Grid g{};
    input.bounds(g.bmin, g.bmax);
    g.bmin[1] -= kCell;
    rcCalcGridSize(g.bmin, g.bmax, kCell, &g.width, &g.height);
    g.border = 0;
    return g;
}

Grid tileGrid(const NavMeshInput& input, float x, float z, int cells)
{
    Grid g = wholeGrid(input);
    g.border = kRadius + 3;
    const float pad = static_cast<float>(g.border) * kCell, side = static_cast<float>(cells) * kCell;
    g.bmin[0] = x - pad, g.bmin[2] = z - pad;
    g.bmax[0] = x + side + pad, g.bmax[2] = z + side + pad;
    g.width = g.height = cells + 2 * g.border;
    return g;
}

HeightfieldPtr solidOf(const NavMeshInput& input, const Grid& g)
{
    rcContext ctx(false);
    HeightfieldPtr hf(rcAllocHeightfield());
    EXPECT_TRUE(rcCreateHeightfield(&ctx, *hf, g.width, g.height, g.bmin, g.bmax, kCell, kCell));
    const int nt = input.triangleCount();
    std::vector<unsigned char> areas(static_cast<std::size_t>(nt), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, 45.0f, input.vertices.data(), input.vertexCount(), input.triangles.data(), nt, areas.data());
    for (int i = 0; i < nt; ++i)
        if (!input.walkable[static_cast<std::size_t>(i)]) areas[static_cast<std::size_t>(i)] = RC_NULL_AREA;
    EXPECT_TRUE(rcRasterizeTriangles(&ctx, input.vertices.data(), input.vertexCount(), input.triangles.data(), areas.data(),
                                     nt, *hf, kClimb));
    filterByRecast(kHeight, kClimb, *hf);
    return hf;
}

// Cells, spans (floor, room, connections, region), areas, distances.
void expectSameField(const rcCompactHeightfield& want, const rcCompactHeightfield& got, const std::string& stage)
{
    SCOPED_TRACE(stage);
    ASSERT_EQ(got.spanCount, want.spanCount);
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    EXPECT_EQ(got.maxDistance, want.maxDistance);
    EXPECT_EQ(got.maxRegions, want.maxRegions);
    EXPECT_EQ(got.borderSize, want.borderSize);
    EXPECT_EQ(got.walkableHeight, want.walkableHeight);
    EXPECT_EQ(got.walkableClimb, want.walkableClimb);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(got.bmin[k], want.bmin[k]);
        EXPECT_EQ(got.bmax[k], want.bmax[k]);
    }
    int wrongCells = 0, wrongSpans = 0, wrongAreas = 0, wrongDist = 0;
    for (int c = 0; c < want.width * want.height; ++c)
        wrongCells += got.cells[c].index != want.cells[c].index || got.cells[c].count != want.cells[c].count;
    for (int i = 0; i < want.spanCount; ++i) {
        const rcCompactSpan &a = want.spans[i], &b = got.spans[i];
        wrongSpans += a.y != b.y || a.h != b.h || a.con != b.con || a.reg != b.reg;
        wrongAreas += want.areas[i] != got.areas[i];
        if (want.dist) wrongDist += got.dist == nullptr || want.dist[i] != got.dist[i];
    }
    EXPECT_EQ(wrongCells, 0);
    EXPECT_EQ(wrongSpans, 0);
    EXPECT_EQ(wrongAreas, 0);
    EXPECT_EQ(wrongDist, 0);
}

// Both ways from one heightfield, compared after every stage.
void expectSameStages(const NavMeshInput& input, const Grid& g, int* regionsOut = nullptr)
{
    rcContext ctx(false);
    const HeightfieldPtr hf = solidOf(input, g);
    Chf want(rcAllocCompactHeightfield()), got(rcAllocCompactHeightfield());
    CompactField::Links links;
    ASSERT_TRUE(rcBuildCompactHeightfield(&ctx, kHeight, kClimb, *hf, *want));
    ASSERT_TRUE(CompactField::build(kHeight, kClimb, *hf, *got));
    CompactField::link(*got, links);
    expectSameField(*want, *got, "compact field");

    for (const NavMeshInput::Volume& v : input.volumes) {
        rcMarkConvexPolyArea(&ctx, v.hull.data(), v.corners(), v.minY, v.maxY, RC_NULL_AREA, *want);
        rcMarkConvexPolyArea(&ctx, v.hull.data(), v.corners(), v.minY, v.maxY, RC_NULL_AREA, *got);
    }
    ASSERT_TRUE(rcErodeWalkableArea(&ctx, kRadius, *want));
    CompactField::erode(kRadius, *got, links);
    expectSameField(*want, *got, "erosion");

    ASSERT_TRUE(rcBuildDistanceField(&ctx, *want));
    ASSERT_TRUE(CompactField::buildDistances(*got, links));
    expectSameField(*want, *got, "distance field");

    ASSERT_TRUE(rcBuildRegions(&ctx, *want, g.border, kMinArea, kMergeArea));
    ASSERT_TRUE(WatershedRegions::build(*got, links, g.border, kMinArea, kMergeArea));
    expectSameField(*want, *got, "regions");
    if (regionsOut) *regionsOut = want->maxRegions;
}

struct Case {
    const char* name;
    NavMeshInput (*input)();
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class FieldStagesTest : public testing::TestWithParam<Case> {};

TEST_P(FieldStagesTest, OneGridOverTheWholeInputMatchesRecast)
{
    const NavMeshInput input = GetParam().input();
    int regions = 0;
    expectSameStages(input, wholeGrid(input), &regions);
    EXPECT_GT(regions, 2) << "the fixture should split into several regions";
}

TEST_P(FieldStagesTest, TilesWithBordersMatchRecast)
{
    const NavMeshInput input = GetParam().input();
    float lo[3], hi[3];
    input.bounds(lo, hi);
    // A corner tile (part of its border outside the geometry) and inner ones.
    for (const auto& [x, z] : {std::pair{lo[0], lo[2]}, std::pair{-3.2f, -3.2f}, std::pair{0.1f, 4.7f}}) {
        SCOPED_TRACE(testing::Message() << "tile at " << x << ", " << z);
        expectSameStages(input, tileGrid(input, x, z, 64));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, FieldStagesTest,
    testing::Values(Case{"blocks", blocksOnGround}, Case{"stairs_and_decks", stairsAndDecks},
                    Case{"boxes_1", [] { return randomBoxes(1, 60); }}, Case{"boxes_2", [] { return randomBoxes(2, 120); }},
                    Case{"boxes_3", [] { return randomBoxes(3, 25); }}),
    [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

TEST(FieldStagesTest, AFieldWithNothingWalkableMatchesRecast)
{
    NavMeshInput input;
    addBox(input, {0, 0.5f, 0}, {4, 1, 4}, false);
    expectSameStages(input, wholeGrid(input));
    expectSameStages(input, tileGrid(input, -2, -2, 16));
}

}  // namespace

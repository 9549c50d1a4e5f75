// Real levels' navmesh geometry through our rasteriser and span filters gives
// the heightfield Recast's own give, column by column, and the whole bake the
// bytes it gives with Recast's functions in place of our stages.
#include "gameplay_scenario.h"

#include "../platform/nav/heightfield_compare.h"

#include "platform/nav/navigation_service.h"
#include "platform/nav/recast/nav_mesh_builder.h"
#include "platform/nav/nav_mesh_settings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The parameter is a place name rather than a level number; each test looks the number up and
// stops unless it is above zero.
class LevelHeightfieldTest : public testing::TestWithParam<const char*> {};

TEST_P(LevelHeightfieldTest, LevelRasterisesAndFiltersAsWithRecast)
{
    const int number = GameplayScenario::levelNumberOf(GetParam());
    ASSERT_GT(number, 0);
    GameplayScenario s(number);
    const NavMeshInput input = NavigationService::current()->gatherInput();
    ASSERT_FALSE(input.empty());

    TriangleSoup soup;
    soup.verts = input.vertices;
    soup.tris = input.triangles;
    // One area per triangle, in the order of input.walkable, so the loop below can use one index
    // for both.
    soup.areas.assign(input.walkable.size(), RC_WALKABLE_AREA);
    const NavMeshSettings settings;
    soup.markBySlope(settings.agentMaxSlope);
    // The input's own flags come last: a triangle it rules out ends as RC_NULL_AREA whatever the
    // slope marking gave it.
    for (std::size_t i = 0; i < soup.areas.size(); ++i)
        if (!input.walkable[i]) soup.areas[i] = RC_NULL_AREA;

    // The whole level as one grid, floors just above a cell boundary as the bake has them.
    GridBox g{};
    input.bounds(g.bmin, g.bmax);
    g.cs = settings.cellSize;
    g.ch = settings.cellHeight;
    // Drops the bottom to a whole cell, one cell lower, then lifts it by a hundredth of a cell.
    // With ch 0.2 and a lowest point of 0.5: floor(2.5) - 1 = 1, so 0.2 + 0.002 = 0.202.
    g.bmin[1] = (std::floor(g.bmin[1] / g.ch) - 1.0f) * g.ch + 0.01f * g.ch;
    // Headroom rounds up and climb rounds down, so whole cells never grant the agent more than its
    // settings: with cells of 0.3, a height of 2.0 takes 7 and a climb of 0.5 takes 1.
    const int height = static_cast<int>(std::ceil(settings.agentHeight / g.ch));
    const int climb = static_cast<int>(std::floor(settings.agentMaxClimb / g.ch));

    HeightfieldPtr want = rasterisedByRecast(soup, g, climb);
    HeightfieldPtr got = rasterisedByUs(soup, g, climb);
    // Two nearly empty fields would agree trivially, so the level must yield plenty of spans
    // first.
    ASSERT_GT(spanCount(*want), 1000);
    EXPECT_EQ(firstDifference(*want, *got), "") << "rasterised";
    // Both filters change their field in place, so the rasterised spans have to be compared before
    // this point.
    filterByRecast(height, climb, *want);
    filterSpans(height, climb, *got);
    EXPECT_GT(walkableSpanCount(*want), 1000);
    EXPECT_EQ(firstDifference(*want, *got), "") << "filtered";
}

TEST_P(LevelHeightfieldTest, LevelBakesToTheBytesRecastsOwnStagesGive)
{
    const int number = GameplayScenario::levelNumberOf(GetParam());
    ASSERT_GT(number, 0);
    GameplayScenario s(number);
    const NavMeshInput input = NavigationService::current()->gatherInput();
    const NavMeshSettings& settings = NavigationService::current()->settings();
    const NavMeshBuildResult ours = buildNavMeshData(input, settings, 1);
    ASSERT_EQ(ours.error, "");
    const NavMeshBuildResult recast = buildNavMeshData(input, settings, 1, BakeStages::Recast);
    EXPECT_EQ(ours.polygons, recast.polygons);
    EXPECT_TRUE(ours.data == recast.data);
}

INSTANTIATE_TEST_SUITE_P(Places, LevelHeightfieldTest, testing::Values("Market", "Bridge", "Warehouse fire"),
                         [](const testing::TestParamInfo<const char*>& p) {
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter's name, hence "Warehousefire".
                             std::string name = p.param;
                             std::erase(name, ' ');
                             return name;
                         });

}  // namespace

// Navmeshes baked in tiles: the same ways as one whole tile across tile
// edges, agents walking over them, and tiled bakes read back from the cache.
#include "nav_fixture.h"

#include "platform/nav/nav_bake_cache.h"

namespace {

// Builds the wall level both as one whole tile and in tiles, and requires the same ways from both.
// The tile size is a setting of the current service, so the order is fixed: create the TestWorld,
// call useTiles(), then load the level. A new world starts with the whole tile again, which is why
// every tiled test calls useTiles() itself. The cache test compares counters and polygon numbers
// over three worlds that share the memory cache.
NavigationService& service() { return *NavigationService::current(); }

// 30 x 30 m ground (150 cells) with the wall: tiles of 40 cells (8 m) make a
// 4 x 4 grid whose edges every way below crosses.
constexpr int kTileCells = 40;

// Changes the tile size alone by writing back a copy of the current settings. Call it before the
// first query or step after loading, or the mesh may already be baked with the old size.
void useTiles(int cells)
{
    NavMeshSettings s = service().settings();
    s.tileSize = cells;
    service().setSettings(s);
}

// Adds up the legs between neighbouring corners. An empty list or a single corner gives 0.
float pathLength(const std::vector<Vec3>& corners)
{
    float length = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) length += glm::length(corners[i] - corners[i - 1]);
    return length;
}

struct Way {
    // This becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* what;
    Vec3 from, to;
};

class TiledPathTest : public ::testing::TestWithParam<Way> {};

TEST_P(TiledPathTest, TiledMeshGivesTheWayOfTheWholeTile)
{
    const Way& way = GetParam();
    std::vector<Vec3> whole, tiled;
    NavMeshPathStatus status;
    {
        // The block ends the first world before the second is made, so only one is alive at a
        // time. The corners are kept outside it for the comparison.
        TestWorld w;
        ASSERT_TRUE(w.loadSceneJson(wallLevel()));
        ASSERT_TRUE(NavMesh::calculatePath(way.from, way.to, whole, &status));
        ASSERT_EQ(status, NavMeshPathStatus::PathComplete);
    }
    TestWorld w;
    useTiles(kTileCells);
    ASSERT_TRUE(w.loadSceneJson(wallLevel()));
    ASSERT_TRUE(NavMesh::calculatePath(way.from, way.to, tiled, &status));
    EXPECT_EQ(status, NavMeshPathStatus::PathComplete);
    EXPECT_LT(glm::length(flat(tiled.front() - whole.front())), 1e-3f);
    EXPECT_LT(glm::length(flat(tiled.back() - whole.back())), 1e-3f);
    // Tile edges split polygons but do not bend the way: only the outline
    // near walls may differ by the contour simplification.
    EXPECT_NEAR(pathLength(tiled), pathLength(whole), 0.05f * pathLength(whole));
}

// The line from corner to corner passes through the origin, so that way has to go round the wall
// too. The last way is a straight 20 m that runs 1.5 m beside the wall's face.
INSTANTIATE_TEST_SUITE_P(
    AcrossTileEdges, TiledPathTest,
    ::testing::Values(Way{"RoundTheWall", {-5, 0, 0}, {5, 0, 0}}, Way{"CornerToCorner", {-13, 0, -13}, {13, 0, 13}},
                      Way{"AlongTheWall", {-2, 0, -10}, {-2, 0, 10}}),
    [](const ::testing::TestParamInfo<Way>& p) { return std::string(p.param.what); });

TEST(NavMeshTilesTest, AgentWalksOverTileEdgesRoundTheWall)
{
    TestWorld w;
    useTiles(kTileCells);
    ASSERT_TRUE(w.loadSceneJson(wallLevel()));
    NavMeshAgent* agent = walker();
    const Vec3 goal{5, 0, 0};
    ASSERT_TRUE(agent->setDestination(goal));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    ASSERT_TRUE(w.stepUntil([&] { return agent->remainingDistance() == 0.0f; }, 900))
        << "stuck at " << agent->transform().position().x << ", " << agent->transform().position().z;
    EXPECT_LT(glm::length(flat(agent->transform().position() - goal)), 0.01f);
}

TEST(NavMeshTilesTest, TiledBakeComesBackFromTheCacheWithEveryTilesPolygons)
{
    // Without this, a tiled bake left by an earlier test would be found and the count of 1 bake
    // below would fail.
    NavBakeCache::clearMemory();
    int wholePolygons = 0, tiledPolygons = 0;
    std::uint64_t tiledHash = 0;
    {
        TestWorld w;
        ASSERT_TRUE(w.loadSceneJson(wallLevel()));
        ASSERT_TRUE(NavMesh::available());
        wholePolygons = service().stats().polygons;
    }
    {
        TestWorld w;
        useTiles(kTileCells);
        ASSERT_TRUE(w.loadSceneJson(wallLevel()));
        ASSERT_TRUE(NavMesh::available());
        EXPECT_EQ(service().stats().bakes, 1) << "another tile size is another bake, not the cached whole tile";
        tiledPolygons = service().stats().polygons;
        tiledHash = service().stats().hash;
        EXPECT_GT(tiledPolygons, wholePolygons) << "polygons end at tile edges";
    }
    TestWorld w;
    useTiles(kTileCells);
    ASSERT_TRUE(w.loadSceneJson(wallLevel()));
    ASSERT_TRUE(NavMesh::available());
    // The third world has the level and tile size of the second, so both must lead to the same
    // cache entry.
    EXPECT_EQ(service().stats().bakes, 0);
    EXPECT_EQ(service().stats().cacheHits, 1);
    EXPECT_EQ(service().stats().hash, tiledHash);
    EXPECT_EQ(service().stats().polygons, tiledPolygons) << "counted over every tile of the cached bake";
    std::vector<Vec3> corners;
    // Matching counts do not prove that the tiles are joined, so a path across several of them is
    // asked for as well.
    EXPECT_TRUE(NavMesh::calculatePath({-13, 0, -13}, {13, 0, 13}, corners));
}

}  // namespace

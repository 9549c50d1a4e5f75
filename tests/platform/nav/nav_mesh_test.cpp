// The baked navmesh: path and position queries, obstacles and the hollow
// inside of tall solids cut out, and when bakes happen (once per change,
// cached by geometry).
#include "nav_fixture.h"

#include "platform/nav/nav_bake_cache.h"
#include "platform/nav/nav_mesh_source.h"
#include "platform/physics/box_collider.h"

#include <cmath>

namespace {

// The tests build small levels, ask NavMesh for paths and points, and read the bake and cache-hit
// counts of NavigationService to see what each query cost. Level edits only mark work to do; the
// bake happens when a query such as NavMesh::available() next needs the mesh, so counts are
// compared around that call. Each TestWorld starts with its own counts, while the memory cache of
// NavBakeCache outlives a world and is cleared where a test depends on it. service() dereferences
// the current service unchecked, so a TestWorld must exist first.
NavigationService& service() { return *NavigationService::current(); }

TEST(NavMeshTest, PathGoesRoundTheWallCornerByCorner)
{
    TestWorld w;
    ASSERT_TRUE(w.loadSceneJson(wallLevel()));
    std::vector<Vec3> corners;
    NavMeshPathStatus status;
    ASSERT_TRUE(NavMesh::calculatePath({-5, 0, 0}, {5, 0, 0}, corners, &status));
    EXPECT_EQ(status, NavMeshPathStatus::PathComplete);
    // A straight line would have two corners, so a third proves at least one bend.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_LT(glm::length(flat(corners.front()) - Vec3(-5, 0, 0)), 1e-3f);
    EXPECT_LT(glm::length(flat(corners.back()) - Vec3(5, 0, 0)), 1e-3f);
    float length = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        length += glm::length(corners[i] - corners[i - 1]);
        // No leg crosses the wall (x = 0, |z| < 6).
        const Vec3 a = corners[i - 1], b = corners[i];
        // Only legs that change sides of x = 0 are checked, which also keeps b.x - a.x from being
        // zero. A leg from (-1, 6.5) to (1, 6.7) in x and z gives t = 0.5 and crosses at z = 6.6,
        // beyond the wall's end.
        if ((a.x < 0) != (b.x < 0)) {
            const float t = -a.x / (b.x - a.x);
            EXPECT_GE(std::fabs(a.z + (b.z - a.z) * t), 6.0f);
        }
    }
    // Each half spans 5 m in x and 6 m in z, about 7.81 m, so the bound is about 15.52 m against
    // 10 m straight through the wall.
    EXPECT_GT(length, 2 * std::sqrt(25.0f + 36.0f) - 0.1f) << "at least round the wall's end";
}

TEST(NavMeshTest, UnreachablePointGivesAPartialPathToTheNearestReachablePoint)
{
    TestWorld w;
    // The extra object starts with a comma because wallLevel() appends it after the walker in the
    // same array. The island covers x = 19 to 25, leaving a 4 m gap from the ground's edge at 15.
    ASSERT_TRUE(w.loadSceneJson(wallLevel(R"(,
        {"name": "Island", "position": [22, -0.5, 0],
         "components": [{"type": "BoxCollider", "size": [6, 1, 6]}, {"type": "NavMeshSource"}]})")));
    std::vector<Vec3> corners;
    NavMeshPathStatus status;
    ASSERT_TRUE(NavMesh::calculatePath({5, 0, 0}, {22, 0, 0}, corners, &status));
    // A partial path still returns true, so callers that need to arrive must look at the status as
    // well.
    EXPECT_EQ(status, NavMeshPathStatus::PathPartial);
    EXPECT_GT(corners.back().x, 14.0f);
    EXPECT_LT(corners.back().x, 15.0f);
    // This goal lies 35 m past the island's far edge, so there is no nearby mesh to aim for and
    // the call fails instead of giving a partial path.
    EXPECT_FALSE(NavMesh::calculatePath({5, 0, 0}, {60, 0, 0}, corners, &status)) << "nowhere near the mesh";
    EXPECT_EQ(status, NavMeshPathStatus::PathInvalid);
}

struct SampleCase {
    const char* what;
    Vec3 at;
    float maxDistance;
    bool found;
};

class SamplePositionTest : public ::testing::TestWithParam<SampleCase> {};

TEST_P(SamplePositionTest, FindsTheNearestPointWithinReach)
{
    TestWorld w;
    // The tower fills x and z from 6.5 to 9.5 and y from 0 to 4. Its centre is 1.5 m from the
    // nearest side, so a 1 m search at its foot can only find floor inside it.
    ASSERT_TRUE(w.loadSceneJson(wallLevel(R"(,
        {"name": "Tower", "position": [8, 2, 8], "layer": "Static",
         "components": [{"type": "BoxCollider", "size": [3, 4, 3]}, {"type": "NavMeshSource"}]})")));
    const SampleCase& c = GetParam();
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::samplePosition(c.at, c.maxDistance, hit), c.found) << c.what << ": " << hit.position.x << ", "
                                                                         << hit.position.y << ", " << hit.position.z;
    if (c.found) {
        EXPECT_LE(hit.distance, c.maxDistance) << c.what;
        // The reported distance is the full 3D one, height included, not the distance over the
        // ground.
        EXPECT_NEAR(glm::length(hit.position - c.at), hit.distance, 1e-4f) << c.what;
    }
}

// Reaches are chosen against the geometry: the wall's top is at y = 3 and its sides are 0.5 m from
// its centre, so a 0.6 m search from the foot gets just 0.1 m past the face and must still find
// nothing. The tower's top at y = 4 is about 0.2 m below its query point.
INSTANTIATE_TEST_SUITE_P(
    Points, SamplePositionTest,
    ::testing::Values(SampleCase{"on open ground", {-8, 0.5f, -8}, 1.0f, true},
                      SampleCase{"above the ground, out of reach", {-8, 3.0f, -8}, 1.0f, false},
                      SampleCase{"top of the obstacle wall is cut out", {0, 3.0f, 0}, 0.3f, false},
                      SampleCase{"inside the wall's foot", {0, 0.0f, 0}, 0.6f, false},
                      SampleCase{"no island inside a hollow tower", {8, 0.0f, 8}, 1.0f, false},
                      SampleCase{"the tower's top stays walkable", {8, 4.2f, 8}, 0.5f, true},
                      SampleCase{"beyond the ground", {40, 0, 0}, 5.0f, false}));

TEST(NavMeshTest, BakesOnceForALevelBuiltPieceByPiece)
{
    TestWorld w;
    // Bakes and cache hits are added up because an equal layout may already be cached; either way
    // the mesh was produced once.
    const int bakesBefore = service().stats().bakes + service().stats().cacheHits;
    GameObject* level = w.create("Level");
    // The source is added before any collider exists and is the only one in the level, so it has
    // to take in the colliders of children added later.
    level->addComponent<NavMeshSource>();
    GameObject* ground = w.create("Ground", &level->transform());
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<BoxCollider>()->size = {30, 1, 30};
    for (int i = 0; i < 10; ++i) {
        GameObject* box = w.create("Box" + std::to_string(i), &level->transform());
        box->transform().setPosition({-12.0f + 2.5f * static_cast<float>(i), 0.5f, 5});
        box->addComponent<BoxCollider>();
    }
    // This must come before available(), which is the call that triggers the pending bake.
    EXPECT_EQ(service().stats().bakes + service().stats().cacheHits, bakesBefore) << "nothing baked while building";
    EXPECT_TRUE(NavMesh::available());
    EXPECT_EQ(service().stats().bakes + service().stats().cacheHits, bakesBefore + 1);
    w.step(3);
    EXPECT_EQ(service().stats().bakes + service().stats().cacheHits, bakesBefore + 1) << "no change, no bake";
}

TEST(NavMeshTest, OnlyTheActiveLevelsGeometryIsBaked)
{
    // Two levels of one scene, far apart, both off; the mission turns one on.
    TestWorld w;
    GameObject* levels[2];
    for (int i = 0; i < 2; ++i) {
        levels[i] = w.create("Level" + std::to_string(i + 1));
        // Switched off before the ground is added, so neither level offers geometry until a test
        // step turns it on.
        levels[i]->setActive(false);
        GameObject* ground = w.create("Ground", &levels[i]->transform());
        ground->transform().setPosition({i * 200.0f, -0.5f, 0});
        ground->addComponent<BoxCollider>()->size = {30, 1, 30};
        ground->addComponent<NavMeshSource>();
    }
    EXPECT_TRUE(service().gatherInput().empty());
    levels[1]->setActive(true);
    NavMeshInput input = service().gatherInput();
    // One box is 6 faces of 2 triangles; 24 would mean both grounds were gathered.
    EXPECT_EQ(input.triangleCount(), 12);
    float low[3], high[3];
    input.bounds(low, high);
    // The second ground is centred at x = 200 and 30 m wide, so it spans 185 to 215.
    EXPECT_FLOAT_EQ(low[0], 185.0f);
    EXPECT_FLOAT_EQ(high[0], 215.0f);
    ASSERT_TRUE(NavMesh::available());
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::samplePosition({200, 0, 0}, 1.0f, hit));
    EXPECT_FALSE(NavMesh::samplePosition({0, 0, 0}, 1.0f, hit));
    // The switch to the other level bakes that level alone.
    levels[1]->setActive(false);
    levels[0]->setActive(true);
    input = service().gatherInput();
    EXPECT_EQ(input.triangleCount(), 12);
    input.bounds(low, high);
    // With the other ground still included the upper bound would be 215.
    EXPECT_FLOAT_EQ(high[0], 15.0f);
    ASSERT_TRUE(NavMesh::available());
    EXPECT_TRUE(NavMesh::samplePosition({0, 0, 0}, 1.0f, hit));
    EXPECT_FALSE(NavMesh::samplePosition({200, 0, 0}, 1.0f, hit));
}

TEST(NavMeshTest, SameGeometryLoadsFromTheCacheAndNewGeometryBakes)
{
    // Other tests load the same wall level, and an entry they left in memory would turn the bake
    // expected below into a cache hit.
    NavBakeCache::clearMemory();
    int firstPolygons = 0;
    std::uint64_t firstHash = 0;
    {
        TestWorld w;
        ASSERT_TRUE(w.loadSceneJson(wallLevel()));
        ASSERT_TRUE(NavMesh::available());
        EXPECT_EQ(service().stats().bakes, 1);
        firstPolygons = service().stats().polygons;
        firstHash = service().stats().hash;
        EXPECT_GT(firstPolygons, 0);
    }
    {
        TestWorld w;
        ASSERT_TRUE(w.loadSceneJson(wallLevel()));
        ASSERT_TRUE(NavMesh::available());
        // This world's counts began at zero, so no bake and one hit mean the mesh came from what
        // the first world left behind.
        EXPECT_EQ(service().stats().bakes, 0);
        EXPECT_EQ(service().stats().cacheHits, 1);
        EXPECT_EQ(service().stats().hash, firstHash);
        EXPECT_EQ(service().stats().polygons, firstPolygons);

        // Moving a wall and switching its source off and on bakes the new layout.
        GameObject* wall = GameObject::find("Wall");
        wall->transform().setPosition({3, 1.5f, 0});
        wall->getComponent<NavMeshSource>()->setEnabled(false);
        // Off and on both happen before the next query, so together they cost one bake. The set of
        // sources is unchanged, so the new hash comes from the moved wall.
        wall->getComponent<NavMeshSource>()->setEnabled(true);
        ASSERT_TRUE(NavMesh::available());
        EXPECT_EQ(service().stats().bakes, 1);
        EXPECT_NE(service().stats().hash, firstHash);
    }
}

TEST(NavMeshTest, BakesSurviveTheRunInTheDataFolder)
{
    TestWorld w;
    // The marker makes this layout differ from the plain wall level, so a cached mesh of that
    // level cannot stand in for it.
    const std::string extra = R"(,
        {"name": "Marker", "position": [9, 0.5, -9], "components": [{"type": "BoxCollider"}, {"type": "NavMeshSource"}]})";
    ASSERT_TRUE(w.loadSceneJson(wallLevel(extra)));
    ASSERT_TRUE(NavMesh::available());
    const std::uint64_t hash = service().stats().hash;
    EXPECT_FALSE(std::filesystem::is_empty(w.dataDir() / "navmesh"));

    // A new process would have an empty memory cache.
    NavBakeCache::clearMemory();
    // Every source goes off so that the current mesh is dropped; otherwise the query below could
    // be answered without reading the file.
    for (GameObject* o : {GameObject::find("Ground"), GameObject::find("Wall"), GameObject::find("Marker")})
        o->getComponent<NavMeshSource>()->setEnabled(false);
    ASSERT_FALSE(NavMesh::available());
    for (GameObject* o : {GameObject::find("Ground"), GameObject::find("Wall"), GameObject::find("Marker")})
        o->getComponent<NavMeshSource>()->setEnabled(true);
    // The count is taken again here because this world has already produced its mesh once; only
    // the change from here on matters.
    const int bakes = service().stats().bakes;
    ASSERT_TRUE(NavMesh::available());
    EXPECT_EQ(service().stats().bakes, bakes) << "read back from the file, not baked";
    EXPECT_EQ(service().stats().hash, hash);
}

TEST(NavMeshTest, NoSourcesNoMesh)
{
    TestWorld w;
    // The ground has a collider but no NavMeshSource, which shows that colliders alone add nothing
    // to the mesh.
    ASSERT_TRUE(w.loadSceneJson(R"({"objects": [
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [30, 1, 30]}]},
        {"name": "Walker", "components": [{"type": "NavMeshAgent"}]}]})"));
    EXPECT_FALSE(NavMesh::available());
    Vec3 p;
    EXPECT_FALSE(NavMesh::samplePosition({0, 0, 0}, 5.0f, p));
    EXPECT_FALSE(walker()->setDestination({5, 0, 5}));
    // Stepping gives the agent frames in which it could wrongly attach itself after the refused
    // destination.
    w.step(10);
    EXPECT_FALSE(walker()->isOnNavMesh());
}

}  // namespace

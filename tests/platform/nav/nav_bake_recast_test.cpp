// The bake's bytes with our own stages against those with Recast's calls in
// their place, for a small scene of steps, kerbs, a ramp and boxes on a
// ground, baked whole and in tiles.
#include "heightfield_compare.h"

#include "platform/nav/recast/nav_mesh_builder.h"

namespace {

// Boxes without bottoms, so the bake leaves none of the triangles out.
void addBox(NavMeshInput& input, Vec3 lo, Vec3 hi)
{
    TriangleSoup soup;
    const float a[3] = {lo.x, lo.y, lo.z}, b[3] = {hi.x, hi.y, hi.z};
    soup.addBox(a, b, false);
    std::vector<Vec3> verts;
    for (std::size_t i = 0; i + 2 < soup.verts.size(); i += 3) verts.emplace_back(soup.verts[i], soup.verts[i + 1], soup.verts[i + 2]);
    input.addTriangles(verts, soup.tris, true);
}

TEST(NavBakeRecastTest, BytesEqualThoseOfRecastsOwnStagesWholeAndTiled)
{
    NavMeshInput input;
    input.addTriangles({{-15, 0, -15}, {-15, 0, 15}, {15, 0, 15}, {15, 0, -15}}, {0, 1, 2, 0, 2, 3}, true);
    for (int step = 0; step < 5; ++step)
        addBox(input, {-12.0f + 0.8f * static_cast<float>(step), 0, -10}, {-6, 0.3f * static_cast<float>(step + 1), -6});
    addBox(input, {2, 0, 2}, {6, 2.5f, 5});
    addBox(input, {-4, 0, 6}, {4, 0.4f, 6.5f});
    addBox(input, {0, 1.3f, -8}, {5, 1.5f, -3});
    addBox(input, {8, 0, -12}, {9, 3, 12});
    input.addTriangles({{-12, 0, 8}, {-12, 0, 12}, {-6, 2.2f, 12}, {-6, 2.2f, 8}}, {0, 1, 2, 0, 2, 3}, true);
    NavMeshSettings settings;
    for (const int tileSize : {0, 48}) {
        SCOPED_TRACE(testing::Message() << "tiles of " << tileSize << " cells");
        settings.tileSize = tileSize;
        const NavMeshBuildResult ours = buildNavMeshData(input, settings, 1);
        ASSERT_EQ(ours.error, "");
        ASSERT_GT(ours.polygons, 10);
        const NavMeshBuildResult recast = buildNavMeshData(input, settings, 1, BakeStages::Recast);
        ASSERT_EQ(recast.error, "");
        EXPECT_EQ(ours.polygons, recast.polygons);
        EXPECT_TRUE(ours.data == recast.data);
    }
}

}  // namespace

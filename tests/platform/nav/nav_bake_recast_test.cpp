// The bake's tile bytes against a bake made of Recast's calls alone, for a
// small scene of steps, kerbs, a ramp and boxes on a ground.
#include "heightfield_compare.h"

#include "platform/nav/recast/nav_mesh_builder.h"

#include <DetourNavMeshBuilder.h>

#include <cmath>

namespace {

// One tile, every stage Recast's, with the builder's grid and settings.
std::vector<unsigned char> bakeWithRecastOnly(const NavMeshInput& input, const NavMeshSettings& s)
{
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
    cfg.maxSimplificationError = s.edgeMaxError;
    cfg.minRegionArea = s.regionMinSize * s.regionMinSize;
    cfg.mergeRegionArea = s.regionMergeSize * s.regionMergeSize;
    cfg.maxVertsPerPoly = s.vertsPerPoly;
    cfg.detailSampleDist = s.cellSize * s.detailSampleDistance;
    cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
    input.bounds(cfg.bmin, cfg.bmax);
    cfg.bmin[1] = (std::floor(cfg.bmin[1] / cfg.ch) - 1.0f) * cfg.ch + 0.01f * cfg.ch;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    const int nv = input.vertexCount(), nt = input.triangleCount();
    rcHeightfield* solid = rcAllocHeightfield();
    EXPECT_TRUE(rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch));
    std::vector<unsigned char> areas(static_cast<std::size_t>(nt), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, input.vertices.data(), nv, input.triangles.data(), nt, areas.data());
    EXPECT_TRUE(rcRasterizeTriangles(&ctx, input.vertices.data(), nv, input.triangles.data(), areas.data(), nt, *solid,
                                     cfg.walkableClimb));
    filterByRecast(cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    EXPECT_TRUE(rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf));
    rcFreeHeightField(solid);
    EXPECT_TRUE(rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf));
    EXPECT_TRUE(rcBuildDistanceField(&ctx, *chf));
    EXPECT_TRUE(rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea));
    rcContourSet* contours = rcAllocContourSet();
    EXPECT_TRUE(rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours));
    rcPolyMesh* mesh = rcAllocPolyMesh();
    EXPECT_TRUE(rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh));
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    EXPECT_TRUE(rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail));
    for (int i = 0; i < mesh->npolys; ++i) mesh->flags[i] = mesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    EXPECT_TRUE(dtCreateNavMeshData(&params, &data, &size));
    std::vector<unsigned char> bytes(data, data + size);
    dtFree(data);
    rcFreePolyMeshDetail(detail);
    rcFreePolyMesh(mesh);
    rcFreeContourSet(contours);
    rcFreeCompactHeightfield(chf);
    return bytes;
}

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

TEST(NavBakeRecastTest, TileBytesEqualThoseOfRecastsOwnStages)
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
    const NavMeshSettings settings;
    const NavMeshBuildResult ours = buildNavMeshData(input, settings, 1);
    ASSERT_EQ(ours.error, "");
    ASSERT_GT(ours.polygons, 10);
    EXPECT_TRUE(ours.data == bakeWithRecastOnly(input, settings));
}

}  // namespace

#include "platform/nav/recast/nav_mesh_builder.h"

#include "platform/nav/recast/detour_navigation.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>

namespace {

template <class T, void (*Free)(T*)> struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Deleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, Deleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Deleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Deleter<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Deleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

rcConfig configFor(const NavMeshInput& input, const NavMeshSettings& s)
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
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : s.cellSize * s.detailSampleDistance;
    cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
    input.bounds(cfg.bmin, cfg.bmax);
    // Recast gives a flat surface a span one cell high and walks on its top,
    // so a floor lands up to a cell height above the geometry. Start the grid
    // just above a cell boundary: floors at whole multiples of the cell height
    // (y = 0 among them) then come out where they are, not 0.2 m up.
    cfg.bmin[1] = (std::floor(cfg.bmin[1] / cfg.ch) - 1.0f) * cfg.ch + 0.01f * cfg.ch;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

}  // namespace

NavMeshBuildResult buildNavMeshData(const NavMeshInput& input, const NavMeshSettings& settings)
{
    NavMeshBuildResult result;
    const auto fail = [&result](const char* step) {
        result.error = std::string("navmesh bake failed: ") + step;
        return std::move(result);
    };
    if (input.empty()) return fail("no walkable geometry");

    rcContext ctx(false);
    const rcConfig cfg = configFor(input, settings);
    const int nv = input.vertexCount(), nt = input.triangleCount();

    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("heightfield");
    // Slope decides on the surfaces that may be walked; the rest stay unwalkable.
    std::vector<unsigned char> areas(static_cast<std::size_t>(nt), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, input.vertices.data(), nv, input.triangles.data(), nt, areas.data());
    for (int i = 0; i < nt; ++i)
        if (!input.walkable[static_cast<std::size_t>(i)]) areas[static_cast<std::size_t>(i)] = RC_NULL_AREA;
    if (!rcRasterizeTriangles(&ctx, input.vertices.data(), nv, input.triangles.data(), areas.data(), nt, *solid,
                              cfg.walkableClimb))
        return fail("rasterisation");
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactHeightfield chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("compact heightfield");
    solid.reset();
    // Cut the volumes before eroding, so agents keep their radius from the cut edges too.
    for (const NavMeshInput::Volume& v : input.volumes)
        rcMarkConvexPolyArea(&ctx, v.hull.data(), v.corners(), v.minY, v.maxY, RC_NULL_AREA, *chf);
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("erosion");

    if (!rcBuildDistanceField(&ctx, *chf)) return fail("distance field");
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");
    ContourSet contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return fail("contours");
    PolyMesh mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh)) return fail("polygons");
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return fail("height detail");
    if (mesh->npolys == 0) return fail("no walkable area left");
    if (mesh->nverts >= 0xffff) return fail("too many vertices for one tile");

    for (int i = 0; i < mesh->npolys; ++i)
        mesh->flags[i] = mesh->areas[i] == RC_WALKABLE_AREA ? DetourNavigation::kWalkFlag : 0;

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
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return fail("Detour tile data");
    result.data.assign(data, data + size);
    dtFree(data);
    result.polygons = mesh->npolys;
    return result;
}

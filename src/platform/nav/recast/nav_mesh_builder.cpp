#include "platform/nav/recast/nav_mesh_builder.h"

#include "platform/nav/recast/compact_field.h"
#include "platform/nav/recast/detour_navigation.h"
#include "platform/nav/recast/heightfield_rasteriser.h"
#include "platform/nav/recast/recast_block_cache.h"
#include "platform/nav/recast/span_filters.h"
#include "platform/nav/recast/tiled_nav_mesh_data.h"
#include "platform/nav/recast/watershed_regions.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

#include <sched.h>

namespace {

// Recast objects have to go back through their own free functions. With these owners, each early
// return in buildTile releases whatever was built so far.
template <class T, void (*Free)(T*)> struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Deleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, Deleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Deleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Deleter<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Deleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Converts world units to cells. Height and radius round up and climb rounds down, so rounding
// keeps the mesh on the strict side: with 0.25 cells, a radius of 0.6 becomes 3 cells and a climb
// of 0.6 becomes 2.
rcConfig configFor(const NavMeshInput& input, const NavMeshSettings& s)
{
    // Zeroed so that borderSize stays 0 for a single tile; buildTiles sets it for each of its
    // tiles.
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
    cfg.maxSimplificationError = s.edgeMaxError;
    // The settings give region sizes as the side of a square and Recast wants an area in cells, so
    // 8 becomes 64.
    cfg.minRegionArea = s.regionMinSize * s.regionMinSize;
    cfg.mergeRegionArea = s.regionMergeSize * s.regionMergeSize;
    cfg.maxVertsPerPoly = s.vertsPerPoly;
    // A distance of 0 turns off height sampling inside polygons.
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

// The triangles one build sees: all of them, or the ones reaching into a tile.
struct TriangleSet {
    // These index the input's full vertex list, which is why buildTile passes all vertices even
    // for a small set.
    std::vector<int> indices;               // three vertex indices per triangle
    std::vector<unsigned char> walkable;    // per triangle
};

struct TileResult {
    std::vector<unsigned char> data;  // empty with no error: nothing to walk on here
    std::string error;
    int polygons = 0;
};

// Rasterise, filter, compact (the solid heightfield is done with then), cut
// volumes, erode, distance field and watershed regions, with our own loops:
// the same fields as the Recast calls below.
const char* regionsByOwnStages(rcContext& ctx, const NavMeshInput& input, const TriangleSet& set, const unsigned char* areas,
                               const rcConfig& cfg, Heightfield& solid, rcCompactHeightfield& chf)
{
    const int nt = static_cast<int>(set.walkable.size());
    if (!rasteriseTriangles(input.vertices.data(), set.indices.data(), areas, nt, *solid, cfg.walkableClimb))
        return "rasterisation";
    filterSpans(cfg.walkableHeight, cfg.walkableClimb, *solid);
    if (!CompactField::build(cfg.walkableHeight, cfg.walkableClimb, *solid, chf)) return "compact heightfield";
    solid.reset();
    CompactField::Links links;
    CompactField::link(chf, links);
    // Cut the volumes before eroding, so agents keep their radius from the cut edges too.
    for (const NavMeshInput::Volume& v : input.volumes)
        rcMarkConvexPolyArea(&ctx, v.hull.data(), v.corners(), v.minY, v.maxY, RC_NULL_AREA, chf);
    CompactField::erode(cfg.walkableRadius, chf, links);
    if (!CompactField::buildDistances(chf, links)) return "distance field";
    if (!WatershedRegions::build(chf, links, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return "regions (more than 16-bit ids can tell apart in one tile)";
    return nullptr;
}

const char* regionsByRecast(rcContext& ctx, const NavMeshInput& input, const TriangleSet& set, const unsigned char* areas,
                            const rcConfig& cfg, Heightfield& solid, rcCompactHeightfield& chf)
{
    const int nt = static_cast<int>(set.walkable.size());
    if (!rcRasterizeTriangles(&ctx, input.vertices.data(), input.vertexCount(), set.indices.data(), areas, nt, *solid,
                              cfg.walkableClimb))
        return "rasterisation";
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, chf)) return "compact heightfield";
    solid.reset();
    for (const NavMeshInput::Volume& v : input.volumes)
        rcMarkConvexPolyArea(&ctx, v.hull.data(), v.corners(), v.minY, v.maxY, RC_NULL_AREA, chf);
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, chf)) return "erosion";
    if (!rcBuildDistanceField(&ctx, chf)) return "distance field";
    if (!rcBuildRegions(&ctx, chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return "regions";
    return nullptr;
}

// The field's regions, then Recast's contours, polygons and height detail,
// for the cells inside cfg's bounds; tileX and tileY place the tile in a
// tiled mesh.
TileResult buildTile(const NavMeshInput& input, const TriangleSet& set, const rcConfig& cfg, const NavMeshSettings& settings,
                     BakeStages stages, int tileX, int tileY)
{
    TileResult result;
    const auto fail = [&result](const char* step) {
        result.error = std::string("navmesh bake failed: ") + step;
        return std::move(result);
    };
    rcContext ctx(false);
    const int nv = input.vertexCount(), nt = static_cast<int>(set.walkable.size());

    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("heightfield");
    // Slope decides on the surfaces that may be walked; the rest stay unwalkable.
    std::vector<unsigned char> areas(static_cast<std::size_t>(nt), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, input.vertices.data(), nv, set.indices.data(), nt, areas.data());
    for (int i = 0; i < nt; ++i)
        if (!set.walkable[static_cast<std::size_t>(i)]) areas[static_cast<std::size_t>(i)] = RC_NULL_AREA;
    CompactHeightfield chf(rcAllocCompactHeightfield());
    if (!chf) return fail("compact heightfield");
    const auto regions = stages == BakeStages::Own ? regionsByOwnStages : regionsByRecast;
    if (const char* failed = regions(ctx, input, set, areas.data(), cfg, solid, *chf)) return fail(failed);
    ContourSet contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return fail("contours");
    PolyMesh mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh)) return fail("polygons");
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return fail("height detail");
    if (mesh->npolys == 0) return result;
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
    params.tileX = tileX;
    params.tileY = tileY;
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

// A triangle facing down that lies on the lowest level of the geometry (the
// underside of a ground slab) roofs nothing, as nothing lies below it, and
// can never be walked on; rasterised, it doubles the spans of every cell it
// covers for the filters to walk. Left out, the mesh comes out the same.
bool undersideAtTheBottom(const NavMeshInput& input, const int* tri, float bottom)
{
    const float* a = &input.vertices[static_cast<std::size_t>(tri[0]) * 3];
    const float* b = &input.vertices[static_cast<std::size_t>(tri[1]) * 3];
    const float* c = &input.vertices[static_cast<std::size_t>(tri[2]) * 3];
    if (a[1] != bottom || b[1] != bottom || c[1] != bottom) return false;
    // The normal's y (Recast's winding): negative faces down.
    const float e0x = b[0] - a[0], e0z = b[2] - a[2], e1x = c[0] - a[0], e1z = c[2] - a[2];
    return e0z * e1x - e0x * e1z < 0;
}

float geometryBottom(const NavMeshInput& input)
{
    float lo[3], hi[3];
    input.bounds(lo, hi);
    return lo[1];
}

TriangleSet trianglesWithin(const NavMeshInput& input, const float bmin[3], const float bmax[3])
{
    TriangleSet set;
    const std::vector<float>& v = input.vertices;
    const float bottom = geometryBottom(input);
    for (std::size_t t = 0; t < input.walkable.size(); ++t) {
        const int* tri = &input.triangles[t * 3];
        if (undersideAtTheBottom(input, tri, bottom)) continue;
        float lo[2] = {v[static_cast<std::size_t>(tri[0]) * 3], v[static_cast<std::size_t>(tri[0]) * 3 + 2]};
        float hi[2] = {lo[0], lo[1]};
        for (int k = 1; k < 3; ++k) {
            const float x = v[static_cast<std::size_t>(tri[k]) * 3], z = v[static_cast<std::size_t>(tri[k]) * 3 + 2];
            lo[0] = std::min(lo[0], x), hi[0] = std::max(hi[0], x);
            lo[1] = std::min(lo[1], z), hi[1] = std::max(hi[1], z);
        }
        if (hi[0] < bmin[0] || lo[0] > bmax[0] || hi[1] < bmin[2] || lo[1] > bmax[2]) continue;
        set.indices.insert(set.indices.end(), tri, tri + 3);
        set.walkable.push_back(input.walkable[t]);
    }
    return set;
}

NavMeshBuildResult buildOneTile(const NavMeshInput& input, const NavMeshSettings& settings, BakeStages stages)
{
    const rcConfig cfg = configFor(input, settings);
    const float lowest[3] = {-INFINITY, -INFINITY, -INFINITY}, highest[3] = {INFINITY, INFINITY, INFINITY};
    const TriangleSet all = trianglesWithin(input, lowest, highest);
    TileResult tile = buildTile(input, all, cfg, settings, stages, 0, 0);
    NavMeshBuildResult result;
    result.error = std::move(tile.error);
    if (result.error.empty() && tile.data.empty()) result.error = "navmesh bake failed: no walkable area left";
    result.data = std::move(tile.data);
    result.polygons = tile.polygons;
    return result;
}

// The cores this process may run on: more threads than that only take turns
// on one core and evict each other's tile from its caches.
int usableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Square tiles with a border of cells around each (so erosion and regions
// see their neighbours' geometry), built on every usable core at once.
NavMeshBuildResult buildTiles(const NavMeshInput& input, const NavMeshSettings& settings, int threadLimit, BakeStages stages)
{
    NavMeshBuildResult result;
    const rcConfig whole = configFor(input, settings);
    const int size = settings.tileSize;
    const int across = (whole.width + size - 1) / size, down = (whole.height + size - 1) / size;
    const int count = across * down;
    const float tileWidth = static_cast<float>(size) * whole.cs;

    std::vector<TileResult> tiles(static_cast<std::size_t>(count));
    std::atomic<int> next{0};
    const auto work = [&] {
        const RecastBlockCache::Scope reuseBuffers;
        for (int i = next++; i < count; i = next++) {
            const int tx = i % across, ty = i / across;
            rcConfig cfg = whole;
            cfg.tileSize = size;
            cfg.borderSize = cfg.walkableRadius + 3;
            cfg.width = cfg.height = size + 2 * cfg.borderSize;
            const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
            cfg.bmin[0] = whole.bmin[0] + static_cast<float>(tx) * tileWidth - border;
            cfg.bmin[2] = whole.bmin[2] + static_cast<float>(ty) * tileWidth - border;
            cfg.bmax[0] = whole.bmin[0] + static_cast<float>(tx + 1) * tileWidth + border;
            cfg.bmax[2] = whole.bmin[2] + static_cast<float>(ty + 1) * tileWidth + border;
            const TriangleSet set = trianglesWithin(input, cfg.bmin, cfg.bmax);
            if (!set.walkable.empty()) tiles[static_cast<std::size_t>(i)] = buildTile(input, set, cfg, settings, stages, tx, ty);
        }
    };
    const int threads = std::min(count, threadLimit > 0 ? threadLimit : usableCores());
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers) t.join();

    std::vector<std::vector<unsigned char>> bytes;
    int mostPolygons = 0;
    for (TileResult& tile : tiles) {
        if (!tile.error.empty()) {
            result.error = std::move(tile.error);
            return result;
        }
        if (tile.data.empty()) continue;
        result.polygons += tile.polygons;
        mostPolygons = std::max(mostPolygons, tile.polygons);
        bytes.push_back(std::move(tile.data));
    }
    if (bytes.empty()) {
        result.error = "navmesh bake failed: no walkable area left";
        return result;
    }
    dtNavMeshParams grid{};
    rcVcopy(grid.orig, whole.bmin);
    grid.tileWidth = grid.tileHeight = tileWidth;
    grid.maxTiles = count;
    grid.maxPolys = static_cast<int>(dtNextPow2(static_cast<unsigned>(mostPolygons)));
    // Detour's 32-bit polygon references keep at least 10 bits for reuse counts.
    if (dtIlog2(dtNextPow2(static_cast<unsigned>(count))) + dtIlog2(static_cast<unsigned>(grid.maxPolys)) > 22) {
        result.error = "navmesh bake failed: too many tiles or polygons for one navmesh; use larger tiles";
        result.polygons = 0;
        return result;
    }
    result.data = packTiles(grid, bytes);
    return result;
}

}  // namespace

NavMeshBuildResult buildNavMeshData(const NavMeshInput& input, const NavMeshSettings& settings, int threads, BakeStages stages)
{
    if (input.empty()) {
        NavMeshBuildResult result;
        result.error = "navmesh bake failed: no walkable geometry";
        return result;
    }
    const rcConfig whole = configFor(input, settings);
    const bool tiled = settings.tileSize > 0 && (whole.width > settings.tileSize || whole.height > settings.tileSize);
    return tiled ? buildTiles(input, settings, threads, stages) : buildOneTile(input, settings, stages);
}


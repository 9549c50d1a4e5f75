/*
 * Bakes a triangle level into a Detour navmesh by calling Recast directly, either as one tile or
 * as a grid of tiles. For a grid, worker threads build the tile data independently, and the
 * calling thread adds the tiles to the mesh after all workers have joined. Tile bytes are raw
 * Detour allocations whose ownership passes to the mesh as each tile is added, so every error path
 * has to free those not yet handed over. Failures surface as exceptions that name the step.
 */
#include "w1_raw_bake.h"

#include "w1_machine.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>


namespace w1 {
namespace {

// Navmesh bake parameters. The voxel counts are written out because
// ceil(1.8 / 0.2) evaluated in double precision is 10, not 9.
constexpr float kCellSize = 0.2f;
constexpr float kCellHeight = 0.2f;
// The three agent sizes in metres go to Detour; Recast gets the voxel counts below. At 0.2 m a
// cell they agree: 1.8 is 9 cells and 0.4 is 2, so a change must be made in both places.
constexpr float kAgentHeight = 1.8f;
constexpr float kAgentRadius = 0.4f;
constexpr float kAgentClimb = 0.4f;
constexpr float kMaxSlopeDeg = 45.0f;
constexpr int kWalkableHeight = 9;
constexpr int kWalkableRadius = 2;
constexpr int kWalkableClimb = 2;
// Region limits are areas in cells: 64 cells of 0.2 m by 0.2 m cover 2.56 square metres.
constexpr int kMinRegionArea = 8 * 8;
constexpr int kMergeRegionArea = 20 * 20;
// In cells: 60 * 0.2 = 12 m.
constexpr int kMaxEdgeLen = 60;
constexpr float kMaxSimplificationError = 1.3f;
constexpr int kMaxVertsPerPoly = 6;
constexpr float kDetailSampleDist = kCellSize * 6;
constexpr float kDetailSampleMaxError = kCellHeight * 1;
constexpr unsigned short kWalkableFlag = 1;
// Cells round a tile that it rasterises too, so erosion and regions see across its edges.
constexpr int kTileBorder = kWalkableRadius + 3;

void require(bool ok, const char* step)
{
    if (!ok) throw std::runtime_error(std::string("navmesh bake failed at ") + step);
}

// Border and tile size stay zero from the initialiser, which suits a single-tile bake; the tiled
// path sets them on its own copy.
rcConfig wholeLevelConfig(const Triangles& geometry)
{
    rcConfig cfg{};
    cfg.cs = kCellSize;
    cfg.ch = kCellHeight;
    cfg.walkableSlopeAngle = kMaxSlopeDeg;
    cfg.walkableHeight = kWalkableHeight;
    cfg.walkableClimb = kWalkableClimb;
    cfg.walkableRadius = kWalkableRadius;
    cfg.maxEdgeLen = kMaxEdgeLen;
    cfg.maxSimplificationError = kMaxSimplificationError;
    cfg.minRegionArea = kMinRegionArea;
    cfg.mergeRegionArea = kMergeRegionArea;
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.detailSampleDist = kDetailSampleDist;
    cfg.detailSampleMaxError = kDetailSampleMaxError;
    rcCalcBounds(geometry.verts.data(), static_cast<int>(geometry.verts.size() / 3), cfg.bmin, cfg.bmax);
    // Needs the bounds from the line above. A side of 200 m gives 200 / 0.2 = 1000 cells.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

// The triangles whose XZ bounds reach into the box.
std::vector<int> trianglesWithin(const Triangles& g, const float* bmin, const float* bmax)
{
    std::vector<int> out;
    // Steps through index triples; the t + 2 bound ignores an incomplete triple at the end.
    for (std::size_t t = 0; t + 2 < g.tris.size(); t += 3) {
        // Index 0 holds x and index 1 holds z; height plays no part in the choice.
        float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
        for (std::size_t k = 0; k < 3; ++k) {
            const float* v = &g.verts[static_cast<std::size_t>(g.tris[t + k]) * 3];
            lo[0] = std::min(lo[0], v[0]), hi[0] = std::max(hi[0], v[0]);
            lo[1] = std::min(lo[1], v[2]), hi[1] = std::max(hi[1], v[2]);
        }
        // Strict comparisons keep a triangle that merely touches the box. One whose bounds overlap
        // but whose surface misses is also kept, which costs time but does no harm, as rasterising
        // clips to the grid.
        if (hi[0] < bmin[0] || lo[0] > bmax[0] || hi[1] < bmin[2] || lo[1] > bmax[2]) continue;
        out.insert(out.end(), g.tris.begin() + static_cast<std::ptrdiff_t>(t), g.tris.begin() + static_cast<std::ptrdiff_t>(t + 3));
    }
    return out;
}

// A plain record that does not free its bytes: whoever holds it must pass them to the mesh or call
// dtFree.
struct TileData {
    unsigned char* data = nullptr;  // dtAlloc'd Detour tile bytes; null: nothing walkable
    int size = 0;
    int polygons = 0;
};

// The whole Recast pipeline for the cells inside cfg's bounds.
TileData buildTile(const Triangles& g, const std::vector<int>& tris, const rcConfig& cfg, int tileX, int tileY)
{
    TileData out;
    const float* verts = g.verts.data();
    const int nv = static_cast<int>(g.verts.size() / 3);
    const int nt = static_cast<int>(tris.size() / 3);
    // No triangles is a normal result for an empty tile, reported by null data rather than an
    // exception.
    if (nt == 0) return out;
    // Logging and timers are off, and each call has its own context, so threads share none.
    rcContext ctx(false);

    std::unique_ptr<rcHeightfield, FreeWith<rcFreeHeightField>> solid(rcAllocHeightfield());
    require(solid && rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch), "heightfield");
    std::vector<unsigned char> areas(static_cast<std::size_t>(nt), 0);
    // Triangles steeper than the limit keep area 0. They are still rasterised, so they block the
    // way without being walkable.
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, tris.data(), nt, areas.data());
    require(rcRasterizeTriangles(&ctx, verts, nv, tris.data(), areas.data(), nt, *solid, cfg.walkableClimb), "rasterize");
    // The filters run in this order because the first can make low obstacles walkable again, and
    // the next two then remove ledges and spans with too little headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, FreeWith<rcFreeCompactHeightfield>> chf(rcAllocCompactHeightfield());
    require(chf && rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf), "compact");
    // The compact heightfield holds its own data, so the solid one can go early and lower the peak
    // memory of parallel builds.
    solid.reset();
    // Shrinks the walkable area by 2 cells, 0.4 m, so that an agent's centre can follow the mesh
    // edge without its body entering a wall. It must come before the distance field and regions,
    // which are derived from what is left.
    require(rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf), "erode");
    require(rcBuildDistanceField(&ctx, *chf), "distance field");
    require(rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea), "regions");

    std::unique_ptr<rcContourSet, FreeWith<rcFreeContourSet>> contours(rcAllocContourSet());
    require(contours &&
                rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours, RC_CONTOUR_TESS_WALL_EDGES),
            "contours");
    std::unique_ptr<rcPolyMesh, FreeWith<rcFreePolyMesh>> mesh(rcAllocPolyMesh());
    require(mesh && rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh), "poly mesh");
    std::unique_ptr<rcPolyMeshDetail, FreeWith<rcFreePolyMeshDetail>> detail(rcAllocPolyMeshDetail());
    // Samples heights from the compact heightfield, which therefore has to live until here.
    require(detail && rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail),
            "detail mesh");
    // Everything may have been filtered or eroded away. Returning null data here avoids
    // dtCreateNavMeshData, which fails on an empty mesh.
    if (mesh->npolys == 0) return out;

    // The default query filter only visits polygons with a flag set.
    for (int i = 0; i < mesh->npolys; ++i) mesh->flags[i] = mesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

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
    params.walkableHeight = kAgentHeight;
    params.walkableRadius = kAgentRadius;
    params.walkableClimb = kAgentClimb;
    params.tileX = tileX;
    params.tileY = tileY;
    // Recast has already taken the border off these bounds, so they describe the tile proper and
    // line up with the Detour grid; cfg's own bounds would be too wide.
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    require(dtCreateNavMeshData(&params, &out.data, &out.size), "navmesh data");
    out.polygons = mesh->npolys;
    return out;
}

// Takes over the tile's bytes whether it succeeds or fails: the mesh owns them, or they are freed
// before the throw. tile.data is null afterwards in both cases, so a caller's cleanup cannot free
// them twice.
void addTile(dtNavMesh& mesh, TileData& tile, bool onlyTile)
{
    const dtStatus status = onlyTile ? mesh.init(tile.data, tile.size, DT_TILE_FREE_DATA)
                                     : mesh.addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr);
    if (dtStatusFailed(status)) {
        dtFree(tile.data);
        tile.data = nullptr;
        require(false, "navmesh tile");
    }
    tile.data = nullptr;  // the mesh owns it now
}

}  // namespace

RawNavMesh bakeRawNavMesh(const Triangles& geometry, int tileCells)
{
    const rcConfig whole = wholeLevelConfig(geometry);
    RawNavMesh result;
    result.mesh.reset(dtAllocNavMesh());
    require(result.mesh != nullptr, "navmesh alloc");

    // Taken when tiling is off or the level fits in one tile. The mesh is then initialised
    // straight from the tile, without a grid or border.
    if (tileCells <= 0 || (whole.width <= tileCells && whole.height <= tileCells)) {
        TileData tile = buildTile(geometry, geometry.tris, whole, 0, 0);
        require(tile.data != nullptr, "no walkable area");
        result.polygons = tile.polygons;
        addTile(*result.mesh, tile, true);
        return result;
    }

    // Rounds up so that a partial tile at the far edge is still covered: with 250 cells a tile,
    // 1000 cells give 4 tiles and 1001 give 5.
    const int across = (whole.width + tileCells - 1) / tileCells, down = (whole.height + tileCells - 1) / tileCells;
    const int count = across * down;
    const float tileWidth = static_cast<float>(tileCells) * whole.cs;
    std::vector<TileData> tiles(static_cast<std::size_t>(count));
    std::vector<std::string> errors(static_cast<std::size_t>(count));
    std::atomic<int> next{0};
    const auto work = [&] {
        // The atomic counter hands each index to one thread, and a thread writes only to that
        // index's slots in tiles and errors, so no lock is needed.
        for (int i = next++; i < count; i = next++) {
            const int tx = i % across, ty = i / across;
            rcConfig cfg = whole;
            cfg.tileSize = tileCells;
            cfg.borderSize = kTileBorder;
            // The default tile rasterises 250 + 2 * 5 = 260 cells a side.
            cfg.width = cfg.height = tileCells + 2 * kTileBorder;
            const float border = static_cast<float>(kTileBorder) * cfg.cs;
            // With 50 m tiles and a 1 m border, tile 1 spans 49 to 101 m from the level's minimum
            // x. The y bounds stay those of the whole level, so heights are measured from the same
            // base in all tiles.
            cfg.bmin[0] = whole.bmin[0] + static_cast<float>(tx) * tileWidth - border;
            cfg.bmin[2] = whole.bmin[2] + static_cast<float>(ty) * tileWidth - border;
            cfg.bmax[0] = whole.bmin[0] + static_cast<float>(tx + 1) * tileWidth + border;
            cfg.bmax[2] = whole.bmin[2] + static_cast<float>(ty + 1) * tileWidth + border;
            // An exception that escaped a helper thread would end the program, so its text is kept
            // and thrown again after the join.
            try {
                tiles[static_cast<std::size_t>(i)] = buildTile(geometry, trianglesWithin(geometry, cfg.bmin, cfg.bmax), cfg, tx, ty);
            } catch (const std::exception& e) {
                errors[static_cast<std::size_t>(i)] = e.what();
            }
        }
    };
    // The calling thread works too, hence the helper loop starts at 1. There are never more
    // threads than tiles.
    const int threads = std::min(count, usableCores());
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers) t.join();

    int mostPolygons = 0;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        // The lowest failing index decides the message. No tile belongs to the mesh yet, so all
        // are freed; dtFree accepts the null ones.
        if (!errors[i].empty()) {
            for (TileData& t : tiles) dtFree(t.data);
            throw std::runtime_error(errors[i]);
        }
        mostPolygons = std::max(mostPolygons, tiles[i].polygons);
    }
    dtNavMeshParams grid{};
    // The grid starts at the level's corner without the border, matching the tile coordinates
    // given to buildTile.
    rcVcopy(grid.orig, whole.bmin);
    grid.tileWidth = grid.tileHeight = tileWidth;
    grid.maxTiles = count;
    // Detour packs tile and polygon numbers into one reference, so the limit is rounded up to a
    // power of two: 37 polygons in the fullest tile give 64. The minimum of 1 covers a level where
    // all tiles are empty, which is reported below.
    grid.maxPolys = static_cast<int>(dtNextPow2(static_cast<unsigned>(std::max(1, mostPolygons))));
    if (dtStatusFailed(result.mesh->init(&grid))) {
        for (TileData& t : tiles) dtFree(t.data);
        require(false, "navmesh init");
    }
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        // An empty tile simply leaves a gap in the grid.
        if (!tiles[i].data) continue;
        result.polygons += tiles[i].polygons;
        try {
            addTile(*result.mesh, tiles[i], false);
        } catch (...) {
            // Earlier tiles belong to the mesh and addTile has dealt with tile i, so only the
            // later ones are left to free.
            for (std::size_t j = i + 1; j < tiles.size(); ++j) dtFree(tiles[j].data);
            throw;
        }
    }
    require(result.polygons > 0, "no walkable area");
    return result;
}

}  // namespace w1

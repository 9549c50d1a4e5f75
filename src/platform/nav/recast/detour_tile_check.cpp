/*
 * Checks a tile's bytes in stages, each leaning on the one before: the header's counts are
 * bounded, the section sizes they imply must add up to the given size, and only then are the
 * sections copied out and their indices and floats tested. Nothing is changed in the input, and
 * the first mismatch ends the check with false.
 */
#include "platform/nav/recast/detour_tile_check.h"

#include <DetourNavMesh.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Far beyond any bake of ours; keeps the size sums from overflowing.
constexpr int kMaxCount = 1 << 20;

// Rounds up to a multiple of four: 5 becomes 8, 8 stays 8.
std::int64_t align4(std::int64_t n) { return (n + 3) & ~std::int64_t(3); }

// Copies instead of casting, because the bytes may not be aligned for T. The caller must already
// know that count elements lie at that address.
template <class T> std::vector<T> readArray(const unsigned char* at, int count)
{
    std::vector<T> out(static_cast<std::size_t>(count));
    if (count > 0) std::memcpy(out.data(), at, sizeof(T) * static_cast<std::size_t>(count));
    return out;
}

bool finite(const float* v, int n)
{
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

}  // namespace

bool isSoundDetourTile(const unsigned char* data, int size)
{
    if (!data || size < static_cast<int>(sizeof(dtMeshHeader))) return false;
    dtMeshHeader h;
    std::memcpy(&h, data, sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
    // Negative counts have to go before the sizes are summed, where one could cancel out another.
    // The upper bound also keeps products such as 3 * vertCount within an int.
    for (int count : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount, h.detailTriCount,
                      h.bvNodeCount, h.offMeshConCount})
        if (count < 0 || count > kMaxCount) return false;
    // offMeshBase splits the polygon list: with 10 polygons and a base of 8, 0 to 7 are ground and
    // 8 and 9 are off-mesh connections.
    if (h.polyCount == 0 || h.offMeshBase < 0 || h.offMeshBase > h.polyCount) return false;
    if (!finite(h.bmin, 3) || !finite(h.bmax, 3) || !std::isfinite(h.bvQuantFactor) || !std::isfinite(h.walkableHeight) ||
        !std::isfinite(h.walkableRadius) || !std::isfinite(h.walkableClimb))
        return false;

    // The layout dtNavMesh::addTile carves the bytes into.
    const std::int64_t header = align4(sizeof(dtMeshHeader));
    const std::int64_t verts = align4(std::int64_t(sizeof(float)) * 3 * h.vertCount);
    const std::int64_t polys = align4(std::int64_t(sizeof(dtPoly)) * h.polyCount);
    const std::int64_t links = align4(std::int64_t(sizeof(dtLink)) * h.maxLinkCount);
    const std::int64_t detailMeshes = align4(std::int64_t(sizeof(dtPolyDetail)) * h.detailMeshCount);
    const std::int64_t detailVerts = align4(std::int64_t(sizeof(float)) * 3 * h.detailVertCount);
    const std::int64_t detailTris = align4(std::int64_t(4) * h.detailTriCount);
    const std::int64_t bvNodes = align4(std::int64_t(sizeof(dtBVNode)) * h.bvNodeCount);
    const std::int64_t offMesh = align4(std::int64_t(sizeof(dtOffMeshConnection)) * h.offMeshConCount);
    // Must match exactly, so both a cut-off tile and one with bytes left over are refused. The
    // reads below depend on it.
    if (header + verts + polys + links + detailMeshes + detailVerts + detailTris + bvNodes + offMesh != size) return false;

    const unsigned char* at = data + header;
    const auto vertPos = readArray<float>(at, 3 * h.vertCount);
    at += verts;
    const auto polyList = readArray<dtPoly>(at, h.polyCount);
    // The links are stepped over unread: Detour builds that list afresh when the tile is added.
    at += polys + links;
    const auto details = readArray<dtPolyDetail>(at, h.detailMeshCount);
    at += detailMeshes;
    const auto detailPos = readArray<float>(at, 3 * h.detailVertCount);
    at += detailVerts;
    const auto tris = readArray<unsigned char>(at, 4 * h.detailTriCount);
    at += detailTris;
    const auto nodes = readArray<dtBVNode>(at, h.bvNodeCount);
    at += bvNodes;
    const auto cons = readArray<dtOffMeshConnection>(at, h.offMeshConCount);

    if (!finite(vertPos.data(), 3 * h.vertCount) || !finite(detailPos.data(), 3 * h.detailVertCount)) return false;
    for (int i = 0; i < h.polyCount; ++i) {
        const dtPoly& p = polyList[static_cast<std::size_t>(i)];
        const bool offMeshLink = p.getType() == DT_POLYTYPE_OFFMESH_CONNECTION;
        if (p.getType() > DT_POLYTYPE_OFFMESH_CONNECTION) return false;
        if (offMeshLink ? (p.vertCount != 2 || i < h.offMeshBase) : (p.vertCount < 3 || i >= h.offMeshBase)) return false;
        // Has to come before the loop, which indexes the fixed arrays verts and neis.
        if (p.vertCount > DT_VERTS_PER_POLYGON) return false;
        for (int j = 0; j < p.vertCount; ++j) {
            if (p.verts[j] >= h.vertCount) return false;
            // Zero is a border, an external link keeps its side in the low byte, and anything else
            // is a neighbour's index plus one: with 10 polygons, 10 names the last and 11 is
            // refused.
            const unsigned short nei = p.neis[j];
            if (nei & DT_EXT_LINK) {
                const int dir = nei & 0xff;
                if (dir > 7 && dir != 0xff) return false;
            } else if (nei != 0 && nei - 1 >= h.polyCount) {
                return false;
            }
        }
        if (offMeshLink) continue;
        // Every ground polygon has its detail mesh, whose triangles index the
        // polygon's corners and then its own extra vertices.
        if (i >= h.detailMeshCount) return false;
        const dtPolyDetail& d = details[static_cast<std::size_t>(i)];
        // Summed in 64 bits, since a base near the top of its unsigned range would wrap around to
        // a small number.
        if (std::int64_t(d.vertBase) + d.vertCount > h.detailVertCount) return false;
        if (std::int64_t(d.triBase) + d.triCount > h.detailTriCount) return false;
        // With 4 corners and 2 extra vertices, indices 0 to 5 are good and 6 is refused. The
        // fourth byte of each triangle is not an index and is passed over.
        for (unsigned t = 0; t < d.triCount; ++t)
            for (int k = 0; k < 3; ++k)
                if (tris[(d.triBase + t) * 4 + static_cast<unsigned>(k)] >= p.vertCount + d.vertCount) return false;
    }
    // A leaf holds a polygon index; a negative value is how many nodes to skip when a branch is
    // missed, so it may not exceed the node count.
    for (const dtBVNode& n : nodes)
        if (n.i >= h.polyCount || n.i < -h.bvNodeCount) return false;
    for (const dtOffMeshConnection& c : cons) {
        // The range test must come first, because the next line uses poly as an index. The six
        // floats are the connection's two end points.
        if (c.poly >= h.polyCount || !finite(c.pos, 6) || !std::isfinite(c.rad)) return false;
        if (polyList[c.poly].getType() != DT_POLYTYPE_OFFMESH_CONNECTION) return false;
    }
    return true;
}

/*
 * Flattens a tile grid and its tiles into one byte buffer and reads it back: a fixed header, then
 * each tile as a 32-bit size followed by its bytes. Reading checks the magic, then the header's
 * ranges, then walks the sizes, and refuses the buffer at the first mismatch. The tiles it yields
 * are views, so the buffer must outlive them unchanged.
 */
#include "platform/nav/recast/tiled_nav_mesh_data.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr char kMagic[4] = {'L', 'S', 'N', 'T'};
// Detour's tile and polygon ids share 32 bits; a grid beyond this is damage, not a bake.
constexpr std::uint32_t kMaxGridTiles = 1u << 16;

// Copied to and from the buffer as raw memory, so the order and types of these fields are the
// format; nine 4-byte slots make 36 bytes.
struct Header {
    char magic[4];
    std::uint32_t tileCount;
    float origin[3];
    float tileWidth, tileHeight;
    std::uint32_t maxTiles, maxPolys;
};

template <class T> void append(std::vector<unsigned char>& out, const T& value)
{
    const auto* p = reinterpret_cast<const unsigned char*>(&value);
    out.insert(out.end(), p, p + sizeof value);
}

}  // namespace

std::vector<unsigned char> packTiles(const dtNavMeshParams& grid, const std::vector<std::vector<unsigned char>>& tiles)
{
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.tileCount = static_cast<std::uint32_t>(tiles.size());
    std::memcpy(h.origin, grid.orig, sizeof h.origin);
    h.tileWidth = grid.tileWidth;
    h.tileHeight = grid.tileHeight;
    h.maxTiles = static_cast<std::uint32_t>(grid.maxTiles);
    h.maxPolys = static_cast<std::uint32_t>(grid.maxPolys);
    std::vector<unsigned char> out;
    append(out, h);
    for (const auto& tile : tiles) {
        // An empty tile can be written here, but unpackTiles refuses a size of 0.
        append(out, static_cast<std::uint32_t>(tile.size()));
        out.insert(out.end(), tile.begin(), tile.end());
    }
    return out;
}

bool isTiledNavMeshData(const std::vector<unsigned char>& data)
{
    return data.size() >= sizeof(Header) && std::memcmp(data.data(), kMagic, sizeof kMagic) == 0;
}

bool unpackTiles(const std::vector<unsigned char>& data, dtNavMeshParams& grid, std::vector<TileBytes>& tiles)
{
    // On a false return, grid and tiles may already be partly filled; use them only on true.
    tiles.clear();
    if (!isTiledNavMeshData(data)) return false;
    Header h;
    std::memcpy(&h, data.data(), sizeof h);
    grid = dtNavMeshParams{};
    std::memcpy(grid.orig, h.origin, sizeof h.origin);
    grid.tileWidth = h.tileWidth;
    grid.tileHeight = h.tileHeight;
    grid.maxTiles = static_cast<int>(h.maxTiles);
    grid.maxPolys = static_cast<int>(h.maxPolys);
    if (h.maxTiles == 0 || h.maxTiles > kMaxGridTiles || h.maxPolys == 0 || h.maxPolys > kMaxGridTiles ||
        h.tileCount == 0 || h.tileCount > h.maxTiles)
        return false;
    for (float v : {h.origin[0], h.origin[1], h.origin[2], h.tileWidth, h.tileHeight})
        if (!std::isfinite(v)) return false;
    if (!(h.tileWidth > 0 && h.tileHeight > 0)) return false;
    std::size_t at = sizeof h;
    for (std::uint32_t i = 0; i < h.tileCount; ++i) {
        std::uint32_t size = 0;
        // at never passes data.size(), so the subtraction cannot wrap. With one 100-byte tile, at
        // goes 36, 40, 140.
        if (data.size() - at < sizeof size) return false;
        std::memcpy(&size, data.data() + at, sizeof size);
        at += sizeof size;
        if (size == 0 || size > (1u << 30) || data.size() - at < size) return false;
        tiles.push_back({data.data() + at, static_cast<int>(size)});
        at += size;
    }
    // Leftover bytes after the last tile also count as malformed.
    return at == data.size();
}

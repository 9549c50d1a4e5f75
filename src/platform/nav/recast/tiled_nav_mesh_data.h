// The bytes of a navmesh baked in tiles: where the tile grid lies, then each
// Detour tile's bytes. A bake of one tile stays plain Detour tile bytes, so
// cached single-tile bakes still load.
#pragma once

#include <DetourNavMesh.h>

#include <vector>

struct TileBytes {
    const unsigned char* data = nullptr;
    int size = 0;
};

std::vector<unsigned char> packTiles(const dtNavMeshParams& grid, const std::vector<std::vector<unsigned char>>& tiles);

bool isTiledNavMeshData(const std::vector<unsigned char>& data);

// False on malformed bytes. The tiles point into `data`.
bool unpackTiles(const std::vector<unsigned char>& data, dtNavMeshParams& grid, std::vector<TileBytes>& tiles);

// The raw variant's navmesh bake, straight on Recast and Detour with the W1
// parameters: the whole level as one tile, or square tiles built on every
// hardware thread (the same tiling the engine's bake uses when asked).
#pragma once

#include <memory>
#include <vector>

#include <DetourNavMesh.h>

namespace w1 {

template <auto Free> struct FreeWith {
    template <class T> void operator()(T* p) const { Free(p); }
};

struct Triangles {
    std::vector<float> verts;
    std::vector<int> tris;
};

struct RawNavMesh {
    std::unique_ptr<dtNavMesh, FreeWith<dtFreeNavMesh>> mesh;
    int polygons = 0;
};

// tileCells 0 (or a level narrower than one tile): one tile. Throws when a step fails.
RawNavMesh bakeRawNavMesh(const Triangles& geometry, int tileCells);

}  // namespace w1

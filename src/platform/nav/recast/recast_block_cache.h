// Recast allocates its big per-tile buffers (heightfield columns, span pools,
// compact spans, region scratch) afresh for every tile and frees them at the
// tile's end. While a thread holds a Scope, the big blocks it frees stay with
// it and serve the next tile's allocations of the same size class, so a
// tiled bake does not fault those pages in from the system again per tile.
// Everything kept is released when the Scope ends.
#pragma once

#include <cstddef>

namespace RecastBlockCache {

// Recast's allocations go through the cache from before main on.
bool installed();

class Scope {
public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

// Blocks this thread keeps for reuse now (for tests).
std::size_t keptBlocks();

}  // namespace RecastBlockCache

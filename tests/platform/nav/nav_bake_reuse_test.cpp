// Tiled bakes reuse Recast's buffers from tile to tile on each thread: the
// bytes must not depend on that, nor on how many threads baked the tiles.
#include "nav_boxes.h"
#include "platform/nav/nav_mesh_input.h"
#include "platform/nav/nav_mesh_settings.h"
#include "platform/nav/recast/nav_mesh_builder.h"
#include "platform/nav/recast/recast_block_cache.h"
#include "platform/nav/recast/tiled_nav_mesh_data.h"

#include <RecastAlloc.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

NavMeshSettings tiled()
{
    NavMeshSettings s;
    // The ground is 24 m a side, and 24 / 6.4 = 3.75 rounds up to 4 tiles each way, 16 in all.
    s.tileSize = 32;  // 6.4 m: a 4 x 4 grid
    return s;
}

// 64-bit FNV-1a: each byte is xored in before the multiply, and the product wraps modulo 2^64. The
// result depends on byte order, so swapped tiles change it too.
std::uint64_t fnv(const std::vector<unsigned char>& bytes)
{
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

TEST(NavMeshBakeReuseTest, TiledBytesAreTheSameOnOneThreadOnManyAndBakedAgain)
{
    const NavMeshInput input = blocksOnGround();
    const NavMeshBuildResult one = buildNavMeshData(input, tiled(), 1);
    ASSERT_TRUE(one.error.empty()) << one.error;
    ASSERT_TRUE(isTiledNavMeshData(one.data));
    // More polygons than the 16 tiles, so at least one tile holds several.
    EXPECT_GT(one.polygons, 16);
    const NavMeshBuildResult many = buildNavMeshData(input, tiled(), 4);
    // Runs after the other two bakes in the same process, so state they left behind would show up
    // as different bytes.
    const NavMeshBuildResult again = buildNavMeshData(input, tiled(), 1);
    EXPECT_EQ(many.data, one.data);
    EXPECT_EQ(again.data, one.data);
    EXPECT_EQ(many.polygons, one.polygons);
    // What this scene baked to before tiles reused buffers; Recast's own
    // version moves it, our bake must not.
    EXPECT_EQ(fnv(one.data), 398246170359876288u) << one.polygons << " polygons, " << one.data.size() << " bytes";
}

TEST(NavMeshBakeReuseTest, WholeLevelBakeIsUnchangedByTiledBakesBefore)
{
    const NavMeshInput input = blocksOnGround();
    // Must come before the tiled bake below, as it is the reference for the bake after it.
    const NavMeshBuildResult before = buildNavMeshData(input, NavMeshSettings{});
    ASSERT_TRUE(before.error.empty()) << before.error;
    (void)buildNavMeshData(input, tiled(), 1);
    EXPECT_EQ(buildNavMeshData(input, NavMeshSettings{}).data, before.data);
    // Comparing two bakes misses a change that alters both alike; the fixed hash catches that.
    EXPECT_EQ(fnv(before.data), 3488247886078002605u) << before.polygons << " polygons, " << before.data.size() << " bytes";
}

TEST(RecastBlockCacheTest, BigBlocksServeTheNextAllocationOnlyWithinAScope)
{
    ASSERT_TRUE(RecastBlockCache::installed());
    constexpr int kBig = 3 << 19;  // 1.5 MiB, like a tile's span pool
    {
        const RecastBlockCache::Scope scope;
        void* first = rcAlloc(kBig, RC_ALLOC_TEMP);
        ASSERT_NE(first, nullptr);
        // Touches the last byte, so the block must be usable over its full length.
        static_cast<unsigned char*>(first)[kBig - 1] = 1;
        rcFree(first);
        EXPECT_EQ(RecastBlockCache::keptBlocks(), 1u);
        // Slightly smaller and with the other lifetime hint, yet it must get the same block.
        void* second = rcAlloc(kBig - 1000, RC_ALLOC_PERM);
        EXPECT_EQ(second, first) << "a block of the same size class is reused";
        EXPECT_EQ(RecastBlockCache::keptBlocks(), 0u);
        // Puts the count back to 1, so a kept small block would make it 2 below.
        rcFree(second);
        rcFree(rcAlloc(100, RC_ALLOC_TEMP));
        EXPECT_EQ(RecastBlockCache::keptBlocks(), 1u) << "small blocks go back to malloc";
    }
    EXPECT_EQ(RecastBlockCache::keptBlocks(), 0u) << "the scope's end gives everything back";
    rcFree(rcAlloc(kBig, RC_ALLOC_TEMP));
    EXPECT_EQ(RecastBlockCache::keptBlocks(), 0u) << "nothing is kept outside a bake";
}

}  // namespace

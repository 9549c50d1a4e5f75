// Tiled bakes reuse Recast's buffers from tile to tile on each thread: the
// bytes must not depend on that, nor on how many threads baked the tiles.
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

// An axis-aligned box as 12 triangles facing out (Recast's winding).
void addBox(NavMeshInput& input, Vec3 centre, Vec3 size, bool walkable)
{
    const Vec3 h = size * 0.5f;
    std::vector<Vec3> verts;
    for (int i = 0; i < 8; ++i)
        verts.push_back(centre + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    std::vector<int> indices;
    for (const auto& f : faces) {
        const Vec3 mid = (verts[f[0]] + verts[f[1]] + verts[f[2]] + verts[f[3]]) * 0.25f;
        for (int k = 0; k < 2; ++k) {
            int a = f[0], b = f[k + 1], c = f[k + 2];
            const Vec3 n = glm::cross(verts[b] - verts[a], verts[c] - verts[a]);
            if (glm::dot(n, mid - centre) < 0) std::swap(b, c);
            indices.insert(indices.end(), {a, b, c});
        }
    }
    input.addTriangles(verts, indices, walkable);
    if (!walkable) {
        input.addVolume(verts, centre.y - h.y - 0.4f, centre.y + h.y + 0.2f);
    } else if (size.y >= 1.8f) {
        input.addVolume(verts, centre.y - h.y - 0.2f, centre.y + h.y - 0.3f);
    }
}

// 24 x 24 m of ground with blocks of several heights, one of them an
// obstacle, some across tile edges, two overlapping.
NavMeshInput blocksOnGround()
{
    NavMeshInput input;
    addBox(input, {0, -0.5f, 0}, {24, 1, 24}, true);
    addBox(input, {-6.4f, 1.0f, 3.0f}, {2, 2, 5}, true);
    addBox(input, {2.5f, 1.5f, -4.0f}, {3, 3, 3}, true);
    addBox(input, {3.5f, 1.25f, -2.8f}, {2, 2.5f, 2}, true);
    addBox(input, {7.0f, 0.5f, 7.0f}, {4, 1, 1}, false);
    addBox(input, {-3.0f, 2.0f, -8.0f}, {6, 4, 1}, true);
    return input;
}

NavMeshSettings tiled()
{
    NavMeshSettings s;
    s.tileSize = 32;  // 6.4 m: a 4 x 4 grid
    return s;
}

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
    EXPECT_GT(one.polygons, 16);
    const NavMeshBuildResult many = buildNavMeshData(input, tiled(), 4);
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
    const NavMeshBuildResult before = buildNavMeshData(input, NavMeshSettings{});
    ASSERT_TRUE(before.error.empty()) << before.error;
    (void)buildNavMeshData(input, tiled(), 1);
    EXPECT_EQ(buildNavMeshData(input, NavMeshSettings{}).data, before.data);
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
        static_cast<unsigned char*>(first)[kBig - 1] = 1;
        rcFree(first);
        EXPECT_EQ(RecastBlockCache::keptBlocks(), 1u);
        void* second = rcAlloc(kBig - 1000, RC_ALLOC_PERM);
        EXPECT_EQ(second, first) << "a block of the same size class is reused";
        EXPECT_EQ(RecastBlockCache::keptBlocks(), 0u);
        rcFree(second);
        rcFree(rcAlloc(100, RC_ALLOC_TEMP));
        EXPECT_EQ(RecastBlockCache::keptBlocks(), 1u) << "small blocks go back to malloc";
    }
    EXPECT_EQ(RecastBlockCache::keptBlocks(), 0u) << "the scope's end gives everything back";
    rcFree(rcAlloc(kBig, RC_ALLOC_TEMP));
    EXPECT_EQ(RecastBlockCache::keptBlocks(), 0u) << "nothing is kept outside a bake";
}

}  // namespace

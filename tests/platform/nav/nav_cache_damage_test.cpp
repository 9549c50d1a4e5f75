// A damaged navmesh cache file in the data folder: never handed to Detour,
// discarded with one log line, and replaced by a fresh bake.
#include "nav_fixture.h"
#include "platform/nav/nav_bake_cache.h"
#include "platform/nav/nav_mesh_source.h"
#include "platform/nav/recast/detour_navigation.h"
#include "platform/nav/recast/tiled_nav_mesh_data.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

NavigationService& service() { return *NavigationService::current(); }

using Bytes = std::vector<unsigned char>;

void setInt(Bytes& b, std::size_t at, int value) { std::memcpy(b.data() + at, &value, sizeof value); }
int intAt(const Bytes& b, std::size_t at)
{
    int v;
    std::memcpy(&v, b.data() + at, sizeof v);
    return v;
}

// Offsets in Detour's tile header: magic, version, x, y, layer, userId, polyCount, vertCount, maxLinkCount.
constexpr std::size_t kMagicAt = 0, kPolyCountAt = 24, kVertCountAt = 28, kMaxLinkCountAt = 32;

struct Damage {
    const char* what;
    std::function<void(Bytes&)> apply;
};

void PrintTo(const Damage& d, std::ostream* out) { *out << d.what; }

class DamagedNavCache : public ::testing::TestWithParam<Damage> {};

void rebuildFromScratch()
{
    NavBakeCache::clearMemory();  // as a new process
    for (GameObject* o : {GameObject::find("Ground"), GameObject::find("Wall")}) o->getComponent<NavMeshSource>()->setEnabled(false);
    for (GameObject* o : {GameObject::find("Ground"), GameObject::find("Wall")}) o->getComponent<NavMeshSource>()->setEnabled(true);
}

// The wall level baked fresh, and where its bake is cached.
struct BakedWallLevel {
    std::uint64_t hash = 0;
    std::string folder;
    std::string file;
};

BakedWallLevel bakeWallLevel(TestWorld& w)
{
    NavBakeCache::clearMemory();
    BakedWallLevel baked;
    if (!w.loadSceneJson(wallLevel()) || !NavMesh::available()) return baked;
    baked.hash = service().stats().hash;
    baked.folder = (w.dataDir() / "navmesh").string();
    baked.file = NavBakeCache::fileName(baked.hash, baked.folder);
    return baked;
}

// Damage inside the bake, behind an outer header that still matches: the
// cache's own writer puts it on disk.
TEST_P(DamagedNavCache, IsDiscardedRebakedAndRewritten)
{
    TestWorld w;
    const BakedWallLevel baked = bakeWallLevel(w);
    ASSERT_FALSE(baked.file.empty());
    const std::uint64_t hash = baked.hash;
    const std::string& folder = baked.folder;
    const Bytes good = *NavBakeCache::find(hash, folder);
    ASSERT_EQ(intAt(good, kMagicAt), 'D' << 24 | 'N' << 16 | 'A' << 8 | 'V') << "a single-tile bake";

    Bytes bad = good;
    GetParam().apply(bad);
    NavBakeCache::store(hash, std::make_shared<const Bytes>(bad), folder);
    w.log().clear();
    const int bakes = service().stats().bakes;
    rebuildFromScratch();
    ASSERT_TRUE(NavMesh::available()) << "the level still has its navmesh";
    EXPECT_EQ(service().stats().bakes, bakes + 1);
    EXPECT_EQ(w.log().count("navmesh is baked again"), 1);

    NavBakeCache::clearMemory();
    const NavBakeCache::Data back = NavBakeCache::find(hash, folder);
    ASSERT_TRUE(back) << "the bad file was replaced";
    EXPECT_EQ(*back, good);
    rebuildFromScratch();
    EXPECT_EQ(service().stats().bakes, bakes + 1) << "the next start reads the new file";
}

INSTANTIATE_TEST_SUITE_P(
    InsideTheBake, DamagedNavCache,
    ::testing::Values(Damage{"PolygonCountTooBig", [](Bytes& b) { setInt(b, kPolyCountAt, intAt(b, kPolyCountAt) * 50 + 1000); }},
                      Damage{"LinkCountTooBig", [](Bytes& b) { setInt(b, kMaxLinkCountAt, 1 << 19); }},
                      Damage{"NegativeVertexCount", [](Bytes& b) { setInt(b, kVertCountAt, -7); }},
                      Damage{"BrokenTileMagic", [](Bytes& b) { b[kMagicAt] ^= 0x5a; }},
                      Damage{"CutShort", [](Bytes& b) { b.resize(b.size() / 2); }}),
    [](const ::testing::TestParamInfo<Damage>& p) { return std::string(p.param.what); });

// Damage to the file itself: a flipped byte or a cut, found by the checksum.
TEST(DamagedNavCacheFile, FlippedOrCutFileIsRebakedAndRewritten)
{
    for (const bool cut : {false, true}) {
        TestWorld w;
        const BakedWallLevel baked = bakeWallLevel(w);
        ASSERT_FALSE(baked.file.empty());
        const std::string& file = baked.file;
        const auto size = std::filesystem::file_size(file);
        if (cut) {
            std::filesystem::resize_file(file, size - 9);
        } else {
            std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(static_cast<std::streamoff>(size / 2));
            f.put('\x7f');
        }
        w.log().clear();
        const int bakes = service().stats().bakes;
        rebuildFromScratch();
        ASSERT_TRUE(NavMesh::available());
        EXPECT_EQ(service().stats().bakes, bakes + 1) << (cut ? "cut" : "flipped");
        EXPECT_EQ(w.log().count("navmesh is baked again"), 1);
        EXPECT_EQ(std::filesystem::file_size(file), size) << "rewritten whole";
    }
}

}  // namespace

namespace {

// Found by fuzzing: a header claiming a bake of a gigabyte made every start
// allocate it before reading. Run where memory is short, the read must just
// refuse the file. (The sanitizers reserve more address space than the limit.)
TEST(DamagedNavCacheFile, AHugeClaimedSizeIsRefusedWithoutAllocatingIt)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "address space limits do not mix with the address sanitizer";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "address space limits do not mix with the address sanitizer";
#endif
#endif
    TestWorld w;
    const BakedWallLevel baked = bakeWallLevel(w);
    ASSERT_FALSE(baked.file.empty());
    const std::uint64_t hash = baked.hash;
    const std::string& folder = baked.folder;
    const std::string& file = baked.file;
    {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        const std::uint64_t claimed = 1ull << 30;
        f.seekp(24);  // the header's size field
        f.write(reinterpret_cast<const char*>(&claimed), sizeof claimed);
    }
    NavBakeCache::clearMemory();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit limit{};
        getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur = 768ull << 20;
        setrlimit(RLIMIT_AS, &limit);
        try {
            _exit(NavBakeCache::find(hash, folder) ? 1 : 0);
        } catch (...) {
            _exit(2);  // ran out of memory reading it
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_FALSE(std::filesystem::exists(file)) << "refused and removed";
}

}  // namespace

namespace {

// Found by fuzzing: a tiled bake of no tiles loaded as a navmesh without a
// polygon, so a level would count as having one while no agent could walk.
TEST(DamagedNavCacheFile, ATiledBakeOfNoTilesDoesNotLoad)
{
    dtNavMeshParams grid{};
    grid.tileWidth = grid.tileHeight = 10.0f;
    grid.maxTiles = 4;
    grid.maxPolys = 64;
    DetourNavigation nav;
    EXPECT_FALSE(nav.load(packTiles(grid, {}), NavMeshSettings{}));
    EXPECT_FALSE(nav.loaded());
}

}  // namespace

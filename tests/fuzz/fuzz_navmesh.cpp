// The navmesh cache file: whatever is on disk under a bake's name, the cache
// hands back a whole bake or nothing, and Detour is given only sound tiles.
#include "fuzz_check.h"
#include "platform/nav/nav_bake_cache.h"
#include "platform/nav/nav_mesh_settings.h"
#include "platform/nav/recast/detour_navigation.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string folder =
        (std::filesystem::temp_directory_path() / ("longshot-fuzz-navmesh-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(folder);
    // The file is read under the name of the hash its header claims (offset 16), as a level would.
    std::uint64_t hash = 0;
    if (size >= 24) std::memcpy(&hash, data + 16, sizeof hash);
    const std::string file = NavBakeCache::fileName(hash, folder);
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    NavBakeCache::clearMemory();
    const NavBakeCache::Data bake = NavBakeCache::find(hash, folder);
    if (!bake) FUZZ_CHECK(!std::filesystem::exists(file), "a refused file is removed so it is rebaked");
    DetourNavigation nav;
    const NavMeshSettings settings;
    if (bake && nav.load(*bake, settings)) FUZZ_CHECK(nav.polygonCount() > 0, "a loaded navmesh has polygons");
    // The payload alone too, so the tile checks see inputs the checksum would stop.
    const std::vector<unsigned char> payload(data + (size > 32 ? 32 : size), data + size);
    DetourNavigation raw;
    if (raw.load(payload, settings)) FUZZ_CHECK(raw.polygonCount() > 0, "a loaded navmesh has polygons");
    std::filesystem::remove(file);
    NavBakeCache::clearMemory();
    return 0;
}

/*
 * Looks up baked navmesh bytes by hash, first in a short in-memory list and then in a folder of
 * files, and stores new bakes in both. A hit in either place moves the entry to the front of the
 * list, so the least recently used one is dropped when it is full. Disk trouble never throws from
 * the stream or error-code calls; it just means a miss or an unsaved file. The list has no lock,
 * so callers must not use it from several threads at once.
 */
#include "platform/nav/nav_bake_cache.h"

#include "platform/core/log.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <list>
#include <utility>

namespace {

constexpr std::size_t kMemoryEntries = 8;
constexpr char kMagic[8] = {'L', 'S', 'N', 'A', 'V', 'M', 'S', 'H'};
// Files carrying another number are treated as misses, so change it whenever the header or the
// tile data changes layout.
constexpr std::uint32_t kFormat = 1;

// Written and read as raw memory, so the field order and sizes are the file layout, in the
// machine's own byte order.
struct Header {
    char magic[8];
    std::uint32_t format;
    std::uint32_t reserved;
    std::uint64_t hash;
    std::uint64_t size;
};

std::list<std::pair<std::uint64_t, NavBakeCache::Data>>& memory()
{
    static std::list<std::pair<std::uint64_t, NavBakeCache::Data>> entries;  // most recent first
    return entries;
}

std::filesystem::path fileFor(std::uint64_t hash, const std::string& folder)
{
    char name[32];
    // The hash is padded to 16 hex digits, so 255 becomes 00000000000000ff.navmesh; with the
    // terminator that takes 25 of the 32 characters.
    std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(hash));
    return std::filesystem::path(folder) / name;
}

void remember(std::uint64_t hash, const NavBakeCache::Data& data)
{
    auto& m = memory();
    m.remove_if([hash](const auto& e) { return e.first == hash; });
    m.emplace_front(hash, data);
    while (m.size() > kMemoryEntries) m.pop_back();
}

NavBakeCache::Data readFile(std::uint64_t hash, const std::string& folder)
{
    std::ifstream in(fileFor(hash, folder), std::ios::binary);
    if (!in) return nullptr;
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return nullptr;
    // The size is checked before it is used to allocate, so a damaged header cannot ask for more
    // than 2 GiB. The hash must match too, in case a file was renamed.
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.format != kFormat || h.hash != hash || h.size == 0 ||
        h.size > (1ull << 31))
        return nullptr;
    auto data = std::make_shared<std::vector<unsigned char>>(static_cast<std::size_t>(h.size));
    if (!in.read(reinterpret_cast<char*>(data->data()), static_cast<std::streamsize>(h.size))) return nullptr;
    return data;
}

}  // namespace

NavBakeCache::Data NavBakeCache::find(std::uint64_t hash, const std::string& folder)
{
    for (const auto& [key, data] : memory())
        if (key == hash) {
            // The copy is needed because remember() erases the very entry that data refers to. It
            // also invalidates the loop's position, hence the immediate return.
            Data found = data;
            remember(hash, found);
            return found;
        }
    if (folder.empty()) return nullptr;
    Data data = readFile(hash, folder);
    if (data) remember(hash, data);
    return data;
}

// Null or empty data is ignored. The memory entry is made first and remains even if the file
// cannot be written.
void NavBakeCache::store(std::uint64_t hash, const Data& data, const std::string& folder)
{
    if (!data || data->empty()) return;
    remember(hash, data);
    if (folder.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path target = fileFor(hash, folder);
    std::filesystem::path temp = target;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        Header h{};
        std::memcpy(h.magic, kMagic, sizeof kMagic);
        h.format = kFormat;
        h.hash = hash;
        h.size = data->size();
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(data->data()), static_cast<std::streamsize>(data->size()));
        if (!out) {
            Log::warning("Could not write the navmesh cache file ", temp.string());
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    // A whole file or none: readers never see half a bake.
    std::filesystem::rename(temp, target, ec);
    if (ec) std::filesystem::remove(temp, ec);
}

void NavBakeCache::clearMemory() { memory().clear(); }

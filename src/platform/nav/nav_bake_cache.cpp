/*
 * Keeps baked navmesh bytes under a geometry hash in two layers: a short in-process list ordered
 * by last use, and optional files that are checked before use. A lookup tries the list, then the
 * file, and a file that passes is put in the list. Storing fills the list first and then writes
 * the file, so a failed write still leaves the bake usable in this run. An empty folder name turns
 * the file layer off. Callers share the bytes through a shared pointer, so dropping an entry
 * doesn't invalidate data they still hold.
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
// 2: the payload carries a checksum; files of format 1 are rebaked once.
constexpr std::uint32_t kFormat = 2;

// Written to disk as raw memory, so changing a field or its order changes the file layout and
// needs a new kFormat.
struct Header {
    char magic[8];
    std::uint32_t format;
    std::uint32_t checksum;  // FNV-1a of the payload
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
    // Sixteen hex digits, the extension and the terminator take 25 of the 32 characters; hash 255
    // becomes 00000000000000ff.navmesh.
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(hash));
    return std::filesystem::path(folder) / name;
}

std::uint32_t checksumOf(const std::vector<unsigned char>& bytes)
{
    std::uint32_t h = 2166136261u;
    for (unsigned char b : bytes) h = (h ^ b) * 16777619u;
    return h;
}

// Removing the old entry first keeps each hash in the list once. The data argument must not refer
// into the list, because that removal would destroy it.
void remember(std::uint64_t hash, const NavBakeCache::Data& data)
{
    auto& m = memory();
    m.remove_if([hash](const auto& e) { return e.first == hash; });
    m.emplace_front(hash, data);
    while (m.size() > kMemoryEntries) m.pop_back();
}

// A file that is there but not a whole, matching bake is removed (and said
// once), so the next bake replaces it instead of every start tripping on it.
NavBakeCache::Data readFile(std::uint64_t hash, const std::string& folder)
{
    const std::filesystem::path path = fileFor(hash, folder);
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    auto reject = [&](const char* why) -> NavBakeCache::Data {
        // Closed before removal, since Windows may refuse to delete an open file.
        in.close();
        Log::warning("The navmesh cache file ", path.string(), " is ", why, ": discarded, the navmesh is baked again");
        std::error_code ec;
        std::filesystem::remove(path, ec);
        return nullptr;
    };
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return reject("cut short");
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) return reject("not a navmesh cache");
    if (h.format != kFormat) return reject("of another format");
    if (h.hash != hash) return reject("for other geometry");
    // The size is checked against the file before anything is allocated for it.
    std::error_code sizeError;
    const std::uintmax_t fileSize = std::filesystem::file_size(path, sizeError);
    // A 1000-byte payload needs a file of exactly 1000 bytes plus the header; empty payloads and
    // those above 2 GiB are refused.
    if (h.size == 0 || h.size > (1ull << 31) || sizeError || fileSize != sizeof h + h.size)
        return reject("damaged (its size does not match)");
    auto data = std::make_shared<std::vector<unsigned char>>(static_cast<std::size_t>(h.size));
    if (!in.read(reinterpret_cast<char*>(data->data()), static_cast<std::streamsize>(h.size))) return reject("cut short");
    if (checksumOf(*data) != h.checksum) return reject("damaged (checksum)");
    return data;
}

}  // namespace

NavBakeCache::Data NavBakeCache::find(std::uint64_t hash, const std::string& folder)
{
    for (const auto& [key, data] : memory())
        if (key == hash) {
            // This copy keeps the bytes alive while remember erases the entry being visited; the
            // loop must not continue after that.
            Data found = data;
            remember(hash, found);
            return found;
        }
    if (folder.empty()) return nullptr;
    Data data = readFile(hash, folder);
    if (data) remember(hash, data);
    return data;
}

void NavBakeCache::store(std::uint64_t hash, const Data& data, const std::string& folder)
{
    // Empty bakes are never stored, which matches the reader's refusal of a zero size.
    if (!data || data->empty()) return;
    remember(hash, data);
    if (folder.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path target = fileFor(hash, folder);
    std::filesystem::path temp = target;
    // The temporary file sits in the same folder as the target, so the rename stays within one
    // file system.
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        Header h{};
        std::memcpy(h.magic, kMagic, sizeof kMagic);
        h.format = kFormat;
        h.checksum = checksumOf(*data);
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

void NavBakeCache::discard(std::uint64_t hash, const std::string& folder)
{
    memory().remove_if([hash](const auto& e) { return e.first == hash; });
    if (folder.empty()) return;
    std::error_code ec;
    std::filesystem::remove(fileFor(hash, folder), ec);
}

std::string NavBakeCache::fileName(std::uint64_t hash, const std::string& folder) { return fileFor(hash, folder).string(); }

void NavBakeCache::clearMemory() { memory().clear(); }

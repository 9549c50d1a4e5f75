// Baked navmesh tiles by geometry hash: a small process-wide memory cache
// (a scene loaded again, or another test world) and, when given a folder,
// files that survive the run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class NavBakeCache {
public:
    using Data = std::shared_ptr<const std::vector<unsigned char>>;

    static Data find(std::uint64_t hash, const std::string& folder);
    static void store(std::uint64_t hash, const Data& data, const std::string& folder);
    // Forgets a bake that turned out unloadable, in memory and on disk.
    static void discard(std::uint64_t hash, const std::string& folder);
    static std::string fileName(std::uint64_t hash, const std::string& folder);
    static void clearMemory();
};

#include "platform/nav/recast/recast_block_cache.h"

#include <RecastAlloc.h>

#include <array>
#include <bit>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

// Each block starts with its size class, so a free knows where it belongs.
constexpr std::size_t kHeader = alignof(std::max_align_t);
// Smaller blocks are malloc's business: it already reuses those well.
constexpr unsigned kFirstClass = 16;  // 64 KiB
constexpr unsigned kClasses = 48;
constexpr unsigned kUncached = 0xff;
// A tile bake's blocks come to a few megabytes; beyond this, give them back.
constexpr std::size_t kMaxKeptBytes = std::size_t{256} << 20;

struct ThreadCache {
    int scopes = 0;
    std::size_t keptBytes = 0;
    std::array<std::vector<void*>, kClasses> free;

    void releaseAll()
    {
        for (std::vector<void*>& blocks : free) {
            for (void* b : blocks) std::free(b);
            blocks.clear();
        }
        keptBytes = 0;
    }
    ~ThreadCache() { releaseAll(); }
};

thread_local ThreadCache t_cache;

unsigned classOf(std::size_t bytes)
{
    const unsigned c = static_cast<unsigned>(std::bit_width(bytes - 1));
    return c < kFirstClass || c >= kClasses ? kUncached : c;
}

void* allocate(std::size_t size, rcAllocHint)
{
    const std::size_t wanted = size + kHeader;
    const unsigned c = classOf(wanted);
    void* block = nullptr;
    if (c != kUncached && !t_cache.free[c].empty()) {
        block = t_cache.free[c].back();
        t_cache.free[c].pop_back();
        t_cache.keptBytes -= std::size_t{1} << c;
    } else {
        block = std::malloc(c == kUncached ? wanted : std::size_t{1} << c);
        if (!block) return nullptr;
    }
    *static_cast<unsigned*>(block) = c;
    return static_cast<unsigned char*>(block) + kHeader;
}

void release(void* ptr)
{
    if (!ptr) return;
    void* block = static_cast<unsigned char*>(ptr) - kHeader;
    const unsigned c = *static_cast<unsigned*>(block);
    ThreadCache& cache = t_cache;
    if (c != kUncached && cache.scopes > 0 && cache.keptBytes + (std::size_t{1} << c) <= kMaxKeptBytes) {
        try {
            cache.free[c].push_back(block);
            cache.keptBytes += std::size_t{1} << c;
            return;
        } catch (const std::bad_alloc&) {
            // No room to note it: it goes back to malloc.
        }
    }
    std::free(block);
}

// Installed before main, so no Recast block ever comes from another allocator.
const bool g_installed = (rcAllocSetCustom(&allocate, &release), true);

}  // namespace

namespace RecastBlockCache {

bool installed() { return g_installed; }

Scope::Scope() { ++t_cache.scopes; }

Scope::~Scope()
{
    if (--t_cache.scopes == 0) t_cache.releaseAll();
}

std::size_t keptBlocks()
{
    std::size_t n = 0;
    for (const std::vector<void*>& blocks : t_cache.free) n += blocks.size();
    return n;
}

}  // namespace RecastBlockCache

// A std::vector on Recast's allocator, for a bake's own per-tile buffers:
// while a bake holds a RecastBlockCache::Scope, what a tile frees stays with
// the thread and serves the next tile and Recast's later stages, so the
// buffers neither fault fresh pages in per tile nor add to the bake's peak
// beside the blocks the cache keeps anyway.
#pragma once

#include <RecastAlloc.h>

#include <cstddef>
#include <new>
#include <vector>

template <class T> struct RecastAllocator {
    using value_type = T;
    RecastAllocator() = default;
    template <class U> RecastAllocator(const RecastAllocator<U>&) noexcept {}
    T* allocate(std::size_t n)
    {
        if (void* p = rcAlloc(n * sizeof(T), RC_ALLOC_TEMP)) return static_cast<T*>(p);
        throw std::bad_alloc();
    }
    void deallocate(T* p, std::size_t) noexcept { rcFree(p); }
    friend bool operator==(const RecastAllocator&, const RecastAllocator&) { return true; }
};

template <class T> using RecastVector = std::vector<T, RecastAllocator<T>>;

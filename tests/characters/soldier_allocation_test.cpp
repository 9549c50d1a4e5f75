// A level full of aiming soldiers must not allocate from frame to frame.
// Counted through the global operator new of this test program.
#include "soldier_scene.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

// The whole unaligned family, so every new is paired with its own delete.
void* operator new(std::size_t size)
{
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using SoldierAllocationTest = SoldierTest;

TEST_F(SoldierAllocationTest, AimingAndShootingSoldiersAllocateNothingBetweenShots)
{
    SoldierScene scene;
    scene.soldiers.clear();
    const char* behaviours[] = {"AIMING_PLAYER", "Crouching", "StandingRoof", "AggressiveBeh", "AIMING_RANDOM"};
    for (int i = 0; i < 5; ++i)
        scene.soldiers.push_back({"S" + std::to_string(i), {static_cast<float>(i * 3 - 6), 0, 8},
                                  std::string(R"("CurrentBehave": ")") + behaviours[i] + R"(", "fireRate": 1000)"});
    load(scene);
    gc().startMissionOnClick();
    w().stepSeconds(2.0f);  // set-ups done, turned towards the player

    g_allocations = 0;
    g_counting = true;
    for (int frame = 0; frame < 30; ++frame)
        for (int i = 0; i < 5; ++i) soldier("S" + std::to_string(i)).Update();
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0) << "the soldiers' own per-frame work";

    g_allocations = 0;
    g_counting = true;
    w().step(30);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0) << "whole frames: agents, animators, physics and the soldiers";
}

}  // namespace

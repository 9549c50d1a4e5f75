// Steady frames must not allocate: every buffer of the renderer keeps its
// capacity. Counted through the global operator new of this test program,
// so only C++ allocations show (the GL driver's own mallocs do not).
#include "offscreen_world.h"

#include "platform/core/game_object.h"
#include "platform/render/renderer_2d.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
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

TEST(RenderAllocation, SteadyFramesAllocateNothing)
{
    OffscreenWorld w({320, 180, false});
    if (!w.available()) GTEST_SKIP() << "no GL context: " << w.reason();
    std::string scene = R"({"objects": [
      {"name": "Camera", "position": [0, 4, -12], "rotation": [12, 0, 0], "components": [{"type": "Camera"}]},
      {"name": "Sun", "rotation": [50, 20, 0], "components": [{"type": "DirectionalLight"}]},
      {"name": "Settings", "components": [{"type": "RenderSettings", "fog": true}]},
      {"name": "Smoke", "position": [0, 2, 0], "components": [{"type": "Billboard", "color": [0.5, 0.5, 0.5, 0.5]}]},
      {"name": "Flash", "position": [1, 2, 0], "components": [{"type": "Billboard", "additive": true}]})";
    const char* meshes[] = {"box", "sphere", "capsule", "cylinder", "plane", "quad"};
    for (int i = 0; i < 60; ++i)
        scene += R"(, {"name": "Mover", "position": [)" + std::to_string(i % 10 - 5) + ", 0, " + std::to_string(i / 10) +
                 R"(], "components": [{"type": "MeshRenderer", "mesh": ")" + meshes[i % 6] +
                 R"(", "material": {"texture": ")" + (i % 2 ? "checker" : "none") + R"(", "color": [1, 1, 1, )" +
                 (i % 7 ? "1" : "0.5") + "]}}]}";
    scene += "]}";
    ASSERT_TRUE(w.loadSceneJson(scene));
    std::vector<Transform*> movers;
    for (GameObject* o : w.engine().objects())
        if (o->name == "Mover") movers.push_back(&o->transform());
    w.renderer().scope.visible = true;
    w.renderer().addOverlay(0, [](Renderer2D& r) {
        r.drawQuad({10, 10, 100, 20}, {1, 0, 0, 0.5f});
        r.pushClip({0, 0, 200, 100});
        r.drawText("7/30", 20, {10, 40, 100, 30}, Color::white());
        r.popClip();
    });
    for (int i = 0; i < 3; ++i) w.renderer().render();  // buffers reach their size, texts are cached

    g_allocations = 0;
    g_counting = true;
    for (int frame = 0; frame < 10; ++frame) {
        for (Transform* t : movers) t->setEulerAngles({0, static_cast<float>(frame) * 10.0f, 0});
        w.renderer().render();
    }
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
}

}  // namespace

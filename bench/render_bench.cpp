// Frame cost of the renderer: a lit, fogged scene of 300 objects at 1280x720
// through offscreen GL (no display needed), one engine frame per iteration,
// waiting for the GPU each time so the figure is what a player would see.
//
//   LP_NUM_THREADS=2 taskset -c 0,1 build/<dir>/bench/render_bench
//
// "Time" is wall time per frame; "CPU" is the CPU time of every thread of the
// process (llvmpipe's rasteriser threads included), which on a busy machine is
// the steadier figure: on two idle cores a frame takes about CPU / 2.
//
// The second argument switches on a stand-in HUD overlay; the UI canvas will
// take its place (same hook: Renderer::addOverlay).
//
// BM_RenderLevel draws a level of the real Gameplay scene from its firing
// point with its HUD, after the built-in player has dismissed the briefing;
// nobody touches the view while it is measured. BM_RenderLevelHurt does the
// same with the player shot every frame (the hurt vignette over the screen).
#include "autoplay/auto_player.h"
#include "mission/game_controller.h"
#include "mission/hit_feedback.h"
#include "mission/progress_store.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/data/scene_loader.h"
#include "platform/render/billboard.h"
#include "platform/render/camera.h"
#include "platform/render/directional_light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_service.h"
#include "platform/render/render_settings.h"
#include "platform/input/input_service.h"
#include "platform/render/renderer_2d.h"
#include "platform/runtime/runtime.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

std::unique_ptr<Runtime> offscreenRuntime()
{
    Log::setConsole(false);
    setenv("LONGSHOT_OFFSCREEN", "1", 1);
    RuntimeOptions o;
    o.headless = true;
    o.memoryStore = true;
    o.width = 1280;
    o.height = 720;
    auto rt = std::make_unique<Runtime>(o);
    unsetenv("LONGSHOT_OFFSCREEN");
    return rt;
}

GameObject* object(Engine& e, const char* name, const Vec3& p, const Vec3& scale, MeshKind mesh, const Material& m)
{
    GameObject* o = e.createObject(name);
    o->transform().setPosition(p);
    o->transform().setLocalScale(scale);
    auto* r = o->addComponent<MeshRenderer>();
    r->mesh = mesh;
    r->material = m;
    return o;
}

// 300 objects: ground, crates, barrels, rocks and a crowd of capsule figures,
// a sixth of them turning every frame; smoke and flashes on top.
std::vector<Transform*> buildScene(Engine& e, int objects)
{
    GameObject* cam = e.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 3, -12});
    cam->transform().setEulerAngles({10, 0, 0});
    cam->addComponent<Camera>()->farClipPlane = 300;
    GameObject* sun = e.createObject("Sun");
    sun->transform().setEulerAngles({50, -30, 0});
    sun->addComponent<DirectionalLight>();
    auto* rs = e.createObject("Settings")->addComponent<RenderSettings>();
    rs->fog = true;
    rs->fogStart = 20;
    rs->fogEnd = 150;

    object(e, "Ground", {0, 0, 40}, {20, 1, 20}, MeshKind::Plane, {{0.5f, 0.55f, 0.4f, 1}, TextureKind::Checker, 2, false});
    const MeshKind kinds[] = {MeshKind::Box, MeshKind::Capsule, MeshKind::Cylinder, MeshKind::Sphere};
    const TextureKind textures[] = {TextureKind::Stripes, TextureKind::Noise, TextureKind::None, TextureKind::Brick};
    std::vector<Transform*> moving;
    for (int i = 1; i < objects; ++i) {
        const int column = i % 20, row = i / 20;
        const Vec3 p{static_cast<float>(column) * 2.2f - 21.0f, 0.75f, static_cast<float>(row) * 4.0f};
        const Material m{{0.4f + 0.03f * static_cast<float>(column % 7), 0.5f, 0.35f + 0.05f * static_cast<float>(row % 5), 1},
                         textures[i % 4], 0.5f, i % 50 == 0};
        GameObject* o = object(e, "Thing", p, {0.8f, 0.75f, 0.8f}, kinds[i % 4], m);
        if (i % 6 == 0) moving.push_back(&o->transform());
    }
    for (int i = 0; i < 8; ++i) {
        GameObject* o = e.createObject("Smoke");
        o->transform().setPosition({static_cast<float>(i) * 3.0f - 10.0f, 2.5f, 6.0f + static_cast<float>(i)});
        auto* b = o->addComponent<Billboard>();
        b->color = {0.5f, 0.5f, 0.5f, 0.5f};
        b->size = {2, 2};
        b->additive = i % 3 == 0;
    }
    return moving;
}

// Roughly what the gameplay HUD puts on screen: panels, a bar, counters.
void standInHud(Renderer2D& r)
{
    const float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
    r.drawQuad({20, h - 70, 260, 50}, {0, 0, 0, 0.45f});
    r.drawQuad({30, h - 60, 180, 12}, {0.9f, 0.2f, 0.2f, 1});
    r.drawText("88", 28, {220, h - 70, 60, 50}, Color::white(), TextAlign::Center);
    r.drawQuad({w - 280, 20, 260, 60}, {0, 0, 0, 0.45f});
    r.drawText("7/30", 32, {w - 280, 20, 260, 60}, Color::white(), TextAlign::Center);
    for (int i = 0; i < 4; ++i) r.drawQuad({w - 110, 120 + 100 * static_cast<float>(i), 90, 90}, {1, 1, 1, 0.3f});
    r.drawText("02:45", 30, {0, h - 60, w, 50}, Color::white(), TextAlign::Top);
}

void BM_RenderFrame(benchmark::State& state)
{
    auto rt = offscreenRuntime();
    auto* renderer = rt->engine().service<RenderService>();
    if (!renderer) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    const std::vector<Transform*> moving = buildScene(rt->engine(), static_cast<int>(state.range(0)));
    if (state.range(1)) renderer->addOverlay(0, standInHud);
    for (int i = 0; i < 3; ++i) rt->engine().step(1.0f / 60.0f);  // shaders compiled, buffers sized
    renderer->finish();

    float angle = 0;
    for (auto _ : state) {
        angle += 2.0f;
        for (Transform* t : moving) t->setEulerAngles({0, angle, 0});
        rt->engine().step(1.0f / 60.0f);
        renderer->finish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["visible"] = renderer->stats().visibleMeshes;
    state.counters["draws"] = renderer->stats().drawCalls;
}

// hurt: the player is shot every frame, so the hurt vignette covers the screen.
void renderLevel(benchmark::State& state, bool hurt)
{
    Log::setConsole(false);
    SceneLoader::setDataRoot(LONGSHOT_DATA_DIR);
    Globals::reset();
    Globals::currentLevelNumber = static_cast<int>(state.range(0));
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("longshot-render-bench-" + std::to_string(::getpid()));
    std::unique_ptr<Runtime> rt;
    {
        setenv("LONGSHOT_OFFSCREEN", "1", 1);
        RuntimeOptions o;
        o.headless = true;
        o.memoryStore = true;
        o.dataDir = folder.string();
        o.width = 1280;
        o.height = 720;
        rt = std::make_unique<Runtime>(o);
        unsetenv("LONGSHOT_OFFSCREEN");
    }
    auto* renderer = rt->engine().service<RenderService>();
    if (!renderer || !rt->engine().scenes().loadSceneNow("Gameplay")) {
        state.SkipWithError("no offscreen GL context or no Gameplay scene");
        return;
    }
    {
        // The briefing, dismissed by the player's own tap; then hands off.
        AutoPlayer player(1);
        auto* input = rt->engine().service<InputService>();
        if (input) input->addSource(&player);
        const auto started = [] { return GameController::Instance && GameController::Instance->isMissionStarted; };
        for (int i = 0; i < 60 * 20 && !started(); ++i) rt->engine().step(1.0f / 60.0f);
        if (input) input->removeSource(&player);
        if (!started()) {
            state.SkipWithError("the briefing was never dismissed");
            return;
        }
    }
    for (int i = 0; i < 30; ++i) rt->engine().step(1.0f / 60.0f);  // the HUD settled, buffers sized
    renderer->finish();
    const Vec3 ahead = Camera::main() ? Camera::main()->transform().position() + Camera::main()->transform().forward() * 10.0f
                                      : Vec3(0);
    for (auto _ : state) {
        if (hurt) HitFeedback::playerHitFrom(ahead);
        rt->engine().step(1.0f / 60.0f);
        renderer->finish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["visible"] = renderer->stats().visibleMeshes;
    state.counters["draws"] = renderer->stats().drawCalls;
    rt.reset();
    Globals::reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void BM_RenderLevel(benchmark::State& state) { renderLevel(state, false); }
void BM_RenderLevelHurt(benchmark::State& state) { renderLevel(state, true); }

}  // namespace

BENCHMARK(BM_RenderLevelHurt)->Arg(5)->ArgName("level")->Iterations(240)->MeasureProcessCPUTime()->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderLevel)->DenseRange(1, 13)->ArgName("level")->Iterations(240)->MeasureProcessCPUTime()->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrame)->ArgsProduct({{300}, {0, 1}})->ArgNames({"objects", "hud"})->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// One engine frame with N active objects that each have a per-frame call.
#include "platform/core/engine.h"
#include "platform/core/log.h"

#include <benchmark/benchmark.h>

namespace {

// Times Engine::step with N objects in two cases: either each carries a component whose Update
// does one addition, or none has an added component and all are moved before the step.
class Spinner : public Component {
public:
    float angle = 0;
    void Update() override { angle += 0.5f; }
};

void BM_FrameWithPerFrameComponents(benchmark::State& state)
{
    Log::setConsole(false);
    Engine engine;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) engine.createObject("Spinner")->addComponent<Spinner>();
    engine.step(1.0f / 60.0f);  // starts
    for (auto _ : state) engine.step(1.0f / 60.0f);
    // One item is one object's update in one frame, so 1000 objects over 50 iterations count as
    // 50000.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWithPerFrameComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithTransformsMoving(benchmark::State& state)
{
    Log::setConsole(false);
    Engine engine;
    const int n = static_cast<int>(state.range(0));
    std::vector<GameObject*> objects;
    for (int i = 0; i < n; ++i) objects.push_back(engine.createObject("Box"));
    float x = 0;
    for (auto _ : state) {
        x += 0.01f;
        // The moves are timed along with the step, and x grows so that each write changes the
        // position.
        for (GameObject* o : objects) o->transform().setLocalPosition({x, 0, 0});
        engine.step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_FrameWithTransformsMoving)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

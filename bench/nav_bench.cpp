// Navigation through our layer against raw Detour on the same navmesh: the
// W1 level (200 m ground, 300 boxes, seed 1) baked once, then crowd updates
// with 10, 50 and 200 walking agents (ours: NavMeshAgent objects moved by the
// service each frame; raw: a dtCrowd of its own, same agents and targets,
// dtCrowd::update only), and the bake itself. Goal: ours within 1.3x of raw.
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/scene_loader.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_source.h"
#include "platform/nav/navigation_service.h"
#include "platform/nav/recast/detour_navigation.h"
#include "platform/physics/box_collider.h"
#include "platform/runtime/runtime.h"

#include "w1/w1_layout.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

// Builds a level of boxes in a headless Runtime and times crowd movement and navmesh baking on it.
// World turns the generated layout into colliders; the crowd benchmarks then bake before any agent
// is placed, since agents need a mesh to stand on. The raw benchmark borrows the mesh and filter
// from the World's own backend, so its crowd must be freed while that World is alive. The bake
// benchmarks use a World without agents.
constexpr float kFrame = 1.0f / 60.0f;
// At the raw crowd's 3.5 m/s, 600 updates plus its 60 warm-up ones cover at most 38.5 m, well
// short of the 60 m minimum to a goal.
constexpr int kMeasuredUpdates = 600;  // 10 s of walking: nobody reaches a far waypoint

struct Box {
    Vec3 centre, size;
};

// The W1 layout: boxes, then spawns from the level stream; each soldier's
// goal is the first free point of its own stream at least 60 m away.
struct Layout {
    std::vector<Box> boxes;
    // Parallel lists: index i in both belongs to agent i.
    std::vector<Vec3> spawns, goals;
};

Vec3 toVec3(const w1::Vec3d& v) { return Vec3(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)); }

Layout makeLayout(int agents)
{
    const w1::Layout generated = w1::makeLayout(agents);
    Layout out;
    for (const w1::Box& b : generated.level.boxes) out.boxes.push_back({toVec3(b.centre), toVec3(b.size)});
    for (const w1::Vec3d& feet : generated.spawns) out.spawns.push_back(toVec3(feet));
    for (int i = 0; i < agents; ++i) {
        // A generator per agent keeps the draws rejected for one agent from shifting the goals of
        // the next.
        w1::Lcg own(w1::waypointSeed(i));
        const auto next = [&] {
            const w1::Point2d p = w1::drawFreePoint(own, generated.level);
            return Vec3(static_cast<float>(p.x), 0.0f, static_cast<float>(p.z));
        };
        // Draws repeat until one is far enough, with no limit on tries. Even from the centre of
        // the 200 m ground a corner is about 141 m away, so distant points exist.
        Vec3 goal = next();
        while (glm::length(goal - out.spawns[static_cast<std::size_t>(i)]) < 60.0f) goal = next();
        out.goals.push_back(goal);
    }
    return out;
}

class World {
public:
    explicit World(int agents) : layout_(makeLayout(agents))
    {
        Log::setMinimumLevel(LogLevel::Warning);
        SceneLoader::setDataRoot(LONGSHOT_DATA_DIR);
        // The process id keeps benchmark processes running at the same time out of each other's
        // folder.
        folder_ = std::filesystem::temp_directory_path() / ("longshot-nav-bench-" + std::to_string(::getpid()));
        RuntimeOptions options;
        options.headless = true;
        options.memoryStore = true;
        options.dataDir = folder_.string();
        runtime_ = std::make_unique<Runtime>(options);
        Engine& engine = runtime_->engine();
        // Objects are collected here and brought to life together at the end, once their
        // positions, sizes and parents are set.
        std::vector<GameObject*> built;
        GameObject* root = engine.createObjectUnderConstruction("Level");
        root->addComponent<NavMeshSource>();
        built.push_back(root);
        const auto box = [&](const Vec3& centre, const Vec3& size) {
            GameObject* o = engine.createObjectUnderConstruction("Box", &root->transform());
            o->transform().setPosition(centre);
            o->addComponent<BoxCollider>()->size = size;
            built.push_back(o);
        };
        // A centre at -0.5 with a height of 1 puts the top face at y = 0, the height given to the
        // goals.
        box({0, -0.5f, 0}, {200, 1, 200});
        for (const Box& b : layout_.boxes) box(b.centre, b.size);
        engine.bringToLife(built);
    }
    ~World()
    {
        // The runtime goes first, because as a member it would otherwise outlive this body and
        // still be running while its data folder is deleted. The error_code overload keeps a
        // failed delete from throwing out of the destructor.
        runtime_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    NavigationService& nav() { return *NavigationService::current(); }
    Engine& engine() { return runtime_->engine(); }
    const Layout& layout() const { return layout_; }

    // Call once per World, after the bake: a second call would make agents_ longer than goals,
    // which the last loop indexes in step with it. Destinations are set only after the agents are
    // alive.
    void spawnAgents()
    {
        std::vector<GameObject*> made;
        for (const Vec3& at : layout_.spawns) {
            GameObject* o = engine().createObjectUnderConstruction("Soldier");
            o->transform().setPosition(at);
            agents_.push_back(o->addComponent<NavMeshAgent>());
            made.push_back(o);
        }
        engine().bringToLife(made);
        for (std::size_t i = 0; i < agents_.size(); ++i) agents_[i]->setDestination(layout_.goals[i]);
    }
    const std::vector<NavMeshAgent*>& agents() const { return agents_; }

private:
    Layout layout_;
    std::filesystem::path folder_;
    std::unique_ptr<Runtime> runtime_;
    // Not owned; the pointers are valid only while runtime_ lives.
    std::vector<NavMeshAgent*> agents_;
};

void BM_CrowdUpdate_Ours(benchmark::State& state)
{
    World world(static_cast<int>(state.range(0)));
    world.nav().ensureBaked();
    world.spawnAgents();
    float walked = 0;
    // The service is called directly instead of through Engine::step, so the rest of the engine's
    // frame stays out of the figure.
    for (auto _ : state) world.nav().afterUpdate(kFrame);
    // Sums straight-line distances from the spawns, so a detour counts for less than its real
    // length.
    for (std::size_t i = 0; i < world.agents().size(); ++i)
        walked += glm::length(world.agents()[i]->transform().position() - world.layout().spawns[i]);
    int moving = 0, complete = 0;
    for (NavMeshAgent* a : world.agents()) {
        // The comparison adds 1 or 0. A low count would show that a fast result came from agents
        // standing still.
        moving += glm::length(a->velocity()) > 0.5f;
        complete += a->hasPath() && a->pathStatus() == NavMeshPathStatus::PathComplete;
    }
    state.counters["moving"] = moving;
    state.counters["complete_paths"] = complete;
    state.counters["m_walked"] = walked;
}

void BM_CrowdUpdate_RawDetour(benchmark::State& state)
{
    World world(static_cast<int>(state.range(0)));
    world.nav().ensureBaked();
    // spawnAgents is not called here, so the World has no walking agents of its own beside the raw
    // crowd.
    DetourNavigation& detour = world.nav().backend();
    // The same agents on the same mesh, in a crowd of its own.
    dtCrowd* crowd = dtAllocCrowd();
    // Room for 256 agents covers the largest run of 200, and the 1 m radius limit covers the
    // agents' 0.4 m.
    crowd->init(256, 1.0f, detour.navMesh());
    *crowd->getEditableFilter(0) = detour.filter();
    // Starts from a copy of profile 0 and stores the changed copy in slot 3, which
    // obstacleAvoidanceType selects below.
    dtObstacleAvoidanceParams high = *crowd->getObstacleAvoidanceParams(0);
    high.velBias = 0.5f;
    high.adaptiveDivs = 7;
    high.adaptiveRings = 3;
    high.adaptiveDepth = 3;
    crowd->setObstacleAvoidanceParams(3, &high);
    // Zeroing leaves the query filter type at 0, the slot that has just received the backend's
    // filter.
    dtCrowdAgentParams p{};
    p.radius = 0.4f;
    p.height = 1.8f;
    p.maxAcceleration = 8.0f;
    p.maxSpeed = 3.5f;
    // Gives 4.8 m for looking at neighbours and, on the next line, 12 m for path shortcuts.
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION |
                    DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = 3;
    p.separationWeight = 2.0f;
    const Vec3 extents{2, 1, 2};
    for (std::size_t i = 0; i < world.layout().spawns.size(); ++i) {
        Vec3 start, goal;
        detour.nearest(world.layout().spawns[i], extents, start);
        const dtPolyRef goalRef = detour.nearest(world.layout().goals[i], extents, goal);
        // Detour takes a position as a pointer to three floats, hence the address of x.
        const int index = crowd->addAgent(&start.x, &p);
        crowd->requestMoveTarget(index, goalRef, &goal.x);
    }
    // Let the crowd's own path queue finish planning, as ours planned before timing.
    for (int i = 0; i < 60; ++i) crowd->update(kFrame, nullptr);
    for (auto _ : state) crowd->update(kFrame, nullptr);
    int moving = 0;
    // getAgentCount returns the crowd's capacity, not its occupancy: with 10 agents the loop still
    // visits 256 slots, so the active flag must be checked.
    for (int i = 0; i < crowd->getAgentCount(); ++i) {
        const dtCrowdAgent* ag = crowd->getAgent(i);
        moving += ag->active && glm::length(Vec3(ag->vel[0], ag->vel[1], ag->vel[2])) > 0.5f;
    }
    state.counters["moving"] = moving;
    dtFreeCrowd(crowd);
}

// A fixed count makes both versions time the same 600 updates; a count chosen by the library could
// let agents arrive.
BENCHMARK(BM_CrowdUpdate_Ours)->Arg(10)->Arg(50)->Arg(200)->Iterations(kMeasuredUpdates)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdUpdate_RawDetour)->Arg(10)->Arg(50)->Arg(200)->Iterations(kMeasuredUpdates)->Unit(benchmark::kMicrosecond);

// The bake: gathering the collider triangles, the Recast build and loading
// the result into Detour, with the cache off; then the same through the cache.
void BM_NavMeshBake_200mLevel(benchmark::State& state)
{
    World world(0);
    int polygons = 0;
    for (auto _ : state) polygons = world.nav().rebuild(false);
    state.counters["polygons"] = polygons;
}
void BM_NavMeshBake_200mLevel_FromCache(benchmark::State& state)
{
    World world(0);
    // This untimed rebuild fills the cache, so that the first timed one can already load from it.
    world.nav().rebuild(true);
    int polygons = 0;
    for (auto _ : state) polygons = world.nav().rebuild(true);
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_NavMeshBake_200mLevel)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NavMeshBake_200mLevel_FromCache)->Unit(benchmark::kMillisecond);

}  // namespace

// Ray casts through our physics layer against raw Bullet calls on the very
// same world: the W1 level (200 m ground, 300 static boxes, seed 1) with 50
// kinematic soldier capsules and the player sphere. Goal: Physics::raycast
// faster than btCollisionWorld::rayTest doing the same masked work, with
// Bullet's own shape tests (Ours, the game's default) and with the exact
// sphere, capsule and box tests (OursExact).
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/tags_layers.h"
#include "platform/data/scene_loader.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/bullet/bullet_world.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/runtime/runtime.h"

#include "w1/w1_layout.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

// Level fills both ray lists with this many casts, and the rays/s counters multiply by it instead
// of by the list's size, so the lists must keep exactly this length.
constexpr int kRays = 100;
constexpr int kSoldiers = 50;
// Far longer than the 200 m ground is wide, so reach is not what ends a ray aimed across the
// level.
constexpr float kRayLength = 1500.0f;
const Vec3 kPlayer{0.0f, 1.6f, -110.0f};

struct Box {
    Vec3 centre, size;
};

struct Layout {
    std::vector<Box> boxes;
    std::vector<Vec3> soldiers;  // feet
};

Vec3 toVec3(const w1::Vec3d& v) { return Vec3(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)); }

// The W1 level and its first soldiers' spawns, from the workload's own generator.
Layout makeLayout(int soldiers)
{
    const w1::Layout generated = w1::makeLayout(soldiers);
    Layout out;
    // The generator's ground is not copied; Level adds its own ground box.
    for (const w1::Box& b : generated.level.boxes) out.boxes.push_back({toVec3(b.centre), toVec3(b.size)});
    for (const w1::Vec3d& feet : generated.spawns) out.soldiers.push_back(toVec3(feet));
    return out;
}

// A headless runtime with the level in its physics world.
class Level {
public:
    // Objects are built unborn, brought to life together and stepped for ten frames. The rays are
    // worked out last, from the layout's positions and not from the live transforms, so nothing in
    // the level may move.
    Level()
    {
        Log::setMinimumLevel(LogLevel::Warning);
        SceneLoader::setDataRoot(LONGSHOT_DATA_DIR);
        // The process id keeps two runs at the same time from sharing a folder that the destructor
        // deletes.
        folder_ = std::filesystem::temp_directory_path() / ("longshot-physics-bench-" + std::to_string(::getpid()));
        RuntimeOptions options;
        options.headless = true;
        options.memoryStore = true;
        options.dataDir = folder_.string();
        runtime_ = std::make_unique<Runtime>(options);
        Engine& engine = runtime_->engine();

        const int staticLayer = TagsAndLayers::layer("Static"), enemy = TagsAndLayers::layer("Enemy"),
                  player = TagsAndLayers::layer("Player");
        // Layers are numbers and masks are bits: layer 3 would give 1 << 3 = 8. The shift needs a
        // layer from 0 to 31.
        staticMask_ = 1u << staticLayer;
        playerMask_ = 1u << player;
        enemyMask_ = 1u << enemy;
        const Layout layout = makeLayout(kSoldiers);
        std::vector<GameObject*> built;
        const auto box = [&](const Vec3& centre, const Vec3& size) {
            GameObject* o = engine.createObjectUnderConstruction("Box");
            o->setLayer(staticLayer);
            o->transform().setPosition(centre);
            o->addComponent<BoxCollider>()->size = size;
            built.push_back(o);
        };
        // Centred half a metre down and one metre thick, so the ground's top is at y = 0.
        box({0, -0.5f, 0}, {200, 1, 200});
        for (const Box& b : layout.boxes) box(b.centre, b.size);
        for (const Vec3& feet : layout.soldiers) {
            GameObject* o = engine.createObjectUnderConstruction("Soldier");
            o->setLayer(enemy);
            o->transform().setPosition(feet);
            auto* capsule = o->addComponent<CapsuleCollider>();
            capsule->radius = 0.4f;
            capsule->height = 1.8f;
            // Half the height, because the object's position is at the feet: the capsule then
            // spans 0 to 1.8 m above them.
            capsule->center = {0, 0.9f, 0};
            // Kinematic bodies are not moved by gravity or contacts, so the soldiers stay where
            // the rays expect them.
            o->addComponent<Rigidbody>()->isKinematic = true;
            built.push_back(o);
        }
        GameObject* p = engine.createObjectUnderConstruction("Player");
        p->setLayer(player);
        p->transform().setPosition(kPlayer);
        p->addComponent<SphereCollider>()->radius = 0.5f;
        built.push_back(p);
        engine.bringToLife(built);
        for (int i = 0; i < 10; ++i) engine.step(1.0f / 60.0f);

        // Soldiers look at the player (the mask skips soldiers: only boxes can
        // block); the player aims at soldiers' chests (boxes or soldiers).
        for (int i = 0; i < kRays; ++i) {
            // A hundred rays over 50 soldiers gives each soldier two. Stepping by 7, which shares
            // no factor with 50, also reaches each one twice, but in the order 0, 7, 14 ... 49, 6.
            // The layout must hold at least kSoldiers spawns, as the index is not checked. Both
            // origins lie inside a collider, the soldier's own capsule or the player's sphere, and
            // the masks leave that layer out.
            const Vec3 head = layout.soldiers[static_cast<std::size_t>(i % kSoldiers)] + Vec3(0, 1.6f, 0);
            const Vec3 chest = layout.soldiers[static_cast<std::size_t>((i * 7) % kSoldiers)] + Vec3(0, 1.2f, 0);
            sight_.push_back({head, glm::normalize(kPlayer - head)});
            aim_.push_back({kPlayer, glm::normalize(chest - kPlayer)});
        }
    }
    ~Level()
    {
        // Members are destroyed only after this body, so the runtime is reset by hand to be gone
        // before its folder is. The error code keeps a failed removal from throwing out of a
        // destructor.
        runtime_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    struct Cast {
        Vec3 origin, direction;
    };
    const std::vector<Cast>& sight() const { return sight_; }
    const std::vector<Cast>& aim() const { return aim_; }
    // The player's layer is included, so a sight ray counts as a hit whether a box blocks it or it
    // reaches the player.
    std::uint32_t sightMask() const { return staticMask_ | playerMask_; }
    std::uint32_t aimMask() const { return staticMask_ | enemyMask_; }
    btDiscreteDynamicsWorld& bullet() { return PhysicsWorld::current()->backend().dynamicsWorld(); }
    Engine& engine() { return runtime_->engine(); }

private:
    std::filesystem::path folder_;
    std::unique_ptr<Runtime> runtime_;
    std::vector<Cast> sight_, aim_;
    std::uint32_t staticMask_ = 0, playerMask_ = 0, enemyMask_ = 0;
};

// Built on the first call and shared by the benchmarks that follow. Callers reach it before their
// timed loop, which keeps the building out of the figures.
Level& level()
{
    static Level l;
    return l;
}

// Needs a live physics world: the callers' arguments call level(), which makes one before this
// body asks for the current world.
void ours(benchmark::State& state, const std::vector<Level::Cast>& casts, std::uint32_t mask, bool exact = false)
{
    BulletWorld& world = PhysicsWorld::current()->backend();
    world.setExactRayShapes(exact);
    int hits = 0;
    for (auto _ : state) {
        // Starts again each iteration, so the counter shows the hits of one pass, 0 to 100, to be
        // compared with the raw run's.
        hits = 0;
        for (const Level::Cast& c : casts) {
            RaycastHit hit;
            if (Physics::raycast(c.origin, c.direction, kRayLength, hit, mask)) ++hits;
            benchmark::DoNotOptimize(hit);
        }
    }
    // The setting belongs to the shared world and would outlast this benchmark, so the default is
    // put back.
    world.setExactRayShapes(false);
    state.counters["hits"] = hits;
    state.counters["rays/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kRays, benchmark::Counter::kIsRate);
}

void raw(benchmark::State& state, const std::vector<Level::Cast>& casts, std::uint32_t mask)
{
    btDiscreteDynamicsWorld& world = level().bullet();
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Level::Cast& c : casts) {
            // Bullet takes two end points, not a direction and a length. The conversion is inside
            // the timed loop and counts towards the raw figure.
            const btVector3 from = toBt(c.origin), to = toBt(c.origin + c.direction * kRayLength);
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            cb.m_collisionFilterGroup = -1;  // every body's mask lets every group in
            // With all group bits set above, this mask against each body's group decides what the
            // ray can meet, as the layer mask does in ours().
            cb.m_collisionFilterMask = static_cast<int>(mask);
            world.rayTest(from, to, cb);
            if (cb.hasHit()) ++hits;
            benchmark::DoNotOptimize(cb.m_hitPointWorld);
        }
    }
    state.counters["hits"] = hits;
    state.counters["rays/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kRays, benchmark::Counter::kIsRate);
}

void BM_Raycast100_SightToPlayer_Ours(benchmark::State& s) { ours(s, level().sight(), level().sightMask()); }
void BM_Raycast100_SightToPlayer_OursExact(benchmark::State& s) { ours(s, level().sight(), level().sightMask(), true); }
void BM_Raycast100_AimAtSoldiers_OursExact(benchmark::State& s) { ours(s, level().aim(), level().aimMask(), true); }
void BM_Raycast100_SightToPlayer_RawBullet(benchmark::State& s) { raw(s, level().sight(), level().sightMask()); }
void BM_Raycast100_AimAtSoldiers_Ours(benchmark::State& s) { ours(s, level().aim(), level().aimMask()); }
void BM_Raycast100_AimAtSoldiers_RawBullet(benchmark::State& s) { raw(s, level().aim(), level().aimMask()); }
BENCHMARK(BM_Raycast100_SightToPlayer_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast100_SightToPlayer_OursExact)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast100_SightToPlayer_RawBullet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast100_AimAtSoldiers_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast100_AimAtSoldiers_OursExact)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast100_AimAtSoldiers_RawBullet)->Unit(benchmark::kMicrosecond);

// One fixed step: ours syncs every collider and body with its transform,
// steps and reads the contacts; raw only steps.
void BM_FixedStep_Ours(benchmark::State& state)
{
    // Called only for its side effect: when a filter runs this benchmark alone, nothing else has
    // created the world that current() returns.
    level();
    PhysicsWorld& world = *PhysicsWorld::current();
    for (auto _ : state) world.fixedStep(0.02f);
}
void BM_FixedStep_RawBullet(benchmark::State& state)
{
    btDiscreteDynamicsWorld& world = level().bullet();
    // Zero substeps makes Bullet advance once by exactly the given time, with no accumulator, so
    // each iteration is one step.
    for (auto _ : state) world.stepSimulation(0.02f, 0, 0.02f);
}
BENCHMARK(BM_FixedStep_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FixedStep_RawBullet)->Unit(benchmark::kMicrosecond);

}  // namespace

/*
 * Runs the W1 workload on a headless engine runtime, with game objects for the ground, boxes,
 * player and soldiers. The level must be built before the bake, which reads its colliders, and the
 * soldiers are spawned after both because they use the level, the player and the navigation
 * settings. Each frame then advances the engine by one fixed step. The shared squad record carries
 * the level, player, sight mask and counter target to the soldiers and brings back the start and
 * end times of their logic. Setup failures are thrown as exceptions, so a run cannot go on with a
 * missing service, layer or navmesh.
 */
#include "w1_engine.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/tags_layers.h"
#include "platform/core/time.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_source.h"
#include "platform/nav/navigation_service.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/bullet/bullet_world.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/runtime/runtime.h"
#include "w1_soldier_component.h"

namespace w1 {
namespace {

RuntimeOptions headlessOptions()
{
    RuntimeOptions o;
    o.headless = true;
    o.memoryStore = true;
    return o;
}

// A negative index means the layer is unknown; throwing here keeps it from reaching setLayer.
int layerNamed(const char* name)
{
    const int layer = TagsAndLayers::layer(name);
    if (layer < 0) throw std::runtime_error(std::string("the project has no layer \"") + name + "\"");
    return layer;
}

// W1's bake parameters, in the engine's terms.
NavMeshSettings w1BakeSettings(int tileCells)
{
    NavMeshSettings s;
    s.cellSize = 0.2f;
    s.cellHeight = 0.2f;
    s.agentHeight = static_cast<float>(kSoldierHeight);
    s.agentRadius = static_cast<float>(kSoldierRadius);
    s.agentMaxClimb = 0.4f;
    s.agentMaxSlope = 45.0f;
    s.regionMinSize = 8;
    s.regionMergeSize = 20;
    // 12 corresponds to the raw bake's limit of 60 cells of 0.2. Changing one without the other
    // would make the two variants bake different meshes.
    s.edgeMaxLength = 12.0f;
    s.edgeMaxError = 1.3f;
    s.vertsPerPoly = 6;
    // The raw bake uses the same 6 and 1 as factors of its cell size and cell height, giving 1.2
    // and 0.2.
    s.detailSampleDistance = 6.0f;
    s.detailSampleMaxError = 1.0f;
    // Counted in cells: the default 250 cells of 0.2 m make tiles of 50 m a side.
    s.tileSize = tileCells;
    s.snapExtents = Vec3(2.0f, 1.0f, 2.0f);  // the raw variant's snap box
    return s;
}

// The layout is kept in double precision; this is where its coordinates are narrowed to the
// engine's floats.
Vec3 toVec3(const Vec3d& v) { return Vec3(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)); }

class EngineVariant final : public Variant {
public:
    // The runtime is constructed before this body runs, so its services can be looked up here.
    // Both pointers are borrowed and are checked before their first use.
    explicit EngineVariant(int tileCells) : runtime_(headlessOptions())
    {
        // W1 runs one physics step per 1/60 s frame.
        Time::setFixedDeltaTime(kDt);
        physics_ = PhysicsWorld::current();
        nav_ = NavigationService::current();
        if (!physics_ || !nav_) throw std::runtime_error("the runtime has no physics or no navigation service");
        nav_->setSettings(w1BakeSettings(tileCells));
        physics_->backend().setExactRayShapes(true);
        // Counts the simulation's own steps, not the engine's calls.
        physics_->backend().dynamicsWorld().setInternalTickCallback(&EngineVariant::onPhysicsStep, this);
    }

    // The callback was registered with this object as its user data, so it is detached before the
    // members go away. The body of a destructor runs while runtime_ still exists; the world is
    // looked up again and may be null.
    ~EngineVariant() override
    {
        if (PhysicsWorld* physics = PhysicsWorld::current()) physics->backend().dynamicsWorld().setInternalTickCallback(nullptr);
    }

    const char* name() const override { return "engine"; }

    // Collects the static boxes and the player first and brings them to life as one batch. The
    // level is copied because the squad later points at it.
    void build(const Level& level) override
    {
        level_ = level;
        const int staticLayer = layerNamed("Static");
        std::vector<GameObject*> made;
        // Two more than the boxes: the ground and the player.
        made.reserve(level.boxes.size() + 2);
        made.push_back(makeStaticBox("Ground", level.ground, staticLayer));
        for (std::size_t k = 0; k < level.boxes.size(); ++k)
            made.push_back(makeStaticBox("Box " + std::to_string(k), level.boxes[k], staticLayer));

        player_ = engine().createObjectUnderConstruction("Player");
        player_->setLayer(layerNamed("Player"));
        player_->transform().setPosition(toVec3(kPlayerPoint));
        player_->addComponent<SphereCollider>()->radius = static_cast<float>(kPlayerRadius);
        made.push_back(player_);

        engine().bringToLife(made);
        Physics::syncTransforms();  // the colliders are in the physics world before the bake starts
    }

    int bake() override
    {
        // Gather the sources' collider triangles, bake with Recast and load
        // into Detour; both bake caches are skipped so every run bakes.
        const int before = nav_->stats().bakes;
        const int polygons = nav_->rebuild(false);
        if (polygons <= 0 || !NavMesh::available()) throw std::runtime_error("the navigation service baked no navmesh");
        // One rebuild must raise the bake count by exactly one, for example from 0 to 1, with no
        // cache hit; otherwise the reported bake time would not measure a bake.
        if (nav_->stats().bakes != before + 1 || nav_->stats().cacheHits != 0)
            throw std::runtime_error("the navmesh came from a cache, not from a bake");
        return polygons;
    }

    // The squad is filled in before the loop, since each soldier receives it in setUp. The spawn
    // point also goes through setUp; no transform is set here.
    void spawn(const std::vector<Vec3d>& spawns) override
    {
        squad_.level = &level_;
        squad_.player = player_;
        squad_.sightMask = TagsAndLayers::mask({"Static", "Player"});
        squad_.snapReach = nav_->settings().snapExtents;
        squad_.soldierCount = static_cast<int>(spawns.size());
        squad_.counters = &spawnCounters_;

        const int enemyLayer = layerNamed("Enemy");
        std::vector<GameObject*> made;
        made.reserve(spawns.size());
        for (std::size_t i = 0; i < spawns.size(); ++i) {
            GameObject* soldier = engine().createObjectUnderConstruction("Soldier " + std::to_string(i));
            soldier->setLayer(enemyLayer);
            auto* capsule = soldier->addComponent<CapsuleCollider>();
            capsule->radius = static_cast<float>(kSoldierRadius);
            capsule->height = static_cast<float>(kSoldierHeight);
            capsule->center = Vec3(0.0f, static_cast<float>(kSoldierHeight / 2), 0.0f);  // feet at the origin
            auto* body = soldier->addComponent<Rigidbody>();
            // Kinematic and without gravity, so the physics step neither pushes nor drops the
            // soldier.
            body->isKinematic = true;
            body->useGravity = false;
            soldier->addComponent<W1Soldier>()->setUp(static_cast<int>(i), spawns[i], squad_);
            made.push_back(soldier);
        }
        engine().bringToLife(made);
        Physics::syncTransforms();
    }

    // Points both the soldiers and the physics callback at the caller's counters for this step.
    // The result is the span of the soldiers' logic in nanoseconds, not the time of the whole
    // frame.
    std::int64_t frame(Counters& counters) override
    {
        squad_.counters = &counters;
        stepCounters_ = &counters;
        engine().step(kDt);
        // Physics steps taken outside frame() must not be counted, so the callback gets no target
        // between frames.
        stepCounters_ = nullptr;
        return squad_.logicEndNs - squad_.logicStartNs;
    }

private:
    // Bullet takes a plain function pointer, so the object is recovered from the world's user
    // data. It is called for each internal substep, which would expose a frame that ran two steps
    // or none.
    static void onPhysicsStep(btDynamicsWorld* world, btScalar)
    {
        auto* self = static_cast<EngineVariant*>(world->getWorldUserInfo());
        if (self->stepCounters_) ++self->stepCounters_->physicsSteps;
    }

    Engine& engine() { return runtime_.engine(); }

    // The object is still under construction when returned, and the caller must bring it to life.
    // Ground and boxes alike are walkable sources, so the tops of boxes can be baked too.
    GameObject* makeStaticBox(const std::string& name, const Box& box, int layer)
    {
        GameObject* object = engine().createObjectUnderConstruction(name);
        object->setLayer(layer);
        object->transform().setPosition(toVec3(box.centre));
        object->addComponent<BoxCollider>()->size = toVec3(box.size);
        object->addComponent<NavMeshSource>()->walkable = true;
        return object;
    }

    // Declared first, so it is built before the other members and destroyed after them.
    Runtime runtime_;
    PhysicsWorld* physics_ = nullptr;
    NavigationService* nav_ = nullptr;
    Level level_;
    GameObject* player_ = nullptr;
    Squad squad_;
    Counters spawnCounters_;  // soldiers count nothing before the first frame; a safe target meanwhile
    Counters* stepCounters_ = nullptr;
};

}  // namespace

// These texts go into the report of an engine run. The eye offset follows from the two floor
// heights: 0.2 - 0.002 = 0.198. The numbers depend on the bake settings above and must be checked
// again when those change.
std::vector<std::string> engineDeviations()
{
    return {
        "the navmesh grid starts just below a cell boundary under the lowest geometry (y = -1.198, not W1's -1): "
        "the engine keeps floors at their real height, so path points lie at y = 0.002 where W1's bounds give 0.2, "
        "eyes are 0.198 m lower and a few sight rays end differently",
        "the engine cuts the hollow inside of upright solids at least as tall as the agent out of the navmesh "
        "(W1 bakes walkable islands there, which no waypoint reaches): fewer polygons, the same ways",
    };
}

std::unique_ptr<Variant> makeEngineVariant(int tileCells) { return std::make_unique<EngineVariant>(tileCells); }

}  // namespace w1

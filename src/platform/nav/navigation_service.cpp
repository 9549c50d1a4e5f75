/*
 * Keeps one baked mesh and one Detour crowd in step with the registered sources and agents.
 * Changes to sources or settings only set a dirty flag; the next query, placement or frame turns
 * it into a rebuild, which gathers triangles, looks the bake up by hash, otherwise runs Recast,
 * and loads the result into an empty crowd. An agent's crowdIndex_ is its link to that crowd and
 * is -1 while it has no place there. Each frame pushes transforms and agent settings into the
 * crowd, steps it, then writes positions back, with writtenPosition_ telling moves by game code
 * from the crowd's own.
 */
#include "platform/nav/navigation_service.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/nav/nav_bake_cache.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_source.h"
#include "platform/nav/recast/detour_navigation.h"
#include "platform/nav/recast/nav_mesh_builder.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/runtime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace {

// The service constructed last. A service being destroyed clears this only while it still points
// to itself, so an older one going away does not unset a newer one.
NavigationService* g_current = nullptr;

// Seeds the geometry hash, so the same triangles baked with other settings get another cache key.
// snapExtents is left out: it sets how far lookups search, so changing it alone finds the same
// bake again.
std::uint64_t settingsHash(const NavMeshSettings& s)
{
    std::uint64_t h = 1469598103934665603ull;
    // Xor then multiply, as in FNV-1a but a whole 32-bit word at a time. It mixes the float's
    // bits, and the order of the list below matters: moving or adding a field changes the keys of
    // bakes already cached.
    const auto mix = [&h](float v) {
        std::uint32_t bits;
        static_assert(sizeof bits == sizeof v);
        std::memcpy(&bits, &v, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
    };
    for (float v : {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentMaxClimb, s.agentMaxSlope,
                    static_cast<float>(s.regionMinSize), static_cast<float>(s.regionMergeSize), s.edgeMaxLength,
                    s.edgeMaxError, static_cast<float>(s.vertsPerPoly), s.detailSampleDistance, s.detailSampleMaxError,
                    static_cast<float>(s.tileSize)})
        mix(v);
    return h;
}

// Closed solids standing upright: their hollow inside would otherwise bake
// into a walkable island on the ground beneath them.
bool hasHollowInside(const Collider& c)
{
    const ColliderShape shape = c.localShape();
    const Vec3 up = c.worldRotation() * math::kUp;
    switch (shape.kind) {
    case ColliderShape::Kind::Sphere: return true;
    // 0.999 is the cosine of about 2.6 degrees, so only a box that close to upright counts; fabs
    // lets an upside-down one pass too.
    case ColliderShape::Kind::Box: return std::fabs(up.y) > 0.999f;
    case ColliderShape::Kind::Capsule: {
        // The comparisons become 0 or 1 and give the capsule's local unit axis: axis 1 makes (0,
        // 1, 0).
        const Vec3 axis = c.worldRotation() * Vec3(shape.axis == 0, shape.axis == 1, shape.axis == 2);
        return std::fabs(axis.y) > 0.999f;
    }
    case ColliderShape::Kind::Mesh: return shape.mesh == TriangleMesh::primitive("box") && std::fabs(up.y) > 0.999f;
    }
    return false;
}

}  // namespace

NavigationService::NavigationService(std::string cacheFolder)
    : nav_(std::make_unique<DetourNavigation>()), cacheFolder_(std::move(cacheFolder))
{
    g_current = this;
}

NavigationService::~NavigationService()
{
    // Agents may outlive the service, and their indices would then point into a crowd that is
    // gone.
    for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;
    if (g_current == this) g_current = nullptr;
}

NavigationService* NavigationService::current() { return g_current; }

void NavigationService::setSettings(const NavMeshSettings& settings)
{
    // Setting equal settings again must not cause another bake.
    if (settings == settings_) return;
    settings_ = settings;
    dirty_ = true;
}

// ------------------------------------------------------------------ baking

void NavigationService::sceneLoaded()
{
    // A scene switch bakes as part of the load. Objects made one at a time
    // (templates, code) only mark the sources changed: the bake then waits
    // for the first query or the next frame, so a level built piece by piece
    // is baked once.
    Engine* engine = Engine::current();
    // Without an engine this is 0, the same as the initial loadsSeen_, so nothing is baked here
    // and the dirty flag waits.
    const int loads = engine ? engine->scenes().loadsCompleted() : 0;
    if (loads != loadsSeen_) {
        loadsSeen_ = loads;
        ensureBaked();
    }
}

void NavigationService::beginFrame() { ensureBaked(); }

void NavigationService::ensureBaked()
{
    if (dirty_) rebuild(true);
}

NavMeshInput NavigationService::gatherInput() const
{
    NavMeshInput input;
    std::vector<Collider*> colliders;
    std::vector<Vec3> verts;
    std::vector<int> indices;
    for (NavMeshSource* source : sources_) {
        colliders.clear();
        source->gameObject().getComponentsInChildren<Collider>(colliders);
        for (Collider* c : colliders) {
            // Only colliders that are switched on and solid shape the mesh, judged at the time of
            // the bake.
            if (!c->isActiveAndEnabled() || c->isTrigger) continue;
            if (c->gameObject().getComponentInParent<NavMeshSource>() != source) continue;  // a nearer source owns it
            if (const Rigidbody* body = c->attachedRigidbody(); body && !body->isKinematic) continue;  // it moves
            verts.clear();
            indices.clear();
            c->appendWorldTriangles(verts, indices);
            if (indices.empty()) continue;
            input.addTriangles(verts, indices, source->walkable);
            // The collider's vertical extent in world space, taken from its vertices and so after
            // rotation and scale.
            float low = verts[0].y, high = verts[0].y;
            for (const Vec3& v : verts) {
                low = std::min(low, v.y);
                high = std::max(high, v.y);
            }
            if (!source->walkable) {
                // The cut reaches past both ends so that the ground under the obstacle and its top
                // both fall inside. With the default settings a crate from y 0 to 1 is cut from
                // -0.4 to 1.2.
                input.addVolume(verts, low - settings_.agentMaxClimb, high + settings_.cellHeight);
            } else if (high - low >= settings_.agentHeight && hasHollowInside(*c)) {
                // Everything below the top surface, which stays walkable.
                input.addVolume(verts, low - settings_.cellHeight, high - 1.5f * settings_.cellHeight);
            }
        }
    }
    return input;
}

int NavigationService::rebuild(bool useCache)
{
    const auto started = std::chrono::steady_clock::now();
    // Writes the elapsed time when it goes out of scope, so the early returns below are timed as
    // well.
    struct Timed {
        std::chrono::steady_clock::time_point from;
        double& out;
        ~Timed() { out = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count(); }
    } timed{started, stats_.lastRebuildMs};
    // Cleared before the work starts: load() places agents, place() calls ensureBaked(), and a
    // flag still set there would start a rebuild inside this one. It also means a failed bake is
    // not tried again until something changes.
    dirty_ = false;
    const NavMeshInput input = gatherInput();
    if (input.empty()) {
        // Nothing to walk on: the old mesh goes too, and the agents lose their places in its
        // crowd.
        nav_->unload();
        stats_.polygons = 0;
        stats_.hash = 0;
        for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;
        return 0;
    }
    const std::uint64_t hash = input.hash(settingsHash(settings_));
    NavBakeCache::Data data = useCache ? NavBakeCache::find(hash, cacheFolder_) : nullptr;
    int polygons = 0;
    if (data) {
        ++stats_.cacheHits;
        if (!load(*data)) {
            // Passed the file's checks but Detour's view of it is wrong: bake it again.
            Log::warning("The cached navmesh ", NavBakeCache::fileName(hash, cacheFolder_),
                         " does not load: discarded, the navmesh is baked again");
            NavBakeCache::discard(hash, cacheFolder_);
            // Takes the hit back, so cacheHits counts only cached meshes that really loaded.
            --stats_.cacheHits;
            data = nullptr;
        }
    }
    if (!data) {
        NavMeshBuildResult built = buildNavMeshData(input, settings_);
        ++stats_.bakes;
        if (built.data.empty()) {
            Log::error(built.error);
            nav_->unload();
            stats_.polygons = 0;
            for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;
            return 0;
        }
        polygons = built.polygons;
        // A shared buffer of the same type the cache hands out, so one block of bytes serves both
        // the load and the store below.
        data = std::make_shared<const std::vector<unsigned char>>(std::move(built.data));
        if (!load(*data)) {
            Log::error("The baked navmesh could not be loaded");
            stats_.polygons = 0;
            return 0;
        }
        // Stored only once Detour has accepted it, so a bake that does not load never enters the
        // cache.
        if (useCache) NavBakeCache::store(hash, data, cacheFolder_);
    }
    stats_.hash = hash;
    // The builder reports a count only for a fresh bake; after a cache hit the loaded mesh is
    // asked instead.
    if (!polygons) polygons = nav_->polygonCount();
    stats_.polygons = polygons;
    return polygons;
}

bool NavigationService::load(const std::vector<unsigned char>& data)
{
    const bool ok = nav_->load(data, settings_);
    // The crowd starts empty: put every agent back where it stands and send
    // it on along a fresh path.
    for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;
    if (!ok) return false;
    // Placing an agent may grow the crowd, and growCrowd() takes any index of 0 or more as placed.
    // That is why all indices were cleared before this loop. Agents that had arrived are placed
    // but get no new path.
    for (NavMeshAgent* a : agents_)
        if (place(*a) && a->hasPath_ && !a->arrived_) planAndFollow(*a);
    return true;
}

// ----------------------------------------------------------- components

void NavigationService::addSource(NavMeshSource& source)
{
    // Adding a source twice keeps one entry, so its triangles are not gathered twice.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
    dirty_ = true;
}

void NavigationService::removeSource(NavMeshSource& source)
{
    std::erase(sources_, &source);
    dirty_ = true;
}

// Only registers the agent, without baking or placing. It gets its place from the first
// setDestination(), warp(), mesh load or afterUpdate() that finds mesh near it.
void NavigationService::addAgent(NavMeshAgent& agent)
{
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
    agent.crowdIndex_ = -1;
}

void NavigationService::removeAgent(NavMeshAgent& agent)
{
    if (agent.crowdIndex_ >= 0) nav_->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    std::erase(agents_, &agent);
}

// ---------------------------------------------------------------- agents

bool NavigationService::addToCrowd(NavMeshAgent& agent, const Vec3& position)
{
    const CrowdAgentConfig config = agent.config();
    int index = nav_->addAgent(position, config);
    // A negative index is taken as a full crowd: grow it and try once more. This agent has no
    // index yet, so growCrowd() does not bring it over itself.
    if (index < 0) {
        growCrowd();
        index = nav_->addAgent(position, config);
    }
    agent.crowdIndex_ = index;
    agent.given_ = config;
    return index >= 0;
}

void NavigationService::growCrowd()
{
    // Detour's crowd has a fixed size: start a bigger one and bring the placed agents over.
    std::vector<NavMeshAgent*> placed;
    // Collected before the indices are cleared, since the index is the only mark of a placed
    // agent.
    for (NavMeshAgent* a : agents_)
        if (a->crowdIndex_ >= 0) placed.push_back(a);
    // At least 64, otherwise double: a crowd of 64 becomes 128. The loop below keeps the capacity
    // above the number of placed agents, so a slot is left for the newcomer.
    int capacity = std::max(64, nav_->crowdCapacity() * 2);
    while (capacity <= static_cast<int>(placed.size())) capacity *= 2;
    for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;
    if (!nav_->resetCrowd(capacity)) return;
    for (NavMeshAgent* a : placed) {
        const CrowdAgentConfig config = a->config();
        // Uses the last written position and not the transform, so a move by game code in between
        // is still noticed by syncAgent().
        a->crowdIndex_ = nav_->addAgent(a->writtenPosition_, config);
        a->given_ = config;
        if (a->crowdIndex_ >= 0 && a->hasPath_ && !a->arrived_) planAndFollow(*a);
    }
}

bool NavigationService::place(NavMeshAgent& agent)
{
    ensureBaked();
    if (!nav_->loaded()) return false;
    // Checked after ensureBaked(), because a bake there may already have placed this very agent.
    if (agent.crowdIndex_ >= 0) return true;
    Vec3 onMesh;
    if (!nav_->nearest(agent.transform().position(), settings_.snapExtents, onMesh)) {
        // Warns once, not every frame; the flag is cleared when the agent is next placed.
        if (!agent.warnedOffMesh_)
            Log::warning("NavMeshAgent on \"", agent.gameObject().name, "\" is not close to the navmesh");
        agent.warnedOffMesh_ = true;
        return false;
    }
    if (!addToCrowd(agent, onMesh)) return false;
    agent.warnedOffMesh_ = false;
    agent.pathPending_ = false;
    if (agent.updatePosition) agent.transform().setPosition(onMesh);
    // Recorded even when the object is not moved. For a moved object it matches the transform, so
    // syncAgent() does not take the snap for a teleport.
    agent.writtenPosition_ = onMesh;
    return true;
}

bool NavigationService::planAndFollow(NavMeshAgent& agent)
{
    // Planning starts from the crowd's own position and polygon, not from the transform. Callers
    // make sure that the agent has a place in the crowd.
    const DetourNavigation::AgentView view = nav_->agent(agent.crowdIndex_);
    PlannedPath path;
    if (!view.valid || !nav_->plan(view.polygon, view.position, agent.destination_, path)) {
        agent.hasPath_ = false;
        agent.pathStatus_ = NavMeshPathStatus::PathInvalid;
        agent.remaining_ = 0;
        nav_->halt(agent.crowdIndex_);
        return false;
    }
    agent.hasPath_ = true;
    agent.arrived_ = false;
    agent.pathStatus_ = path.partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    agent.target_ = path.end;
    agent.remaining_ = nav_->length(path) + (path.truncated ? glm::length(path.end - path.start) : 0.0f);
    // A stopped agent keeps its path and distance, but the crowd is not sent along it;
    // setStopped(false) plans again from where the agent stands then.
    if (agent.isStopped_) return true;
    nav_->follow(agent.crowdIndex_, path);
    // A destination already in range counts as reached at once, without waiting for a frame. A
    // stoppingDistance of 0 gives a range of 0.1, one of 2 gives 2.
    if (agent.remaining_ <= std::max(agent.stoppingDistance, NavMeshAgent::kArrivalRadius)) arrive(agent);
    return true;
}

bool NavigationService::setDestination(NavMeshAgent& agent, const Vec3& target)
{
    agent.destination_ = target;
    if (!place(agent)) {
        // Tells the two failures apart: pending while there is no mesh, not pending when there is
        // one but the agent could not be placed on it.
        agent.pathPending_ = !nav_->loaded();
        return false;
    }
    return planAndFollow(agent);
}

void NavigationService::arrive(NavMeshAgent& agent)
{
    nav_->halt(agent.crowdIndex_);
    // hasPath_ stays true; this flag is what keeps the finished path from being followed or
    // planned again.
    agent.arrived_ = true;
    agent.velocity_ = {0, 0, 0};
    if (agent.stoppingDistance > NavMeshAgent::kArrivalRadius) return;  // stops short, where it is
    // Stand exactly on the end point.
    Vec3 onMesh;
    // The crowd needs a polygon as well as a point. The search box is small because target_ is the
    // reachable end of a path, and the agent goes to target_ itself, not to the point found.
    const dtPolyRef ref = nav_->nearest(agent.target_, {0.5f, 0.5f, 0.5f}, onMesh);
    if (ref) nav_->place(agent.crowdIndex_, ref, agent.target_);
    agent.remaining_ = 0.0f;
    if (agent.updatePosition) agent.transform().setPosition(agent.target_);
    agent.writtenPosition_ = agent.target_;
}

void NavigationService::setStopped(NavMeshAgent& agent, bool stopped)
{
    // Repeated calls change nothing, so calling Resume() each frame does not plan each frame.
    if (agent.isStopped_ == stopped) return;
    agent.isStopped_ = stopped;
    if (agent.crowdIndex_ < 0) return;
    if (stopped) {
        nav_->halt(agent.crowdIndex_);
        agent.velocity_ = {0, 0, 0};
    } else if (agent.hasPath_ && !agent.arrived_) {
        planAndFollow(agent);
    }
}

bool NavigationService::warp(NavMeshAgent& agent, const Vec3& position)
{
    ensureBaked();
    if (!nav_->loaded()) return false;
    Vec3 onMesh;
    const dtPolyRef ref = nav_->nearest(position, settings_.snapExtents, onMesh);
    // A failed lookup returns before the agent's path or position is touched.
    if (!ref) return false;
    if (agent.crowdIndex_ >= 0) nav_->place(agent.crowdIndex_, ref, onMesh);
    else if (!addToCrowd(agent, onMesh)) return false;
    // A warp drops the path and does not carry on to the old destination. isStopped_ is kept.
    agent.hasPath_ = false;
    agent.arrived_ = false;
    agent.remaining_ = 0;
    agent.velocity_ = {0, 0, 0};
    agent.pathStatus_ = NavMeshPathStatus::PathComplete;
    if (agent.updatePosition) agent.transform().setPosition(onMesh);
    agent.writtenPosition_ = onMesh;
    return true;
}

void NavigationService::resetPath(NavMeshAgent& agent)
{
    // Works for an agent outside the crowd too; only the halt at the end needs an index.
    // destination_ and isStopped_ stay as they are.
    agent.hasPath_ = false;
    agent.arrived_ = false;
    agent.remaining_ = 0;
    agent.velocity_ = {0, 0, 0};
    agent.pathPending_ = false;
    agent.pathStatus_ = NavMeshPathStatus::PathComplete;
    if (agent.crowdIndex_ >= 0) nav_->halt(agent.crowdIndex_);
}

void NavigationService::syncAgent(NavMeshAgent& agent)
{
    if (agent.crowdIndex_ < 0 && !place(agent)) return;
    // Moved by game code (a teleport): carry on from the new place.
    if (agent.updatePosition) {
        const Vec3 at = agent.transform().position();
        const Vec3 d = at - agent.writtenPosition_;
        // A squared distance: moves of up to 0.1 mm pass as rounding in the transform, not as a
        // teleport.
        if (glm::dot(d, d) > 1e-8f) {
            Vec3 onMesh;
            if (const dtPolyRef ref = nav_->nearest(at, settings_.snapExtents, onMesh)) {
                nav_->place(agent.crowdIndex_, ref, onMesh);
                agent.writtenPosition_ = onMesh;
                if (agent.hasPath_ && !agent.arrived_ && !agent.isStopped_) planAndFollow(agent);
            }
        }
    }
    const CrowdAgentConfig config = agent.config();
    // The agent's fields are public and may change at any time, so they are compared once a frame
    // and sent only when they differ.
    if (!(config == agent.given_)) {
        nav_->configureAgent(agent.crowdIndex_, config);
        agent.given_ = config;
    }
}

void NavigationService::moveObject(NavMeshAgent& agent, const Vec3& position, float dt, const Vec3& velocity)
{
    const Vec3 moved = position - agent.writtenPosition_;
    // Kept up to date even when the object is not moved, since growCrowd() places agents from it.
    agent.writtenPosition_ = position;
    if (!agent.updatePosition) return;
    Transform& t = agent.transform();
    if (glm::dot(moved, moved) > 0) t.setPosition(position);
    if (!agent.updateRotation || dt <= 0) return;
    const Vec3 flat{velocity.x, 0, velocity.z};
    const float speed2 = glm::dot(flat, flat);
    // A squared speed, so the limit is 0.1 m/s; below it the direction is too uncertain to turn
    // to.
    if (speed2 < 0.01f) return;  // standing: keep facing the same way
    const Vec3 heading = flat / std::sqrt(speed2);
    const Quat have = t.rotation();
    const float facing = glm::dot(have * math::kForward, heading);
    if (facing > 0.999999f) return;  // walking straight on: nothing to turn
    const Quat want = math::lookRotation(heading, math::kUp);
    const float angle = math::angleBetween(have * math::kForward, heading);
    const float step = agent.angularSpeed * dt;
    // Turns by at most one step: 120 degrees/s over 0.02 s is 2.4 degrees, so a 90 degree turn
    // goes about 0.027 of the way this frame. A remainder within the step lands exactly on the
    // heading.
    t.setRotation(angle <= step ? want : glm::slerp(have, want, step / angle));
}

void NavigationService::afterUpdate(float dt)
{
    ensureBaked();
    if (!nav_->loaded() || agents_.empty()) return;
    // All agents are synced before the step, so the crowd avoids them where they are now. This
    // runs while paused as well, so teleports and changed fields are still taken over.
    for (NavMeshAgent* a : agents_) syncAgent(*a);
    if (dt <= 0) return;  // paused: nobody moves
    nav_->update(dt);
    for (NavMeshAgent* a : agents_) {
        NavMeshAgent& agent = *a;
        // syncAgent() may have found no mesh near this agent.
        if (agent.crowdIndex_ < 0) continue;
        const DetourNavigation::AgentView view = nav_->agent(agent.crowdIndex_);
        if (!view.valid) {
            // Pushed off the mesh: take it out; it is placed again next frame.
            nav_->removeAgent(agent.crowdIndex_);
            agent.crowdIndex_ = -1;
            continue;
        }
        agent.velocity_ = agent.isStopped_ || agent.arrived_ ? Vec3{0, 0, 0} : view.velocity;
        // Runs for stopped and arrived agents too, so the object follows if the crowd shifts them;
        // their velocity of zero keeps the facing unchanged.
        moveObject(agent, view.position, dt, agent.velocity_);
        if (!agent.hasPath_ || agent.arrived_ || agent.isStopped_) continue;
        // When the crowd does not report the agent as moving, the straight distance to the path's
        // end stands in.
        agent.remaining_ = view.moving ? view.remaining : glm::length(agent.target_ - view.position);
        if (agent.remaining_ <= std::max(agent.stoppingDistance, NavMeshAgent::kArrivalRadius)) arrive(agent);
    }
}

// -------------------------------------------------------------- queries

bool NavigationService::available()
{
    ensureBaked();
    return nav_->loaded();
}

bool NavigationService::samplePosition(const Vec3& source, float maxDistance, NavMeshHit& hit)
{
    hit = NavMeshHit{};
    // Written as a negation so that NaN is refused along with zero and negative distances.
    if (!available() || !(maxDistance > 0)) return false;
    Vec3 onMesh;
    if (!nav_->nearest(source, {maxDistance, maxDistance, maxDistance}, onMesh)) return false;
    const float distance = glm::length(onMesh - source);
    // The search covers a box, whose corners lie further out than maxDistance. With 1 m, a point
    // 0.9 m off along all three axes is in the box but about 1.56 m away, and is refused.
    if (distance > maxDistance) return false;
    hit = {onMesh, distance, true};
    return true;
}

bool NavigationService::calculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners,
                                      NavMeshPathStatus& status)
{
    corners.clear();
    status = NavMeshPathStatus::PathInvalid;
    if (!available()) return false;
    Vec3 start;
    const dtPolyRef startRef = nav_->nearest(from, settings_.snapExtents, start);
    // Made on first use and then shared by later calls, so two calls must not run at the same
    // time.
    if (!pathScratch_) pathScratch_ = std::make_unique<PlannedPath>();
    PlannedPath& path = *pathScratch_;
    // Fresh flags, kept capacity: plan() only ever sets these.
    path.partial = false;
    path.truncated = false;
    path.endRef = 0;
    if (!startRef || !nav_->plan(startRef, start, to, path)) return false;
    nav_->corners(path, corners);
    status = path.partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    // A plan without corner points counts as a failure, whatever the status says.
    return !corners.empty();
}

// Bakes are kept in a navmesh folder under the data folder from the options, or under the default
// one when none is given.
LONGSHOT_SERVICE(NavigationService, 30, [](const RuntimeOptions& o, Engine&) -> std::unique_ptr<EngineService> {
    const std::string data = o.dataDir.empty() ? Runtime::defaultDataDir() : o.dataDir;
    return std::make_unique<NavigationService>((std::filesystem::path(data) / "navmesh").string());
});

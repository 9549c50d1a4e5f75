/*
 * Loads a baked navmesh into Detour, plans routes over it and hands them to a crowd that steers
 * agents. A route starts at a polygon found by nearest(), goes through plan(), which settles for a
 * reachable point when the goal is cut off, and reaches an agent through follow(); update() then
 * moves the agents and agent() reads them back. Query and crowd both point into the mesh, so the
 * three are dropped together. Planning writes to shared scratch buffers even in const methods, so
 * calls on one object must not overlap.
 */
#include "platform/nav/recast/detour_navigation.h"

#include "platform/nav/recast/detour_tile_check.h"
#include "platform/nav/recast/tiled_nav_mesh_data.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cstring>

namespace {

// Search nodes one query may use. When they run out findPath gives a partial result, which plan()
// treats like an unreachable goal.
constexpr int kQueryNodes = 2048;
constexpr int kInitialCrowd = 64;
constexpr float kMaxAgentRadius = 1.0f;  // sizes the crowd's grid and placement search

// Relies on x, y and z lying next to each other in Vec3. The pointer is good only as long as v
// itself.
const float* f(const Vec3& v) { return &v.x; }
Vec3 v3(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace

// A polygon is walkable when its flags share a bit with kWalkFlag, so one baked with flags 0 is
// never found or crossed.
DetourNavigation::DetourNavigation()
{
    filter_.setIncludeFlags(kWalkFlag);
    filter_.setExcludeFlags(0);
}

// Members go in reverse order of declaration: crowd, query, then mesh, as in unload().
DetourNavigation::~DetourNavigation() = default;

// Crowd and query hold plain pointers to the mesh, so they are freed before it.
void DetourNavigation::unload()
{
    crowd_.reset();
    query_.reset();
    navMesh_.reset();
    capacity_ = 0;
}

// Mesh and query are built in locals and moved into the members once both work, so bad tile data
// leaves the object unloaded.
bool DetourNavigation::load(const std::vector<unsigned char>& data, const NavMeshSettings& settings)
{
    unload();
    settings_ = settings;
    if (data.empty()) return false;
    std::unique_ptr<dtNavMesh, FreeNavMesh> mesh(dtAllocNavMesh());
    if (!mesh) return false;
    if (isTiledNavMeshData(data)) {
        dtNavMeshParams grid;
        std::vector<TileBytes> tiles;
        if (!unpackTiles(data, grid, tiles) || dtStatusFailed(mesh->init(&grid))) return false;
        for (const TileBytes& tile : tiles)
            if (!addTile(*mesh, tile.data, tile.size, false)) return false;
    } else if (!addTile(*mesh, data.data(), static_cast<int>(data.size()), true)) {
        return false;
    }
    std::unique_ptr<dtNavMeshQuery, FreeQuery> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes))) return false;
    // The mesh object itself does not move, so the pointer the query was given stays good.
    navMesh_ = std::move(mesh);
    query_ = std::move(query);
    return resetCrowd(kInitialCrowd);
}

// The soundness check comes first because everything after it, Detour included, believes the
// header.
bool DetourNavigation::addTile(dtNavMesh& mesh, const unsigned char* data, int size, bool onlyTile)
{
    if (!isSoundDetourTile(data, size)) return false;
    // A grid's tile may not hold more polygons than the grid's ids can name.
    if (!onlyTile) {
        // Copied out because the bytes may not be aligned for a dtMeshHeader.
        dtMeshHeader header;
        std::memcpy(&header, data, sizeof header);
        if (header.polyCount > mesh.getParams()->maxPolys) return false;
    }
    // Detour frees the tile data itself (DT_TILE_FREE_DATA), so it gets its own copy.
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<std::size_t>(size), DT_ALLOC_PERM));
    if (!copy) return false;
    std::memcpy(copy, data, static_cast<std::size_t>(size));
    // The single-tile init takes its grid and polygon limit from the tile's own header, which is
    // why onlyTile skips the limit check above.
    const dtStatus status = onlyTile ? mesh.init(copy, size, DT_TILE_FREE_DATA) : mesh.addTile(copy, size, DT_TILE_FREE_DATA, 0, nullptr);
    if (dtStatusFailed(status)) {
        dtFree(copy);  // a tile that was not added is still ours
        return false;
    }
    return true;
}

int DetourNavigation::polygonCount() const
{
    if (!navMesh_) return 0;
    // The const reference picks Detour's public getTile(int); the non-const overload is private.
    const dtNavMesh& mesh = *navMesh_;
    int count = 0;
    // Counts slots, not loaded tiles: a slot without a header is empty.
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) count += tile->header->polyCount;
    return count;
}

// Every agent index handed out before is void afterwards. Needs a loaded mesh.
bool DetourNavigation::resetCrowd(int capacity)
{
    crowd_.reset(dtAllocCrowd());
    capacity_ = 0;
    if (!crowd_ || !crowd_->init(capacity, kMaxAgentRadius, navMesh_.get())) {
        crowd_.reset();
        return false;
    }
    // The crowd keeps its own copy of the filter, in slot 0, the slot paramsFor() names as
    // queryFilterType.
    capacity_ = capacity;
    *crowd_->getEditableFilter(0) = filter_;
    // Avoidance qualities 0..3, from few velocity samples to many.
    dtObstacleAvoidanceParams p = *crowd_->getObstacleAvoidanceParams(0);
    // Read by column: quality 0 makes one pass of up to 5 * 2 + 1 = 11 velocities, quality 3 makes
    // three passes of up to 7 * 3 + 1 = 22.
    const unsigned char divs[4] = {5, 5, 7, 7}, rings[4] = {2, 2, 2, 3}, depth[4] = {1, 2, 3, 3};
    for (int i = 0; i < 4; ++i) {
        p.velBias = 0.5f;
        p.adaptiveDivs = divs[i];
        p.adaptiveRings = rings[i];
        p.adaptiveDepth = depth[i];
        crowd_->setObstacleAvoidanceParams(i, &p);
    }
    return true;
}

// Detour reports success with a zero ref when the box holds no polygon, so both are tested. onMesh
// is written only when a polygon was found.
dtPolyRef DetourNavigation::nearest(const Vec3& p, const Vec3& halfExtents, Vec3& onMesh) const
{
    if (!query_) return 0;
    dtPolyRef ref = 0;
    float point[3];
    if (dtStatusFailed(query_->findNearestPoly(f(p), f(halfExtents), &filter_, &ref, point)) || !ref) return 0;
    onMesh = v3(point);
    return ref;
}

// startRef must be the polygon that holds from. The goal is snapped to the mesh first, then the
// corridor's last polygon decides between complete, truncated and partial. After a false return,
// out may hold part of a path and should not be used.
bool DetourNavigation::plan(dtPolyRef startRef, const Vec3& from, const Vec3& to, PlannedPath& out) const
{
    out = PlannedPath{};
    if (!query_ || !startRef) return false;
    Vec3 end;
    const dtPolyRef endRef = nearest(to, settings_.snapExtents, end);
    if (!endRef) return false;
    scratchPolys_.resize(kMaxPathPolys);
    int count = 0;
    const dtStatus status = query_->findPath(startRef, endRef, f(from), f(end), &filter_, scratchPolys_.data(), &count,
                                             kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    out.polys.assign(scratchPolys_.begin(), scratchPolys_.begin() + count);
    out.start = from;
    const dtPolyRef last = out.polys.back();
    if (last == endRef) {
        out.end = end;
        // A full buffer without the partial flag means the goal was reached but the tail was cut:
        // of 300 polygons the first 256 are kept, while endRef names the last. That mismatch makes
        // the crowd replan as the corridor runs out.
        out.endRef = endRef;
    } else if (count == kMaxPathPolys && !dtStatusDetail(status, DT_PARTIAL_RESULT)) {
        out.end = end;  // reachable, only longer than a corridor holds
        out.endRef = endRef;
        out.truncated = true;
    } else {
        // Unreachable: aim for the reachable point nearest the goal, and make
        // that the target, so the crowd never replans towards the unreachable
        // point (which is what makes agents circle).
        dtPolyRef bestRef = last;
        Vec3 best;
        if (!nearestReachable(last, end, bestRef, best)) return false;
        // The better point lies on another polygon, so the corridor must be searched again to end
        // there.
        if (bestRef != last) {
            if (dtStatusFailed(query_->findPath(startRef, bestRef, f(from), f(best), &filter_, scratchPolys_.data(), &count,
                                                kMaxPathPolys)) ||
                count == 0)
                return false;
            out.polys.assign(scratchPolys_.begin(), scratchPolys_.begin() + count);
        }
        out.end = best;
        // endRef has to match the corridor's last polygon here, or the crowd would take the path
        // for an unfinished one and replan.
        out.endRef = out.polys.back() == bestRef ? bestRef : out.polys.back();
        out.partial = true;
    }
    return true;
}

// Starts from the closest point on from, then tries the polygons connected to it.
bool DetourNavigation::nearestReachable(dtPolyRef from, const Vec3& goal, dtPolyRef& ref, Vec3& point) const
{
    // A* stops at the polygon whose entry point was nearest the goal; a
    // neighbour may still hold a nearer point. Everything nearer lies within
    // twice that distance of it.
    float closest[3];
    if (dtStatusFailed(query_->closestPointOnPoly(from, f(goal), closest, nullptr))) return false;
    ref = from;
    point = v3(closest);
    float bestDistance = glm::length(point - goal);
    scratchAround_.resize(kMaxPathPolys);
    int found = 0;
    // A nearer point is less than bestDistance from the goal, and the goal is bestDistance from
    // closest, so twice that covers it: 3 short of the goal searches 6 plus one cell. If nothing
    // is found, the point on from stands.
    query_->findPolysAroundCircle(from, closest, 2.0f * bestDistance + settings_.cellSize, &filter_, scratchAround_.data(),
                                  nullptr, nullptr, &found, kMaxPathPolys);
    for (int i = 0; i < found; ++i) {
        float p[3];
        if (dtStatusFailed(query_->closestPointOnPoly(scratchAround_[static_cast<std::size_t>(i)], f(goal), p, nullptr)))
            continue;
        const float d = glm::length(v3(p) - goal);
        // The margin keeps rounding between polygons that share an edge from changing the target
        // and costing plan() a second search.
        if (d < bestDistance - 1e-3f) {
            bestDistance = d;
            ref = scratchAround_[static_cast<std::size_t>(i)];
            point = v3(p);
        }
    }
    return true;
}

// Detour clamps the end to the corridor's last polygon, so the corners of a truncated path stop
// there and length() measures only that part. A failed call leaves out empty.
void DetourNavigation::corners(const PlannedPath& path, std::vector<Vec3>& out) const
{
    out.clear();
    if (!query_ || path.polys.empty()) return;
    scratchPoints_.resize(static_cast<std::size_t>(kMaxPathPolys) * 3);
    int count = 0;
    query_->findStraightPath(f(path.start), f(path.end), path.polys.data(), static_cast<int>(path.polys.size()),
                             scratchPoints_.data(), nullptr, nullptr, &count, kMaxPathPolys, 0);
    for (int i = 0; i < count; ++i) out.push_back(v3(&scratchPoints_[static_cast<std::size_t>(i) * 3]));
}

float DetourNavigation::length(const PlannedPath& path) const
{
    // Kept between calls to save allocations, one per thread.
    thread_local std::vector<Vec3> points;
    corners(path, points);
    float total = 0;
    for (std::size_t i = 1; i < points.size(); ++i) total += glm::length(points[i] - points[i - 1]);
    return total;
}

// Ranges grow with the agent: radius 0.5 looks 6 around for neighbours and 15 ahead for shortcuts.
dtCrowdAgentParams DetourNavigation::paramsFor(const CrowdAgentConfig& c) const
{
    dtCrowdAgentParams p{};
    p.radius = c.radius;
    p.height = c.height;
    p.maxAcceleration = c.acceleration;
    p.maxSpeed = c.speed;
    p.collisionQueryRange = c.radius * 12.0f;
    p.pathOptimizationRange = c.radius * 30.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    if (c.avoidanceQuality >= 0) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    // Must name one of the four sets made in resetCrowd(): 5 becomes 3, and -1 becomes 0 with
    // avoidance left off above.
    p.obstacleAvoidanceType = static_cast<unsigned char>(std::clamp(c.avoidanceQuality, 0, 3));
    p.separationWeight = 2.0f;
    p.queryFilterType = 0;
    return p;
}

int DetourNavigation::addAgent(const Vec3& position, const CrowdAgentConfig& config)
{
    if (!crowd_) return -1;
    const dtCrowdAgentParams p = paramsFor(config);
    return crowd_->addAgent(f(position), &p);
}

// The crowd may give the freed index to a later agent, so callers must forget it.
void DetourNavigation::removeAgent(int index)
{
    if (crowd_ && index >= 0) crowd_->removeAgent(index);
}

void DetourNavigation::configureAgent(int index, const CrowdAgentConfig& config)
{
    if (!crowd_ || index < 0) return;
    const dtCrowdAgentParams p = paramsFor(config);
    crowd_->updateAgentParameters(index, &p);
}

// setCorridor keeps the agent's position, so the path has to begin at the polygon the agent stands
// on.
void DetourNavigation::follow(int index, const PlannedPath& path)
{
    if (!crowd_ || index < 0 || path.polys.empty()) return;
    dtCrowdAgent* ag = crowd_->getEditableAgent(index);
    if (!ag || !ag->active) return;
    // The corridor is set here, at once, instead of through the crowd's path
    // queue: the path was just planned, and the agent knows its route (and
    // its remaining distance) in the same frame.
    ag->corridor.setCorridor(f(path.end), path.polys.data(), static_cast<int>(path.polys.size()));
    // The cached walls belong to the old corridor; the crowd gathers them again.
    ag->boundary.reset();
    ag->partial = path.partial;
    ag->targetRef = path.endRef;
    dtVcopy(ag->targetPos, f(path.end));
    // Forgets any request still queued, and the valid state below lets the crowd steer without
    // asking for a path.
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0;
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
}

// resetMoveTarget leaves the current velocity alone, so without the zeroing the agent would coast
// to a stop at its acceleration limit.
void DetourNavigation::halt(int index)
{
    if (!crowd_ || index < 0) return;
    crowd_->resetMoveTarget(index);
    dtCrowdAgent* ag = crowd_->getEditableAgent(index);
    if (!ag) return;
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    ag->ncorners = 0;
}

// ref must be the polygon under position, since the corridor shrinks to that one polygon.
void DetourNavigation::place(int index, dtPolyRef ref, const Vec3& position)
{
    if (!crowd_ || index < 0) return;
    halt(index);
    dtCrowdAgent* ag = crowd_->getEditableAgent(index);
    if (!ag) return;
    ag->corridor.reset(ref, f(position));
    ag->boundary.reset();
    dtVcopy(ag->npos, f(position));
    // Also revives an agent the crowd had marked invalid.
    ag->state = DT_CROWDAGENT_STATE_WALKING;
}

void DetourNavigation::update(float dt)
{
    if (crowd_ && dt > 0) crowd_->update(dt, nullptr);
}

// A missing or inactive agent gives the default view, with valid and moving false.
DetourNavigation::AgentView DetourNavigation::agent(int index) const
{
    AgentView view;
    if (!crowd_ || index < 0) return view;
    const dtCrowdAgent* ag = crowd_->getAgent(index);
    if (!ag || !ag->active) return view;
    view.position = v3(ag->npos);
    view.velocity = v3(ag->vel);
    view.polygon = ag->corridor.getFirstPoly();
    view.valid = ag->state != DT_CROWDAGENT_STATE_INVALID;
    view.moving = ag->targetState != DT_CROWDAGENT_TARGET_NONE && ag->targetState != DT_CROWDAGENT_TARGET_FAILED;
    if (!view.moving) return view;
    // Walks corner to corner: from 0 with corners at 3 and 5 and the target at 9, remaining is 3 +
    // 2 + 4 = 9. With the end flag set the last corner is the target, and the final leg is not
    // added.
    Vec3 at = view.position;
    bool reachedEnd = false;
    for (int i = 0; i < ag->ncorners; ++i) {
        const Vec3 corner = v3(&ag->cornerVerts[i * 3]);
        view.remaining += glm::length(corner - at);
        at = corner;
        if (ag->cornerFlags[i] & DT_STRAIGHTPATH_END) reachedEnd = true;
    }
    if (!reachedEnd) view.remaining += glm::length(v3(ag->targetPos) - at);
    return view;
}

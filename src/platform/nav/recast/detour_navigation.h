// The Detour back-end of navigation: the loaded navmesh, a query object and
// the crowd that steers agents. Private to platform/nav (and to benchmarks
// that compare against raw Detour calls); game code never sees it.
#pragma once

#include "platform/core/math.h"
#include "platform/nav/crowd_agent_config.h"
#include "platform/nav/nav_mesh_settings.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <vector>

// A path from one point to another.
struct PlannedPath {
    std::vector<dtPolyRef> polys;
    Vec3 start{0, 0, 0};
    Vec3 end{0, 0, 0};        // the reachable end (the asked point when complete)
    dtPolyRef endRef = 0;     // the polygon the corridor aims for
    bool partial = false;     // the asked point cannot be reached
    bool truncated = false;   // longer than a corridor holds; the crowd finishes it
};

class DetourNavigation {
public:
    static constexpr unsigned short kWalkFlag = 1;
    static constexpr int kMaxPathPolys = 256;  // the crowd's corridor size

    DetourNavigation();
    ~DetourNavigation();
    DetourNavigation(const DetourNavigation&) = delete;
    DetourNavigation& operator=(const DetourNavigation&) = delete;

    // Loads a bake, one tile or tiled (copied); every crowd agent is dropped. False on bad data.
    bool load(const std::vector<unsigned char>& data, const NavMeshSettings& settings);
    void unload();
    bool loaded() const { return navMesh_ != nullptr; }
    int polygonCount() const;  // over every tile

    // Nearest point on the mesh within the half extents; 0 when none.
    dtPolyRef nearest(const Vec3& p, const Vec3& halfExtents, Vec3& onMesh) const;
    // A path from a point already on the mesh (ref) to the best reachable
    // point near `to`. False when `to` is nowhere near the mesh.
    bool plan(dtPolyRef startRef, const Vec3& from, const Vec3& to, PlannedPath& out) const;
    // Corner points of a planned path, start and end included.
    void corners(const PlannedPath& path, std::vector<Vec3>& out) const;
    float length(const PlannedPath& path) const;

    // Crowd agents, by crowd index; -1 when the crowd is full or the point is off the mesh.
    int addAgent(const Vec3& position, const CrowdAgentConfig& config);
    void removeAgent(int index);
    void configureAgent(int index, const CrowdAgentConfig& config);
    // Gives the agent a corridor along the path (it starts walking on the next update).
    void follow(int index, const PlannedPath& path);
    // Drops the agent's target and stops it dead.
    void halt(int index);
    // Places the agent at a point on the mesh, standing still.
    void place(int index, dtPolyRef ref, const Vec3& position);
    void update(float dt);

    struct AgentView {
        Vec3 position{0, 0, 0};
        Vec3 velocity{0, 0, 0};
        dtPolyRef polygon = 0;
        bool valid = false;   // on the mesh
        bool moving = false;  // has a target
        // Along the corners the crowd steers by, plus the straight line on to
        // the target when the corners stop short of it.
        float remaining = 0;
    };
    AgentView agent(int index) const;

    // Starts the crowd again empty with room for this many agents.
    bool resetCrowd(int capacity);

    dtNavMesh* navMesh() { return navMesh_.get(); }
    dtNavMeshQuery* query() { return query_.get(); }
    dtCrowd* crowd() { return crowd_.get(); }
    const dtQueryFilter& filter() const { return filter_; }
    int crowdCapacity() const { return capacity_; }

private:
    struct FreeNavMesh {
        void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    };
    struct FreeQuery {
        void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    };
    struct FreeCrowd {
        void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
    };
    // Adds a copy of one tile's bytes; onlyTile sets the mesh up for that single tile.
    static bool addTile(dtNavMesh& mesh, const unsigned char* data, int size, bool onlyTile);
    dtCrowdAgentParams paramsFor(const CrowdAgentConfig& config) const;
    bool nearestReachable(dtPolyRef from, const Vec3& goal, dtPolyRef& ref, Vec3& point) const;

    std::unique_ptr<dtNavMesh, FreeNavMesh> navMesh_;
    std::unique_ptr<dtNavMeshQuery, FreeQuery> query_;
    std::unique_ptr<dtCrowd, FreeCrowd> crowd_;
    dtQueryFilter filter_;
    NavMeshSettings settings_;
    int capacity_ = 0;
    mutable std::vector<dtPolyRef> scratchPolys_;
    mutable std::vector<float> scratchPoints_;
    mutable std::vector<dtPolyRef> scratchAround_;
};

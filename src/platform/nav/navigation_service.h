// The navigation service: bakes a navmesh from the NavMeshSource colliders
// when a scene has loaded or the sources changed (at the latest before the
// next query or frame), caches bakes by a hash of their geometry (in memory
// and in the data folder), and steps the agents' crowd after each frame's
// per-frame calls. The Detour side lives behind DetourNavigation.
#pragma once

#include "platform/core/engine_service.h"
#include "platform/core/math.h"
#include "platform/nav/crowd_agent_config.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_input.h"
#include "platform/nav/nav_mesh_settings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DetourNavigation;
struct PlannedPath;
class NavMeshAgent;
class NavMeshSource;
class Engine;

class NavigationService : public EngineService {
public:
    // cacheFolder: where baked meshes are kept between runs; empty keeps them in memory only.
    explicit NavigationService(std::string cacheFolder = {});
    ~NavigationService() override;

    static NavigationService* current();

    void beginFrame() override;
    void afterUpdate(float dt) override;
    void sceneLoaded() override;

    const NavMeshSettings& settings() const { return settings_; }
    void setSettings(const NavMeshSettings& settings);

    // Bakes now if the sources changed since the last bake.
    void ensureBaked();
    // Bakes now whatever changed; useCache false skips both caches (timing).
    // Returns the polygon count, 0 when there is nothing to walk on.
    int rebuild(bool useCache = true);
    // The geometry the next bake would use.
    NavMeshInput gatherInput() const;

    struct Stats {
        int bakes = 0;       // Recast builds run
        int cacheHits = 0;   // loads from the memory or disk cache
        int polygons = 0;    // of the mesh in use
        std::uint64_t hash = 0;
        double lastRebuildMs = 0;  // wall time of the last rebuild: gather, bake or cache load, Detour load
    };
    const Stats& stats() const { return stats_; }

    // Component plumbing.
    void addSource(NavMeshSource& source);
    void removeSource(NavMeshSource& source);
    void addAgent(NavMeshAgent& agent);
    void removeAgent(NavMeshAgent& agent);
    bool setDestination(NavMeshAgent& agent, const Vec3& target);
    void setStopped(NavMeshAgent& agent, bool stopped);
    bool warp(NavMeshAgent& agent, const Vec3& position);
    void resetPath(NavMeshAgent& agent);

    // Queries behind the NavMesh facade.
    bool samplePosition(const Vec3& source, float maxDistance, NavMeshHit& hit);
    bool calculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners, NavMeshPathStatus& status);
    bool available();

    DetourNavigation& backend() { return *nav_; }
    const std::vector<NavMeshAgent*>& agents() const { return agents_; }

private:
    bool load(const std::vector<unsigned char>& data);
    bool place(NavMeshAgent& agent);
    bool addToCrowd(NavMeshAgent& agent, const Vec3& position);
    void growCrowd();
    bool planAndFollow(NavMeshAgent& agent);
    void arrive(NavMeshAgent& agent);
    void moveObject(NavMeshAgent& agent, const Vec3& position, float dt, const Vec3& velocity);
    void syncAgent(NavMeshAgent& agent);

    std::unique_ptr<DetourNavigation> nav_;
    std::unique_ptr<PlannedPath> pathScratch_;  // reused by calculatePath: no allocation per query
    NavMeshSettings settings_;
    std::string cacheFolder_;
    std::vector<NavMeshSource*> sources_;
    std::vector<NavMeshAgent*> agents_;
    bool dirty_ = false;
    int loadsSeen_ = 0;
    Stats stats_;
};

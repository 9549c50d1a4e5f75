// NavMeshAgent: walks its object over the navmesh to a destination, around
// obstacles and other agents, moving the transform after each frame's
// per-frame calls. Paths are planned at once when asked, so pathPending is
// only true while no mesh is baked yet. On arrival (within stoppingDistance,
// or a few centimetres) the agent stops, and with no stopping distance it
// stands exactly on the end point with a remaining distance of exactly 0.
// A destination that cannot be reached gives a partial path to the nearest
// reachable point, where the agent stops. Calls on a disabled agent do
// nothing and return false.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/nav/crowd_agent_config.h"
#include "platform/nav/nav_mesh.h"

class NavMeshAgent : public Component {
public:
    // Scene fields.
    float speed = 3.5f;          // m/s
    float angularSpeed = 120.0f; // degrees/s, turning towards the way it walks
    float acceleration = 8.0f;   // m/s2
    float stoppingDistance = 0.0f;
    float radius = 0.4f;
    float height = 1.8f;
    int avoidanceQuality = 4;  // 0 none, 1 low .. 4 high
    bool updatePosition = true;
    bool updateRotation = true;

    static constexpr float kArrivalRadius = 0.1f;

    bool setDestination(const Vec3& target);
    const Vec3& destination() const { return destination_; }
    float remainingDistance() const { return remaining_; }
    bool pathPending() const { return pathPending_; }
    bool hasPath() const { return hasPath_; }
    NavMeshPathStatus pathStatus() const { return pathStatus_; }
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    Vec3 velocity() const { return velocity_; }

    bool isStopped() const { return isStopped_; }
    void setStopped(bool stopped);
    void Stop() { setStopped(true); }
    void Resume() { setStopped(false); }
    bool Warp(const Vec3& position);
    void ResetPath();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationService;
    CrowdAgentConfig config() const;
    int crowdIndex_ = -1;
    CrowdAgentConfig given_;  // what the crowd was told last
    Vec3 destination_{0, 0, 0};
    Vec3 target_{0, 0, 0};  // the reachable end of the current path
    float remaining_ = 0.0f;
    Vec3 velocity_{0, 0, 0};
    Vec3 writtenPosition_{0, 0, 0};
    NavMeshPathStatus pathStatus_ = NavMeshPathStatus::PathComplete;
    bool hasPath_ = false;
    bool arrived_ = false;
    bool pathPending_ = false;
    bool isStopped_ = false;
    bool warnedOffMesh_ = false;
};

// A W1 soldier's state and its per-frame think/act rules. Engine-neutral:
// a variant supplies the ray result and the path query, so both engines run
// exactly the same state machine.
#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

#include "w1_counters.h"
#include "w1_layout.h"

namespace w1 {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kWalkSpeed = 3.5f;
constexpr float kArrivalRadius = 0.5f;
constexpr float kAlertHold = 1.0f;
constexpr float kIdlePause = 0.5f;
constexpr float kEyeHeight = 1.6f;
constexpr float kRayLength = 1500.0f;
// Room for the longest straightened path: queries then never allocate in frames.
constexpr std::size_t kMaxPathPoints = 256;

enum class SoldierState { Idle, Walk, Alert };

struct Soldier {
    SoldierState state = SoldierState::Idle;
    float idleT = 0;
    float alertT = 0;
    std::vector<glm::vec3> path;  // straightened path; capacity kept between queries
    std::size_t next = 0;         // index of the next path point
    glm::vec3 pos{0.0f};          // feet
    Lcg waypoints{0};
};

Soldier makeSoldier(int index, const Vec3d& feet);

// The ray's start: the soldier's eyes.
inline glm::vec3 headOf(const Soldier& s) { return s.pos + glm::vec3(0.0f, kEyeHeight, 0.0f); }

// Think step of the state machine; `sees` is this frame's ray result.
void think(Soldier& s, bool sees, Counters& counters);

// Walks up to `metres` along the path (3D distances); returns the distance walked.
float advance(Soldier& s, float metres);

bool arrived(const Soldier& s);

// Picks the next waypoint and replaces the path with the query's result.
// query(from, goal, path) fills `path` (cleared, empty when there is no route).
template <class PathQuery> void repath(Soldier& s, const Level& level, Counters& counters, PathQuery&& query)
{
    const Point2d goal = drawFreePoint(s.waypoints, level);
    query(s.pos, glm::vec3(static_cast<float>(goal.x), 0.0f, static_cast<float>(goal.z)), s.path);
    s.next = 1;  // index 0 is the snapped start
    ++counters.pathQueries;
    if (s.path.empty()) ++counters.emptyPaths;
}

// Act step: soldiers patrol while WALK or ALERT; at most one path query a frame.
template <class PathQuery> void act(Soldier& s, const Level& level, Counters& counters, PathQuery&& query)
{
    if (s.state != SoldierState::Walk && s.state != SoldierState::Alert) return;
    if (s.path.empty()) {
        repath(s, level, counters, query);  // no movement this frame
        return;
    }
    counters.metresWalked += advance(s, kWalkSpeed * kDt);
    if (arrived(s)) {
        repath(s, level, counters, query);
        if (s.state == SoldierState::Walk) {
            s.state = SoldierState::Idle;
            s.idleT = kIdlePause;
        }
    }
}

}  // namespace w1

/*
 * Holds the parts of the soldier's rules that need no engine. think settles the state and its
 * timers from one ray result, then advance spends a frame's walking distance on the path, starting
 * at index next.
 */
#include "w1_soldier.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace w1 {

Soldier makeSoldier(int index, const Vec3d& feet)
{
    Soldier s;
    s.pos = glm::vec3(static_cast<float>(feet.x), static_cast<float>(feet.y), static_cast<float>(feet.z));
    s.waypoints = Lcg(waypointSeed(index));
    s.path.reserve(kMaxPathPoints);
    return s;
}

void think(Soldier& s, bool sees, Counters& counters)
{
    // A sighting overrides any state and refills the hold, so the alert runs on for kAlertHold
    // after the last one.
    if (sees) {
        if (s.state != SoldierState::Alert) ++counters.alertsEntered;
        s.state = SoldierState::Alert;
        s.alertT = kAlertHold;
    } else if (s.state == SoldierState::Alert) {
        s.alertT -= kDt;
        if (s.alertT <= 0) s.state = SoldierState::Walk;
    } else if (s.state == SoldierState::Idle) {
        s.idleT -= kDt;
        if (s.idleT <= 0) s.state = SoldierState::Walk;
    }
}

float advance(Soldier& s, float metres)
{
    float walked = 0;
    while (metres > 0 && s.next < s.path.size()) {
        const glm::vec3 v = s.path[s.next] - s.pos;
        const float l = glm::length(v);
        if (l <= metres) {
            s.pos = s.path[s.next];
            metres -= l;
            walked += l;
            ++s.next;
        } else {
            // Here l is greater than metres, so the step ends short of the point: 0.5 m left
            // towards a point 2 m away adds a quarter of v.
            s.pos += v * (metres / l);
            walked += metres;
            metres = 0;
        }
    }
    return walked;
}

bool arrived(const Soldier& s)
{
    // Needs a non-empty path; act returns before this call when the path is empty.
    const glm::vec3& last = s.path.back();
    const float dx = s.pos.x - last.x;
    const float dz = s.pos.z - last.z;
    return std::sqrt(dx * dx + dz * dz) <= kArrivalRadius;
}

}  // namespace w1

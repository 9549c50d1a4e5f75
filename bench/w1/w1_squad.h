// What every soldier of an engine run shares: the level (for waypoint
// picks), who the player is, what sight rays stop at, where this frame's
// work is counted, and when the soldier updates began and ended.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "w1_counters.h"
#include "w1_layout.h"

class GameObject;

namespace w1 {

struct Squad {
    const Level* level = nullptr;
    const GameObject* player = nullptr;
    std::uint32_t sightMask = 0;   // the layers standing for STATIC | PLAYER
    glm::vec3 snapReach{0.0f};     // how far path ends are looked for around a point (half sizes)
    Counters* counters = nullptr;  // set by the runner before every frame
    int soldierCount = 0;
    std::int64_t logicStartNs = 0;  // soldier 0's update began
    std::int64_t logicEndNs = 0;    // the last soldier's update ended
};

}  // namespace w1

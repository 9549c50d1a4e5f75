// One implementation of the W1 workload (raw library calls, or our engine).
// The runner drives it; measurement, counters and the report are shared.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "w1_counters.h"
#include "w1_layout.h"

namespace w1 {

class Variant {
public:
    virtual ~Variant() = default;

    virtual const char* name() const = 0;
    // Puts the static colliders and the player into the scene. Not timed.
    virtual void build(const Level& level) = 0;
    // Gathers the collider triangles and bakes a navmesh ready for path
    // queries. The runner times this call. Returns the navmesh's polygon count.
    virtual int bake() = 0;
    // Creates one kinematic soldier per spawn, soldier i at spawns[i].
    virtual void spawn(const std::vector<Vec3d>& spawns) = 0;
    // One whole engine iteration (soldier updates, one physics step, the
    // engine's own per-frame work). Adds this frame's work to `counters` and
    // returns the soldier-update (logic) time in nanoseconds.
    virtual std::int64_t frame(Counters& counters) = 0;
};

}  // namespace w1

// Workload counters: what one engine did over the measured frames, so two
// engines can be shown to have done the same work.
#pragma once

#include <cstdint>

namespace w1 {

struct Counters {
    std::int64_t raysCast = 0;
    std::int64_t raysSawPlayer = 0;
    std::int64_t pathQueries = 0;
    std::int64_t emptyPaths = 0;
    std::int64_t alertsEntered = 0;
    double metresWalked = 0;
    std::int64_t physicsSteps = 0;      // must equal the frame count
    std::int64_t truncatedQueries = 0;  // path searches cut short by node or buffer limits: must be 0
};

inline bool sameWork(const Counters& a, const Counters& b)
{
    return a.raysCast == b.raysCast && a.raysSawPlayer == b.raysSawPlayer && a.pathQueries == b.pathQueries &&
           a.emptyPaths == b.emptyPaths && a.alertsEntered == b.alertsEntered && a.metresWalked == b.metresWalked &&
           a.physicsSteps == b.physicsSteps && a.truncatedQueries == b.truncatedQueries;
}

}  // namespace w1

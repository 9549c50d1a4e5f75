/*
 * Moves a running value towards its target in fractional steps and derives the whole total from
 * it, climbing or falling; start must set all four fields before step is of use.
 */
#include "mission/reward_count_up.h"

#include <cmath>

void RewardCountUp::start(int from, int target, float perSecond)
{
    value_ = from;
    total_ = from;
    target_ = target;
    rate_ = perSecond > 0 ? perSecond : 0;
}

int RewardCountUp::step(float dt)
{
    if (done()) return total_;
    const double delta = rate_ * (dt > 0 ? dt : 0);
    const double gap = static_cast<double>(target_) - value_;
    // The last step lands exactly on the target.
    if (std::abs(gap) <= delta) value_ = target_;
    else value_ += gap > 0 ? delta : -delta;
    // Rounds back towards the start: climbing, 1.44 shows 1; falling, 8.56 shows 9, so done()
    // waits for the exact landing.
    total_ = static_cast<int>(gap > 0 ? std::floor(value_) : std::ceil(value_));
    return total_;
}

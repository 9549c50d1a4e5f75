// The mission-complete screen's counter: a whole-number total that climbs
// towards a target at a rate per second. The fraction of each frame's step
// is carried, so slow rates at high frame rates still arrive, and the total
// never passes the target.
#pragma once

class RewardCountUp {
public:
    void start(int from, int target, float perSecond);
    // Advances by one frame of dt seconds; returns the whole total to show.
    int step(float dt);

    int total() const { return total_; }
    int target() const { return target_; }
    bool done() const { return total_ == target_; }

private:
    double value_ = 0;
    int total_ = 0;
    int target_ = 0;
    double rate_ = 0;
};

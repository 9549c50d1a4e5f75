// What the player hears: sounds that start somewhere away from him (a shot,
// a shout, a radio), each heard only as a rough direction, as ears place a
// sound. His own gun and his own blasts are his and draw no attention.
#pragma once

#include "autoplay/view.h"

#include <array>
#include <cstdint>

class Dice;

struct HeardSound {
    double at = -1e9;
    float yaw = 0.0f;  // where it seemed to come from, degrees
};

class Hearing {
public:
    // Once a frame: any new sound, its direction blurred by `errorDegrees`.
    void listen(const View& view, double now, Dice& dice, float errorDegrees);
    // The latest sound heard (at < 0 before any).
    const HeardSound& latest() const { return latest_; }
    int heard() const { return heard_; }

private:
    std::uint64_t lastOrder_ = 0;
    bool started_ = false;
    HeardSound latest_;
    int heard_ = 0;
};

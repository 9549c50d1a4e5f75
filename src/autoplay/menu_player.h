// MenuPlayer: the autoplayer's hands outside a mission. Like a person it
// reads which menu screen shows and taps its buttons: the ad consent form's
// no, an ad's close, the policy's agreement,
// the intro's start, the welcome pop-up's cash, play, the preselected (next)
// level, start mission.
// It waits a little before each tap, as someone reading the screen does.
#pragma once

#include "platform/core/math.h"
#include "platform/input/input_source.h"

#include <cstdint>
#include <random>

class MenuPlayer : public InputSource {
public:
    explicit MenuPlayer(std::uint64_t seed);

    void feed(InputService& input) override;
    int taps() const { return taps_; }

private:
    // The first of these widgets that shows, in the order a player goes through them.
    const char* nextWidget() const;
    void tapAt(InputService& input, Vec2 pixels);

    std::mt19937_64 rng_;
    int finger_ = 7;  // clear of the mission's fingers
    bool down_ = false;
    std::int64_t upFrame_ = -1;
    const char* seen_ = nullptr;  // the widget being read before the tap
    double tapAt_ = 0.0;
    int taps_ = 0;
};

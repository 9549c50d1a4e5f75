// The player's fingers on the screen: each goes down, moves and lifts as
// touches fed into the input service, the same events a real finger makes.
// A tap presses a widget found by its name where it is drawn.
#pragma once

#include "platform/core/math.h"

#include <cstdint>
#include <string_view>

class Dice;
class InputService;

struct Finger {
    int id = 0;
    bool down = false;
    Vec2 position{0, 0};        // pixels from the bottom-left
    std::int64_t upFrame = -1;  // a tap lets go in this frame (-1: held)
};

class Fingers {
public:
    // Every frame before any finger acts: the service this frame's touches go
    // to, and taps whose time is up let go.
    void begin(InputService& input);

    void press(Finger& finger, const Vec2& pixels);
    void move(Finger& finger, const Vec2& pixels);
    void lift(Finger& finger);
    // Taps the shown widget of that name, a little off its centre, and lets
    // go after holdFrames (0: held until lifted); false when it is not shown
    // or the finger is busy.
    bool tap(Finger& finger, std::string_view widget, Dice& dice, int holdFrames);

    int taps() const { return taps_; }

private:
    void letGoLater(Finger& finger);

    InputService* input_ = nullptr;
    Finger* held_[4] = {};  // fingers with a tap to let go
    int taps_ = 0;
};

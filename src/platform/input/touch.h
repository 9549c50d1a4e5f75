// One finger on the screen as the game sees it in a frame. Positions are
// pixels from the bottom-left corner, like Camera screen points.
#pragma once

#include "platform/core/math.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

const char* touchPhaseName(TouchPhase phase);

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0, 0};
    Vec2 deltaPosition{0, 0};  // movement since the previous frame
    float deltaTime = 0;       // real seconds since this touch last changed
    int tapCount = 1;
    Vec2 pressPosition{0, 0};  // where the finger came down
};

// Finger ids run from 0 to kMaxFingers - 1.
inline constexpr int kMaxFingers = 16;

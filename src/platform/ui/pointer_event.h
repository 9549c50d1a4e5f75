// What a widget learns about the finger (or key) that presses or drags it.
#pragma once

#include "platform/core/math.h"

class GameObject;

struct PointerEvent {
    int pointerId = 0;         // the finger id; kKeyPointerId for a key pressing a widget
    Vec2 position{0, 0};       // pixels from the bottom-left
    Vec2 delta{0, 0};          // movement since the last frame
    Vec2 pressPosition{0, 0};  // where the press began
    bool dragging = false;
    int clickCount = 1;        // taps in a row
    GameObject* hit = nullptr; // the widget under the pointer when the event was made (may go stale)
};

inline constexpr int kKeyPointerId = -2;

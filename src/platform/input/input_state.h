// The frame's input as the input service leaves it for the Input facade.
// Only the input service writes it.
#pragma once

#include "platform/input/touch.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct KeyState {
    std::string name;  // canonical, lower case
    bool held = false;
    std::int64_t downFrame = -1, upFrame = -1;
};

struct ButtonState {
    bool held = false;
    std::int64_t downFrame = -1, upFrame = -1;
};

struct InputState {
    std::array<Touch, kMaxFingers> touches{};
    int touchCount = 0;

    Vec2 mousePosition{0, 0};
    Vec2 mouseDelta{0, 0};  // this frame
    std::array<ButtonState, 3> mouseButtons{};

    std::vector<KeyState> keys;  // every key seen so far; a handful
    std::string text;            // typed this frame (UTF-8)
    bool textInputWanted = false;

    void reset();
    KeyState* key(std::string_view name);  // null when never seen
    KeyState& addKey(std::string_view name);
};

InputState& inputState();

// Key names compare without case; a few aliases ("Esc", "Enter") map to the
// names the platform uses ("Escape", "Return").
std::string_view canonicalKeyAlias(std::string_view name);
bool sameKeyName(std::string_view a, std::string_view b);

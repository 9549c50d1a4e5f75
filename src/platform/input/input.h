// The input game code reads: this frame's touches, the mouse, keys by name
// and text typed. The input service fills it once per frame, before any
// game code runs, so every reader in a frame sees the same values.
#pragma once

#include "platform/input/touch.h"

#include <string>
#include <string_view>

class Input {
public:
    static int touchCount();
    static const Touch& getTouch(int index);  // 0 <= index < touchCount(), oldest finger first

    // Pixels from the bottom-left; buttons 0 left, 1 right, 2 middle.
    static Vec2 mousePosition();
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);  // went down this frame
    static bool getMouseButtonUp(int button);

    // Keys by name ("Space", "R", "Escape", "Left Shift", "Return", "Backspace"), any case.
    static bool getKey(std::string_view name);
    static bool getKeyDown(std::string_view name);
    static bool getKeyUp(std::string_view name);
    static bool anyKey();

    // UTF-8 text typed this frame (input fields read it).
    static const std::string& inputString();

    // "Mouse X", "Mouse Y": the mouse movement this frame in pixels x 0.1;
    // "Horizontal", "Vertical": -1, 0 or 1 from the arrow keys and WASD.
    static float getAxis(std::string_view name);

    // An input field is being edited: phones show their keyboard.
    static void setTextInputWanted(bool wanted);
    static bool textInputWanted();
};

// Named virtual buttons and axes that on-screen controls drive and game code
// reads ("Zoom", "Horizontal" ...). A held state changes at once; a press or
// release edge is seen during the whole next frame, whoever set it and
// whenever in a frame, so no reader misses it and none sees it twice.
#pragma once

#include <string_view>

class VirtualInput {
public:
    static void setButton(std::string_view name, bool down);
    static bool getButton(std::string_view name);
    static bool getButtonDown(std::string_view name);
    static bool getButtonUp(std::string_view name);

    static void setAxis(std::string_view name, float value);
    static float getAxis(std::string_view name);  // 0 for an axis never set

    // Forgets every button and axis (a new run or test world).
    static void reset();
};

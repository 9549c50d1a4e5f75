// UI questions game code asks, answered by the UI service (false without one).
#pragma once

#include "platform/core/math.h"

class GameObject;

class UI {
public:
    // Whether this finger touches a widget this frame; -1 asks about the mouse.
    static bool isPointerOverWidget(int fingerId);
    static bool isPointerOverWidget() { return isPointerOverWidget(-1); }
    // The topmost widget object that catches pointers at a screen point, or null.
    static GameObject* widgetAt(Vec2 screen);
};

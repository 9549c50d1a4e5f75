// What the input layer needs from the screen widgets: where a widget is and
// pressing one directly. The UI service fills these in; without a UI they
// stay empty and widget presses by name find nothing.
#pragma once

#include "platform/core/math.h"

#include <functional>
#include <string_view>

struct WidgetHooks {
    // Centre in pixels from the bottom-left of the visible widget with this
    // object name; false when there is none.
    std::function<bool(std::string_view name, Vec2& centre)> locate;
    // Press (down) or release a visible, interactable widget by object name as
    // a finger would; false when nothing was pressed or released.
    std::function<bool(std::string_view name, bool down)> press;
};

WidgetHooks& widgetHooks();

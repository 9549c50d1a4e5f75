// Reading the HUD of a running scene the way a person sees it: where the
// frame's drawn text lies, widgets by name (inactive ones too), presses of a
// widget by name as a key or a script makes them, and the screen size for a
// test (put back afterwards).
#pragma once

#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

#include <string>

class UiService;

namespace hud_probe {

// The box the drawn lines of a text cover this frame, in pixels; empty (and a
// test failure) when the text was not drawn.
UiRect ink(const UiService& ui, const Text& text);
// The first object of this name under root, active or not.
GameObject* descendant(GameObject& root, const std::string& name);
// Presses and releases a widget by object name, as a key bound to it would.
bool press(const std::string& widget, bool down);
// The centre of a widget as a script's x and y (0..1 from the top-left); false when it is not shown.
bool scriptPoint(const std::string& widget, float& x, float& y);
// A script event that plays in the given frame, counted from the script's start.
std::string at(int frame);

class ScreenSize {
public:
    ScreenSize(int width, int height);
    ~ScreenSize();
    ScreenSize(const ScreenSize&) = delete;
    ScreenSize& operator=(const ScreenSize&) = delete;
};

}  // namespace hud_probe

// The root of a UI tree: its object's children are the widgets. The canvas
// covers the screen; widgets are laid out in canvas units of a reference
// resolution scaled to the screen, weighing width and height by
// matchWidthOrHeight (0 width, 1 height) on a log scale. Canvases with a
// higher sortingOrder draw on top and get pointers first.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

#include <vector>

class Canvas : public Component {
public:
    // Scene fields.
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    // Pixels per canvas unit for a screen of this size.
    float scaleFactorFor(int screenWidth, int screenHeight) const;
    // For the current screen.
    float scaleFactor() const;

    // Enabled canvases on active objects, in the order they were enabled.
    static const std::vector<Canvas*>& all();

    void OnEnable() override;
    void OnDisable() override;
};

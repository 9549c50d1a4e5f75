// Base of the widgets that draw (Image, Text): a colour, and whether the
// widget catches pointers. A fully transparent graphic still catches them,
// which is how invisible touch areas are made.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class Graphic : public Component {
public:
    // Scene fields.
    Color color = Color::white();
    bool raycastTarget = true;

    // Set by controls, not scene data: a Selectable's state colour multiplies
    // the colour, and a Toggle fades its check mark in and out.
    Color tint = Color::white();
    float crossFadeAlpha = 1.0f;

    // The colour to draw, before canvas groups.
    Color drawColor() const
    {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * crossFadeAlpha};
    }
};

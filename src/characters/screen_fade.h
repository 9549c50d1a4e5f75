// The red screen flash a soldier's hit shows the player: the component on the
// copied pain-fade object fades the screen in with a colour and a texture.
#pragma once

#include "platform/core/math.h"

#include <string>

class ScreenFade {
public:
    virtual ~ScreenFade() = default;
    virtual void FadeIn(const Color& colour, const std::string& texture, float seconds) = 0;
};

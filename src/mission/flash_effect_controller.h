// FlashEffectController: the flash-bang white-out. It sits on a full-screen
// image inside the flash screen object the mission controller switches on;
// each switch-on fades the image in at once, holds it, fades it out and
// switches the flash screen off again, ready for the next flash-bang.
#pragma once

#include "platform/core/component.h"

class FlashEffectController : public Component {
public:
    void OnEnable() override;

private:
    Routine fadeIn();
    Routine fadeOut();
};

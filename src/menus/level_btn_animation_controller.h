// LevelBtnAnimationController: pulses the alpha of the graphic on its own
// object between 1 and 0.3 while it is enabled (the ring of the next level).
#pragma once

#include "platform/core/component.h"
#include "platform/core/routine.h"

class LevelBtnAnimationController : public Component {
public:
    static constexpr float kLowAlpha = 0.3f;
    static constexpr float kSpeed = 1.5f;  // alpha per second

    void OnEnable() override;
    void OnDisable() override;

private:
    Routine fadeDown();
    Routine fadeUp();
};

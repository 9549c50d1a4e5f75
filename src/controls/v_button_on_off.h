// vButtonOnOFF: holds one named virtual button (Name) for the auto-aim
// controls. Aiming presses it; once the player has neither aimed, zoomed nor
// attacked for 2 s it is let go again.
#pragma once

#include "platform/core/component.h"

#include <string>

class vButtonOnOFF : public Component {
public:
    bool isInUse = false;
    std::string Name;
    bool isPlayerAiming = false;
    bool isPlayerNotAttack = true;
    bool isZooming = false;
    float backBackOffset = 0.0f;  // seconds since the player last aimed

    static constexpr float kReleaseAfter = 2.0f;

    void Update() override;

    void AutoAiming(bool aiming);
    void AutoAimingInZooming();
    void SetDownState() {}
    void SetUpState() {}
};

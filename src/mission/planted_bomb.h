// A planted bomb as the mission controller reaches it: it registers itself
// with the controller when enabled, and the countdown asks it to blast.
#pragma once

#include "platform/core/component.h"

class PlantedBomb : public Component {
public:
    virtual void BlastBomb() = 0;
    virtual void PlayBeepSound(bool isFastBeep) = 0;
};

// The hostage level as the mission controller reaches it: a shot on the pipe
// breaks it once the molotov has been thrown.
#pragma once

#include "platform/core/component.h"

class HostageLevel : public Component {
public:
    virtual bool isMolotovFired() const = 0;
    virtual void breakThePipe() = 0;
};

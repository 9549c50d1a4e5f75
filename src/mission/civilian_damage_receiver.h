// What a civilian offers its body-part relays: the one damage entry.
#pragma once

#include "mission/damage_args.h"

class CivilianDamageReceiver {
public:
    virtual ~CivilianDamageReceiver() = default;
    virtual void DamageApply(const DamageArgs& args) = 0;
};

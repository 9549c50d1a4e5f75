// What a soldier offers its body-part relays: the one damage entry. A plain
// interface, so the soldier component can take on several such roles.
#pragma once

#include "mission/damage_args.h"

class DamageReceiver {
public:
    virtual ~DamageReceiver() = default;
    virtual void damageHit(const DamageArgs& args) = 0;
};

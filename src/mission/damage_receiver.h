// What a soldier offers its body-part relays: the one damage entry, and the
// bullet camera's kill. A plain interface, so the soldier component can take
// on several such roles.
#pragma once

#include "mission/damage_args.h"

class DamageReceiver {
public:
    virtual ~DamageReceiver() = default;
    virtual void damageHit(const DamageArgs& args) = 0;
    // The bullet camera's slow bullet has arrived: the soldier is taken away
    // whole, trapped (the bullet shows the trapped enemy in its place), with
    // none of its own death. The kill is reported once, with the args' part
    // and gun; nothing happens to a soldier already dead.
    virtual void bulletCameraHit(const DamageArgs& args) = 0;
};

// The damage argument list that soldiers and civilians take, in the order the
// game passes it. gunNumber and isGrenade travel with the hit so the kill
// report can name the gun or the grenade that made the kill.
#pragma once

#include "platform/core/math.h"

class Transform;

struct DamageArgs {
    float damage = 0.0f;
    Vec3 attackDir{0, 0, 0};    // direction or position of the attack, as the caller supplies it
    Vec3 attackerPos{0, 0, 0};
    Transform* attacker = nullptr;  // may be absent
    bool isPlayer = false;
    bool isExplosion = false;
    bool isHead = false;        // the hit counts as a head shot
    int gunNumber = 0;          // kit weapon number of the player's gun; 0 when not a player gun
    bool isGrenade = false;     // a grenade blast of the player's
};

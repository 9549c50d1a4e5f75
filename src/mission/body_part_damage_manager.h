// BodyPartDamageManager: the damage relay on one hittable body-part collider
// of a soldier or a civilian. It scales every damage by the zone's multiplier
// and passes it to the soldier or civilian found among the collider's parents.
#pragma once

#include "mission/damage_args.h"
#include "platform/core/component.h"

class CivilianDamageReceiver;
class DamageReceiver;

class BodyPartDamageManager : public Component {
public:
    float damageMultiplier = 1.0f;

    void OnEnable() override;

    // The soldier and the civilian found among the parents when enabled; null when absent.
    DamageReceiver* damageManager() const;
    CivilianDamageReceiver* civilianDamage() const;

    // To the soldier: damage x multiplier, the caller's direction, position and
    // head flag; no attacker object, not from the player, not an explosion.
    void ApplyDamage(const DamageArgs& args);
    // To the civilian: damage x multiplier, the caller's attacker and its
    // explosion and head flags; not from the player.
    void ApplyDamageCivilian(const DamageArgs& args);
    // The single-argument form does no damage.
    void ApplyDamage(float damage);

    void applyDamageOp(float damage) { ApplyDamage(damage); }

private:
    // Held as components so a destroyed owner reads as absent.
    Ref<Component> soldier_;
    Ref<Component> civilian_;
};

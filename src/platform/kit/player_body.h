// PlayerBody: the first-person player's own hit points and death. Every damage
// is first reported to the game through damageReported (the game keeps the
// health that decides the mission); the body then runs its own bookkeeping.
// Its death only stops the player: it never ends the mission by itself.
#pragma once

#include "platform/audio/audio_clip_ref.h"
#include "platform/core/component.h"

#include <functional>

class Transform;

class PlayerBody : public Component {
public:
    // Scene fields.
    float hitPoints = 100.0f;
    float maxHitPoints = 100.0f;
    AudioClipRef deathSound = "death_grunt";
    AudioClipRef drownSound;       // instead of the death sound while under water
    bool underWater = false;       // set by whatever knows where the water is

    // Game slot, set and read by the game only.
    Ref<Component> gc;

    // Filled by the game; called with the damage before the body's own handling.
    std::function<void(float damage)> damageReported;

    bool isDead() const { return dead_; }
    // False once dead: movement and firing stop.
    bool canMove() const { return !dead_; }
    const Transform* lastAttacker() const { return lastAttacker_.get(); }

    // Negative damage heals, up to maxHitPoints. attacker may be null.
    void ApplyDamage(float damage, Transform* attacker = nullptr, bool isMeleeAttack = false);
    void HealPlayer(float amount);

    // Scene wiring: damage with no attacker, not melee.
    void applyDamageOp(float damage) { ApplyDamage(damage); }

private:
    void die();

    bool dead_ = false;
    Ref<Transform> lastAttacker_;
};

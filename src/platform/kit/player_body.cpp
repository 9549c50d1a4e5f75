/*
 * Keeps the player's own hit points and decides when they die. Damage goes to the game's callback
 * first, then changes hitPoints, and falling below 1 runs die() once. From then on dead_ blocks
 * further damage and healing, and nothing here clears it.
 */
#include "platform/kit/player_body.h"

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/data/component_registration.h"

#include <algorithm>

void PlayerBody::ApplyDamage(float damage, Transform* attacker, bool isMeleeAttack)
{
    // The report comes first and always, even after death: the game's health
    // must see every hit.
    if (damageReported) damageReported(damage);
    if (dead_) return;
    lastAttacker_.reset(attacker);
    // The cap matters for negative damage: 90 points and damage -20 would give 110, held to 100.
    hitPoints = std::min(hitPoints - damage, maxHitPoints);
    if (isMeleeAttack) Log::debug("Player hit in melee for ", damage);
    // The limit is 1, not 0, so a fraction such as 0.5 left over counts as dead.
    if (hitPoints < 1.0f) die();
}

void PlayerBody::HealPlayer(float amount)
{
    if (dead_ || amount <= 0.0f) return;
    hitPoints = std::min(hitPoints + amount, maxHitPoints);
}

void PlayerBody::die()
{
    dead_ = true;
    Log::info("Player died");
    // An unset drown sound falls back to the death sound, even under water.
    const AudioClipRef& sound = underWater && !drownSound.empty() ? drownSound : deathSound;
    if (sound.empty()) return;
    if (AudioSource* source = getComponent<AudioSource>()) source->PlayOneShot(sound);
    else AudioSource::PlayClipAtPoint(sound, transform().position());
}

LONGSHOT_COMPONENT(PlayerBody)
{
    r.field("hitPoints", &PlayerBody::hitPoints);
    r.field("maxHitPoints", &PlayerBody::maxHitPoints);
    r.field("deathSound", &PlayerBody::deathSound);
    r.field("drownSound", &PlayerBody::drownSound);
    r.field("underWater", &PlayerBody::underWater);
    r.op("ApplyDamage", &PlayerBody::applyDamageOp);
    r.op("HealPlayer", &PlayerBody::HealPlayer);
}

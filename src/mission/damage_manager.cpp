/*
 * Damages the player's body when a collision brings an object tagged "Player". The damage goes to
 * the body held in fpsPlayer, not to one looked up on the touching object, so without that
 * reference a touch does nothing.
 */
#include "mission/damage_manager.h"

#include "platform/core/engine.h"
#include "platform/data/component_registration.h"
#include "platform/kit/player_body.h"
#include "platform/physics/collision.h"

void DamageManager::Start()
{
    if (!fpsPlayer) fpsPlayer.reset(findObjectOfType<PlayerBody>());
}

void DamageManager::OnCollisionEnter(const Collision& collision)
{
    if (collision.gameObject) touchedBy(*collision.gameObject);
}

void DamageManager::touchedBy(const GameObject& other)
{
    if (!other.compareTag("Player")) return;
    if (PlayerBody* body = fpsPlayer.get()) body->ApplyDamage(damage, nullptr, false);
}

LONGSHOT_COMPONENT(DamageManager)
{
    r.field("damage", &DamageManager::damage);
    r.field("fpsPlayer", &DamageManager::fpsPlayer);
}

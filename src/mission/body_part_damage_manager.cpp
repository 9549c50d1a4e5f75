/*
 * Relays a hit on one body part to the soldier or civilian above it. OnEnable looks both up once,
 * and each ApplyDamage variant copies the arguments, scales the damage and hands the copy on, or
 * drops the hit when its receiver is absent.
 */
#include "mission/body_part_damage_manager.h"

#include "mission/civilian_damage_receiver.h"
#include "mission/damage_receiver.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/data/component_registration.h"

void BodyPartDamageManager::OnEnable()
{
    DamageReceiver* soldier = gameObject().getComponentInParent<DamageReceiver>();
    // The receiver interface is not a Component, so it is cast across to one for the Ref and cast
    // back in damageManager(). A missing receiver stays null through both casts.
    soldier_.reset(dynamic_cast<Component*>(soldier));
    CivilianDamageReceiver* civilian = gameObject().getComponentInParent<CivilianDamageReceiver>();
    civilian_.reset(dynamic_cast<Component*>(civilian));
}

DamageReceiver* BodyPartDamageManager::damageManager() const { return dynamic_cast<DamageReceiver*>(soldier_.get()); }

CivilianDamageReceiver* BodyPartDamageManager::civilianDamage() const
{
    return dynamic_cast<CivilianDamageReceiver*>(civilian_.get());
}

void BodyPartDamageManager::ApplyDamage(const DamageArgs& args)
{
    DamageReceiver* soldier = damageManager();
    if (!soldier) return;
    DamageArgs relayed = args;
    // With a multiplier of 2.5, a hit of 40 arrives as 100; gunNumber and isGrenade stay as
    // copied.
    relayed.damage = args.damage * damageMultiplier;
    relayed.attacker = nullptr;
    relayed.isPlayer = false;
    relayed.isExplosion = false;
    soldier->damageHit(relayed);
}

void BodyPartDamageManager::ApplyDamageCivilian(const DamageArgs& args)
{
    CivilianDamageReceiver* civilian = civilianDamage();
    if (!civilian) return;
    DamageArgs relayed = args;
    relayed.damage = args.damage * damageMultiplier;
    relayed.isPlayer = false;
    civilian->DamageApply(relayed);
}

void BodyPartDamageManager::ApplyDamage(float) { Log::error("No Damage is programmed"); }

LONGSHOT_COMPONENT(BodyPartDamageManager)
{
    r.field("damageMultiplier", &BodyPartDamageManager::damageMultiplier);
    r.op("ApplyDamage", &BodyPartDamageManager::applyDamageOp);
}

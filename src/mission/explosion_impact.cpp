#include "mission/explosion_impact.h"

#include "mission/body_part_damage_manager.h"
#include "mission/game_controller.h"
#include "mission/progress_store.h"
#include "mission/soldier_parts.h"
#include "platform/core/game_object.h"
#include "platform/kit/kit_hooks.h"
#include "platform/physics/collider.h"

namespace ExplosionImpact {

void install()
{
    // Every body-part collider in the blast is its own victim: a soldier
    // caught with head, body and legs in the radius takes the blast on each.
    KitHooks::explosionVictim = [](Collider& collider) -> const void* { return &collider; };
    KitHooks::onExplosionHit = &onExplosionHit;
    KitHooks::thrownIsFlash = [] { return Globals::isFlashSelected; };
    KitHooks::onFlash = [](const FlashBangEvent&) {
        if (GameController* gc = GameController::Instance.get()) gc->CustomFlashBang();
    };
    KitHooks::updateAmmoInfo = [] {
        if (GameController* gc = GameController::Instance.get()) gc->updateAmmoInfo();
    };
}

void onExplosionHit(const ExplosionHit& hit)
{
    if (!hit.collider) return;
    GameObject& part = hit.collider->gameObject();
    if (!isSoldierPart(part)) return;
    BodyPartDamageManager* relay = part.getComponent<BodyPartDamageManager>();
    if (!relay) return;
    DamageArgs args;
    args.damage = hit.fullDamage;  // the blast's damage, on every part it reaches
    args.attackDir = hit.center;
    args.attackerPos = hit.center;
    args.attacker = hit.source;
    args.isPlayer = false;
    args.isExplosion = true;
    args.isHead = false;
    // The kill report names the grenade, so grenade tasks can complete.
    args.isGrenade = hit.kind == BlastKind::Grenade;
    relay->ApplyDamage(args);
}

}  // namespace ExplosionImpact

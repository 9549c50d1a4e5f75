/*
 * Carries a kill from the part that was hit to the mission's counts. A part with a soldier behind
 * it only passes on lethal damage; one without is reported directly and its root object destroyed.
 */
#include "mission/kill_report.h"

#include "mission/body_part_damage_manager.h"
#include "mission/damage_args.h"
#include "mission/damage_receiver.h"
#include "mission/game_controller.h"
#include "mission/level_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace {
constexpr float kLethalDamage = 1.0e6f;
constexpr float kEnemyRemovalDelay = 0.01f;
}  // namespace

void reportKill(const KillReport& kill)
{
    GameController* gc = GameController::Instance.get();
    LevelController* level = LevelController::current();
    // Without a current level nothing is counted, not even the head shot; without a controller the
    // level still hears of the kill.
    if (!level) return;
    if (kill.headShot && gc) gc->AddHeadShot();
    level->EnemyKilled(kill.enemy, kill.headShot ? "Head" : "Body", kill.gunNumber, kill.grenade);
}

void killSoldierPart(GameObject& part, const Vec3& from, int gunNumber, PartKill how)
{
    DamageArgs args;
    args.damage = kLethalDamage;
    args.attackDir = from;
    args.attackerPos = from;
    args.isHead = part.compareTag("Head");
    args.gunNumber = gunNumber;
    const BodyPartDamageManager* relay = part.getComponent<BodyPartDamageManager>();
    if (DamageReceiver* soldier = relay ? relay->damageManager() : nullptr) {
        if (how == PartKill::Trapped) soldier->bulletCameraHit(args);
        else soldier->damageHit(args);
        return;
    }
    GameObject& enemy = part.transform().root().gameObject();
    // Reported before the removal, since the report hands on the enemy's transform.
    reportKill({&enemy.transform(), args.isHead, gunNumber, false});
    destroy(&enemy, kEnemyRemovalDelay);
}

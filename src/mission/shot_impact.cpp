#include "mission/shot_impact.h"

#include "mission/body_part_damage_manager.h"
#include "mission/bullet_camera.h"
#include "mission/explosion_impact.h"
#include "mission/game_controller.h"
#include "mission/hit_feedback.h"
#include "mission/level_controller.h"
#include "mission/soldier_reactions.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/kit/weapon.h"

namespace {

constexpr float kHeadShotDamage = 100.0f;  // whatever the weapon

// The shot that would make the last kill of the quota is carried by the bullet
// camera instead: no damage here. While it flies it carries that kill, so no
// other shot hurts a soldier (a held trigger or the auto-aim keeps firing).
// Without a bullet camera in the scene, or once the mission has ended, the
// shot does its damage, or the last enemy could never die.
bool bulletCameraTakesHit(const Weapon& weapon, const ShotHit& hit)
{
    LevelController* level = LevelController::current();
    BulletCamera* camera = BulletCamera::instance();
    if (!level || !camera) return false;
    if (camera->isStarted()) return true;
    if (const GameController* gc = GameController::Instance.get(); gc && gc->missionEnded()) return false;
    if (level->killedEnemies != level->totalEnemiesCount - 1) return false;
    level->isLastBullet = true;
    CarriedShot shot;
    shot.part = hit.object;
    shot.point = hit.point;
    const GameObject* flash = weapon.muzzleFlash.get();
    shot.muzzle = flash ? flash->transform().position() : weapon.transform().position();
    shot.gunNumber = weapon.weaponNumber;
    camera->startForShot(shot);
    return true;
}

DamageArgs playerShot(const Weapon& weapon, float damage, bool isHead)
{
    DamageArgs args;
    args.damage = damage;
    args.attackDir = weapon.transform().position();
    args.attackerPos = args.attackDir;
    args.attacker = &weapon.transform();
    args.isPlayer = true;
    args.isHead = isHead;
    args.gunNumber = weapon.weaponNumber;
    return args;
}

}  // namespace

namespace ShotImpact {

void install()
{
    Weapon::shotHandler = &onShot;
    Weapon::hitHandler = &classify;
    ExplosionImpact::install();
}

void onShot(Weapon&)
{
    for (SoldierReactions* soldier : findObjectsOfType<SoldierReactions>()) soldier->getAlert();
}

void classify(Weapon& weapon, const ShotHit& hit)
{
    GameObject* hitObject = hit.object;
    if (!hitObject) return;
    GameController* gc = GameController::Instance.get();
    // Each step tests the tag on its own, as the kit's tags may overlap.
    if (hitObject->compareTag("EnemyHead") || hitObject->compareTag("EnemyBody")) {
        if (gc) gc->hitEnemy(weapon.damage, hitObject, hit.direction);
    }
    if (hitObject->compareTag("Legs") || hitObject->compareTag("Body")) {
        if (hitObject->getComponent<BodyPartDamageManager>()) HitFeedback::enemyHit(false);
        if (!bulletCameraTakesHit(weapon, hit))
            if (BodyPartDamageManager* relay = hitObject->getComponent<BodyPartDamageManager>())
                relay->ApplyDamage(playerShot(weapon, static_cast<float>(weapon.damage), false));
    }
    if (hitObject->compareTag("Head")) {
        if (hitObject->getComponent<BodyPartDamageManager>()) HitFeedback::enemyHit(true);
        if (!bulletCameraTakesHit(weapon, hit))
            if (BodyPartDamageManager* relay = hitObject->getComponent<BodyPartDamageManager>())
                relay->ApplyDamage(playerShot(weapon, kHeadShotDamage, true));
    }
    if (hitObject->compareTag("Civilian")) {
        // Once the kill quota is met, shots at civilians do nothing.
        const LevelController* level = LevelController::current();
        if (!level || !level->isEnemyTaskComplete)
            if (BodyPartDamageManager* relay = hitObject->getComponent<BodyPartDamageManager>())
                relay->ApplyDamageCivilian(playerShot(weapon, static_cast<float>(weapon.damage), false));
    }
    if (hitObject->compareTag("Pipe")) {
        if (gc) gc->hitPipe();
    }
}

}  // namespace ShotImpact

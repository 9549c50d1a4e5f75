// The soldier's damage entry, its death and the body left in its place in
// the special shooting modes, and the bullet camera's kill, which takes the
// soldier away whole instead.
#include "characters/change_material.h"
#include "characters/enemy_health_bar.h"
#include "characters/level_props.h"
#include "characters/soldier_animation.h"
#include "characters/terrorist_controller.h"
#include "mission/kill_report.h"
#include "mission/level_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/data/scene_loader.h"
#include "platform/motion/offscreen_indicator_manager.h"
#include "platform/render/mesh_renderer.h"

namespace {
constexpr float kHitVolume = 0.3f;
constexpr float kDeathVolume = 0.7f;
constexpr float kRemovalDelay = 0.01f;
}  // namespace

void TerroristController::damageHit(const DamageArgs& args)
{
    setTrigger(soldier_anim::HitTrg);
    playRandom(HitSound, audioSouce.get(), kHitVolume);
    Health -= args.damage;
    // Below 0 on an overkill: the bar is told so just before it goes.
    if (EnemyHealthBar* bar = healthBar()) bar->updateBarValue(totalhealth != 0.0f ? Health / totalhealth : 0.0f);
    // The first damage to a soldier that was still calm wakes the whole scene, itself included.
    if (canAlertOther)
        for (SoldierReactions* soldier : findObjectsOfType<SoldierReactions>()) soldier->getAlert();
    if (Health > 0.0f || dead) return;

    Health = 0.0f;
    if (EnemyHealthBar* bar = healthBar()) bar->DestroyHealthBar();
    dead = true;
    // The gun and the grenade flag travel with the hit, so the special-gun and
    // grenade tasks count this kill.
    reportKill({&transform(), args.isHead, args.gunNumber, args.isGrenade});
    Dead();
}

void TerroristController::bulletCameraHit(const DamageArgs& args)
{
    if (dead) return;
    // The slow bullet shows this soldier trapped where he stood: no cry, no
    // body on the ground, no dropped gun; only the kill and the soldier gone.
    Health = 0.0f;
    if (EnemyHealthBar* bar = healthBar()) bar->DestroyHealthBar();
    dead = true;
    reportKill({&transform(), args.isHead, args.gunNumber, args.isGrenade});
    stopAllRoutines();
    isDeadEnemy = true;
    if (OffscreenIndicatorManager* indicators = OffscreenIndicatorManager::instance())
        indicators->RemoveIndicator(&transform());
    destroy(&gameObject(), kRemovalDelay);
}

void TerroristController::Dead()
{
    defaultAnim();
    // The death cry depends on the level's shooting mode; other levels play
    // their own clip on the kill report.
    if (const LevelController* level = currentLevel()) {
        const int sounds = static_cast<int>(DeadSound.size());
        const auto cry = [&](int from, int to, const char* mode) {
            const int needed = to < 0 ? from + 1 : to;
            if (sounds < needed) {
                warnOnce("DeadSound", std::string("DeadSound has ") + std::to_string(sounds) + " clips; the " + mode +
                                          " mode needs " + std::to_string(needed));
                return;
            }
            playRandom(DeadSound, audioSouce.get(), kDeathVolume, from, to);
        };
        if (level->isBubbleShooting) cry(0, 2, "bubble");
        if (level->isNetShooting) cry(2, 4, "net");
        if (level->isHangOnShooting) cry(4, -1, "hang");
    }
    stopAllRoutines();
    isDeadEnemy = true;
    setTrigger(soldier_anim::Dead);
    if (OffscreenIndicatorManager* indicators = OffscreenIndicatorManager::instance())
        indicators->RemoveIndicator(&transform());
    destroy(&gameObject(), kRemovalDelay);
    makeBodyReplacement();
}

void TerroristController::makeBodyReplacement()
{
    const LevelController* level = currentLevel();
    if (!level) return;
    const Quat rotation = transform().rotation();
    // A soldier without a placement point is left where he stood.
    const auto placement = [&]() {
        const Transform* at = deathPlacementPos.get();
        return at ? at->position() : transform().position();
    };
    if (!deadReplacementBubble.empty() && level->isBubbleShooting) {
        const Vec3 at = placement();
        deadRagdoll.reset(SceneLoader::instantiate(deadReplacementBubble, at, rotation));
        dressBody(deadRagdoll.get());
        if (!gunDropOnDeath.empty()) SceneLoader::instantiate(gunDropOnDeath, at, rotation);
        destroy(&gameObject());
        Log::info("Bubble Ragdoll");
    }
    if (!deadReplacementNet.empty() && level->isNetShooting) {
        deadRagdoll.reset(SceneLoader::instantiate(deadReplacementNet, transform().position(), rotation));
        dressBody(deadRagdoll.get());
        destroy(&gameObject());
        Log::info("Net Ragdoll");
    }
    if (!deadReplacementHang.empty() && level->isHangOnShooting) {
        deadRagdoll.reset(SceneLoader::instantiate(deadReplacementHang, placement(), rotation));
        dressBody(deadRagdoll.get());
        destroy(&gameObject());
        Log::info("Hang Ragdoll");
    }
}

void TerroristController::dressBody(GameObject* body) const
{
    // The body wears the uniform shade this mission gave the soldier, not the body's own.
    terroristMaterial* dress = body ? body->getComponent<terroristMaterial>() : nullptr;
    const ChangeMaterial* uniform = gameObject().getComponentInChildren<ChangeMaterial>();
    if (!dress || !uniform) return;
    if (const MeshRenderer* mesh = uniform->gameObject().getComponent<MeshRenderer>()) dress->MaterialChange(mesh->material);
}

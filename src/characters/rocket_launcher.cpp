/*
 * Watches the soldier's animator pose and turns its arrival at the firing value into a rocket.
 * Awake finds the soldier, Update detects the arrival, mayFire checks the state of the soldier and
 * mission, and fire creates and aims the rocket. The launcher changes nothing on the soldier; the
 * pose is its one signal to shoot.
 */
#include "characters/rocket_launcher.h"

#include "characters/soldier_animation.h"
#include "characters/soldier_rocket.h"
#include "characters/terrorist_controller.h"
#include "mission/game_controller.h"
#include "mission/level_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/data/component_registration.h"
#include "platform/data/scene_loader.h"

#include <algorithm>
#include <cmath>

namespace {
// Wide enough for float rounding, yet far smaller than the 0.1 between the aiming pose 0.3 and the
// firing pose 0.4.
constexpr float kPoseTolerance = 0.001f;
}

void RocketLauncher::Awake()
{
    soldier_.reset(gameObject().getComponentInParent<TerroristController>());
    if (!soldier_) Log::warning("RocketLauncher on \"", gameObject().name, "\": no soldier above it; it never fires");
}

void RocketLauncher::Update()
{
    const TerroristController* soldier = soldier_.get();
    const Animator* anim = soldier ? soldier->Anim.get() : nullptr;
    if (!anim) return;
    // One rocket each time the pose arrives at the firing value, not one a frame while it holds.
    const bool atPose = std::abs(anim->GetFloat(soldier_anim::StandingPose) - firePose) < kPoseTolerance;
    if (atPose && !atFirePose_ && mayFire(*soldier)) fire(*soldier);
    // Stored even when mayFire refused, so a pose already held when the mission starts does not
    // fire until it is left and reached again.
    atFirePose_ = atPose;
}

bool RocketLauncher::mayFire(const TerroristController& soldier) const
{
    // fire uses the player without a check of its own, so an empty one must be refused here.
    if (soldier.dead || soldier.isDeadEnemy || soldier.isActionCamera || !soldier.player) return false;
    const GameController* gc = GameController::Instance.get();
    if (!gc || !gc->isMissionStarted) return false;
    const LevelController* level = LevelController::current();
    return !level || !level->isLastBullet;
}

void RocketLauncher::fire(const TerroristController& soldier)
{
    const Transform& from = muzzle ? *muzzle.get() : transform();
    GameObject* made = SceneLoader::instantiate(rocket, from.position());
    if (!made) return;
    Transform& t = made->transform();
    const Vec3 target = soldier.player->transform().position();
    t.lookAt(target);
    const float x = Random::range(-spread, spread), y = Random::range(-spread, spread);
    // Multiplying on the right applies the offset about the rocket's own axes, after it has been
    // aimed.
    t.setRotation(t.rotation() * math::fromEuler({x, y, 0.0f}));
    if (SoldierRocket* flight = made->getComponent<SoldierRocket>())
        flight->range = std::min(flight->range, glm::length(target - from.position()) + overshoot);
    ++fired_;
    Log::info("Rocket fired by ", soldier.gameObject().name);
}

LONGSHOT_COMPONENT(RocketLauncher)
{
    r.field("rocket", &RocketLauncher::rocket);
    r.field("muzzle", &RocketLauncher::muzzle);
    r.field("firePose", &RocketLauncher::firePose);
    r.field("spread", &RocketLauncher::spread);
    r.field("overshoot", &RocketLauncher::overshoot);
}

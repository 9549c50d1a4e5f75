// The soldier's alert and the routines of the simple classes, its firing at
// the player and its reaction to a flash-bang.
#include "characters/screen_fade.h"
#include "characters/soldier_animation.h"
#include "characters/terrorist_controller.h"
#include "mission/game_controller.h"
#include "mission/hit_feedback.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/data/scene_loader.h"
#include "platform/physics/physics.h"

namespace {
constexpr float kSoundVolume = 0.3f;
constexpr float kFireRange = 1500.0f;
// A flat amount for each shot with a clear line; neither distance nor the tracer's scatter changes
// it.
constexpr float kPlayerDamagePerShot = 0.5f;
constexpr float kPainFadeAlpha = 0.3f;
constexpr float kPainFadeSeconds = 0.75f;
}  // namespace

// ---- Alert ---------------------------------------------------------------------------

void TerroristController::getAlert()
{
    // The flag is cleared below, so one alert is taken and later calls return here until something
    // sets it again.
    if (!canAlertOther) return;
    // Cancelling first leaves at most one cry pending. The string has to match the method's name,
    // since the call is made by name.
    cancelInvoke("AlerfSoundWithDelay");
    invoke("AlerfSoundWithDelay", Random::range(0.0f, 3.0f));
    // The old behaviour has to stop before the new routine starts, or both would go on writing
    // CurrentBehave and the pose in turn.
    stopAllRoutines();
    canAlertOther = false;
    // The choice goes by the exact text of MyName, not by TypeOfEnemies. A name that matches no
    // branch leaves the soldier with its old routines stopped and no new one started.
    if (MyName == "Chiefs") startRoutine(_reload_and_shoot());
    else if (MyName == "Soldiers") startRoutine(_roaming_standing_shooting());
    else if (MyName == "Rangers" || MyName == "RoofTarget") startRoutine(_standing_shooting());
    else if (MyName == "rocketLauncher") startRoutine(RocketLauncherBehaviour());
    else if (MyName == "Commandors") startRoutine(AggressiveBehaviour());
    else if (MyName == "Tactical") startRoutine(TacticalEnemyBehaviour());
    else if (MyName == "TacticalExpert") startRoutine(TacticalExpertStatic());
}

void TerroristController::AlerfSoundWithDelay() { playRandom(AlertSounds, audioSouce.get(), kSoundVolume); }

// ---- Flash-bang -------------------------------------------------------------------------

void TerroristController::MakeEnemyFlash()
{
    playRandom(flashSound, audioSouce.get(), kSoundVolume);
    setBool(soldier_anim::isFlash, true);
    // The remaining time is kept: a second flash-bang does not lengthen the first.
    isFlashed = true;
}

// flashTime is both the setting and the running countdown, so it has to be refilled from
// initialFlashTime at the end; otherwise the next flash-bang would wear off at once.
void TerroristController::flashCountdown()
{
    if (!isFlashed) return;
    flashTime -= Time::deltaTime();
    if (flashTime > 0.0f) return;
    isFlashed = false;
    setBool(soldier_anim::isFlash, false);
    flashTime = initialFlashTime;
}

// ---- Firing ----------------------------------------------------------------------------------

void TerroristController::firingStep()
{
    bulletTime += Time::deltaTime();
    // Despite its name, fireRate is the number of seconds between shots: at 2.0 a shot falls on
    // the first frame past two seconds. The excess is dropped by the reset, so the real interval
    // is slightly longer.
    if (bulletTime <= fireRate) return;
    bulletTime = 0.0f;
    // The magazine empties whether or not the player is in sight, and every shot flashes.
    FireBurst -= 1;
    if (GameObject* flash = muzzleFlash.get()) {
        flash->setActive(false);  // shown again: its tenth of a second starts over
        flash->setActive(true);
    }
    // Only a shot tick looks along the line, so a soldier casts one ray per shot, not per frame.
    const Transform* muzzle = bulletSpawnPoint.get();
    const GameObject* target = player.get();
    if (!muzzle || !target) {
        warnOnce("bulletSpawnPoint", muzzle ? "no player to fire at" : "no bulletSpawnPoint to fire from");
        return;
    }
    const Vec3 from = muzzle->position();
    const Vec3 to = target->transform().position();
    const Vec3 line = to - from;
    const float length = glm::length(line);
    // With muzzle and target at the same spot there is no direction, and the division below would
    // be by zero.
    if (length <= 0.00001f) return;
    RaycastHit hit;
    if (!Physics::raycast(from, line / length, kFireRange, hit)) return;
    // The object hit must itself carry the tag. Anything else the ray reports, such as a wall,
    // ends the shot with no tracer, sound or damage.
    if (!hit.gameObject || !hit.gameObject->compareTag("Player")) return;
    fireShot();
}

// Uses bulletSpawnPoint and player without checking them, so it may only be called after the
// checks in firingStep. The hit is already decided by the ray there; the scatter below only turns
// or shifts the tracer.
void TerroristController::fireShot()
{
    const Vec3 from = bulletSpawnPoint->position();
    const Vec3 to = player->transform().position();
    if (!bullet.empty())
        if (GameObject* tracer = SceneLoader::instantiate(bullet, from)) {
            Transform& t = tracer->transform();
            t.lookAt(to);
            const float x = Random::range(-bulletInaccuracy, bulletInaccuracy);
            const float y = Random::range(-bulletInaccuracy, bulletInaccuracy);
            // Multiplying on the right applies the scatter in the tracer's own frame, as pitch and
            // yaw off the line to the player.
            t.setRotation(t.rotation() * math::fromEuler({x, y, 0.0f}));
            if (isFlashed) {
                // Whole-number ranges leave out their upper end, so 3 gives offsets from -3 to 2.
                const int n = bulletInaccuracyWhileFlashed;
                t.translate(Vec3(static_cast<float>(Random::range(-n, n)), static_cast<float>(Random::range(-n, n)),
                                 static_cast<float>(Random::range(-n, n))));
            }
        }
    // The damage, the red flash and the sound go together: no firing sounds, no damage.
    if (index >= static_cast<int>(FireSound.size())) return;
    if (!painFadeObj.empty())
        if (GameObject* fade = SceneLoader::instantiate(painFadeObj)) {
            painFadeColor = PainColor;
            // Replaces whatever alpha PainColor was given in the scene.
            painFadeColor.a = kPainFadeAlpha;
            if (ScreenFade* screen = fade->getComponentInChildren<ScreenFade>())
                screen->FadeIn(painFadeColor, painTexture, kPainFadeSeconds);
        }
    HitFeedback::playerHitFrom(transform().position());
    if (GameController* gc = gameController()) gc->takePlayerDamage(kPlayerDamagePerShot);
    if (AudioSource* source = audioController.get())
        source->PlayOneShot(FireSound[static_cast<std::size_t>(index)], kSoundVolume);
    // Takes the clips in turn, so three clips play as 0, 1, 2, 0. It moves on even when there is
    // no audio source.
    ++index;
    if (index >= static_cast<int>(FireSound.size())) index = 0;
}

// ---- Alert routines of the simple classes ---------------------------------------------------------

namespace {
// A whole number of seconds from a to b, both included.
float secondsBetween(int a, int b) { return static_cast<float>(Random::range(a, b + 1)); }
}  // namespace

// One pass of an endless cycle: rather than looping, it starts a fresh copy of itself as its last
// act. Each pass fires from two runs, with a reload and a crouch after each.
Routine TerroristController::_reload_and_shoot()
{
    CurrentBehave = Behave::Select;
    co_await stopAndRise();
    runing("Alert");
    co_await aimFor(Behave::AIMING_PLAYER, secondsBetween(4, 6));
    defaultAnim();
    holdFire();
    co_await reload(false);
    co_await crouchFor(secondsBetween(2, 4));

    co_await stopAndRise();
    co_await fireFromNextAlertPoint(secondsBetween(3, 5));
    co_await crouchFor(secondsBetween(2, 3));
    startRoutine(_reload_and_shoot());
}

// Runs for its next alert point, fires from there, then stops to reload.
Step TerroristController::fireFromNextAlertPoint(float seconds)
{
    runing("Alert");
    // The run is not awaited, so these seconds cover the travel as well as the firing on arrival.
    co_await aimFor(Behave::AIMING_PLAYER, seconds);
    holdFire();
    co_await reload(true);
}

// The last alert point is held: fire from a crouch on the spot.
Step TerroristController::holdLastAlertPoint()
{
    holdFire();
    co_await crouchFor(secondsBetween(4, 6));
    co_await stopAndRise();
    setIsShoot(true);
    co_await aimFor(Behave::Crouching, secondsBetween(4, 5));
    holdFire();
    startReload(true);
}

// canCrouch is read once per pass. If the last alert point is used up midway, the rest of this
// pass still plays and only the next one holds the position.
Routine TerroristController::_roaming_standing_shooting()
{
    if (canCrouch) {
        co_await holdLastAlertPoint();
    } else {
        co_await stopAndRise();
        co_await fireFromNextAlertPoint(secondsBetween(5, 8));
        co_await crouchFor(1.0f);
        co_await rise();
        co_await fireFromNextAlertPoint(secondsBetween(6, 10));
        co_await crouchFor(secondsBetween(5, 6));
    }
    startRoutine(_roaming_standing_shooting());
}

// Never calls for a run, so the soldier fights from where it stands. The closing crouch may draw 0
// seconds, which makes the next burst follow almost directly on the reload.
Routine TerroristController::_standing_shooting()
{
    setIsShoot(false);
    co_await stopAndRise();
    setIsShoot(true);
    co_await aimFor(Behave::StandingRoof, secondsBetween(4, 5));
    setIsShoot(false);
    co_await reload(true);
    co_await crouchFor(secondsBetween(0, 4));
    startRoutine(_standing_shooting());
}

Routine TerroristController::AggressiveBehaviour()
{
    co_await stopAndRise();
    runing("Alert");
    // Fire is turned on as the run begins, so the soldier can shoot on the way.
    setIsShoot(true);
    co_await aimFor(Behave::AggressiveBeh, secondsBetween(5, 8));
    co_await reload(true, 2);
    co_await crouchFor(1.0f);
    startRoutine(AggressiveBehaviour());
}

// Steps the animator through a reload and a series of standing poses, without setting IsShoot
// itself. The fixed waits and the draw add up to 7.2 or 8.2 seconds before the pose starts to
// blend.
Routine TerroristController::RocketLauncherBehaviour()
{
    CurrentBehave = Behave::STANDING;
    co_await WaitForSeconds(1.0f);

    stoped();
    setTrigger(soldier_anim::ReloadTrg);
    co_await WaitForSeconds(3.0f);

    setFloat(soldier_anim::StandingPose, 0.5f);
    co_await WaitForSeconds(0.2f);

    co_await WaitForSeconds(secondsBetween(3, 4));

    for (const float goal : {0.3f, 0.4f}) {
        // The exact comparison can end because moveTowards stops on the goal instead of
        // overshooting. At 10 units a second, going from 0.3 to 0.4 takes a hundredth of a second,
        // usually one frame. smoothDelta outlives the pass, so the next one starts its blend from
        // 0.4.
        while (smoothDelta != goal) {
            smoothDelta = math::moveTowards(smoothDelta, goal, Time::deltaTime() * 10.0f);
            setFloat(soldier_anim::StandingPose, smoothDelta);
            // Waits only while short of the goal, so the hold below begins in the frame that
            // reaches it.
            if (smoothDelta != goal) co_await NextFrame{};
        }
        // The first pose is held for 7 to 11 whole seconds, the second for half a second to two.
        co_await WaitForSeconds(goal == 0.3f ? secondsBetween(7, 11) : Random::range(0.5f, 2.0f));
    }
    startRoutine(RocketLauncherBehaviour());
}

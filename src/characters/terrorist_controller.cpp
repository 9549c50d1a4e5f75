// The soldier's set-up, its per-frame behaviour switch, the pose, aiming and
// destination operations and the patrol. The alert, shooting and flash-bang
// are in terrorist_controller_alert.cpp, damage and death in
// terrorist_controller_damage.cpp, the cover routines in
// terrorist_controller_tactical.cpp.
#include "characters/terrorist_controller.h"

#include "characters/enemy_health_bar.h"
#include "characters/soldier_animation.h"
#include "mission/bullet_camera.h"
#include "mission/game_controller.h"
#include "mission/level_controller.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/data/component_registration.h"
#include "platform/motion/offscreen_indicator_manager.h"
#include "platform/nav/nav_mesh_agent.h"

#include <algorithm>
#include <cmath>

namespace {

// Measured along the agent's remaining path, in world units.
constexpr float kArrivalDistance = 0.5f;
constexpr float kTurnRate = 10.0f;  // slerp factor per second towards the player

// Turns by a slerp with its factor clamped, as turning code expects. Once the
// soldier faces its target the transform is left alone: touching it every
// frame would make physics move every collider of the soldier again.
void turnTowards(Transform& self, const Vec3& direction, float t)
{
    const Quat from = self.rotation();
    const Quat to = math::lookRotation(direction);
    // For unit quaternions the dot product is 1 or -1 when both give the same rotation, since q
    // and -q turn alike; hence the absolute value.
    if (std::abs(glm::dot(from, to)) >= 1.0f - 1e-7f) return;
    // With a rate of 10 per second, a 0.02 s frame covers 0.2 of the remaining turn; from 0.1 s
    // upwards the clamp gives 1 and the soldier faces the target at once.
    self.setRotation(glm::slerp(from, to, std::clamp(t, 0.0f, 1.0f)));
}

}  // namespace

// ---- Lifecycle -----------------------------------------------------------------

void TerroristController::Awake()
{
    // The scene's starting values of flashTime and Health are kept here before play changes them.
    initialFlashTime = flashTime;
    myTransform = &transform();
    totalhealth = Health;
    // EnemyHealthBar is a plain interface and not a Component, so the reference is kept through a
    // cross-cast to the component that implements it; healthBar() casts it back.
    HealthLocator.reset(dynamic_cast<Component*>(gameObject().getComponent<EnemyHealthBar>()));
    audioController.reset(gameObject().getComponent<AudioSource>());
    // Added after the soldier's own source has been looked up; the other way round, a soldier
    // without one would get this new source for both references.
    AudioSource* second = gameObject().addComponent<AudioSource>();
    second->playOnAwake = false;
    audioSouce.reset(second);
    FireBurst = FireClipSize;
    Animator* anim = gameObject().getComponentInChildren<Animator>();
    if (!anim) anim = gameObject().getComponent<Animator>();
    Anim.reset(anim);
    setFloat(soldier_anim::InputMagnitude, 0.0f);
    navAgent.reset(gameObject().getComponent<NavMeshAgent>());
}

void TerroristController::OnEnable()
{
    // The check keeps a soldier that is disabled and enabled again from being listed twice.
    if (OffscreenIndicatorManager* indicators = OffscreenIndicatorManager::instance())
        if (!indicators->hasIndicator(&transform())) indicators->AddIndicator(&transform(), 0);
}

void TerroristController::Start()
{
    Instance.reset(this);
    aCamera.reset(BulletCamera::instance());
    // A player set in the scene is kept; the tag is searched for only when the field is empty.
    if (!player) player.reset(GameObject::findWithTag("BulletPoint"));
    // The wait lets the health bar's own Start build its widget first. An update sent before that
    // would be dropped, leaving isStar set so that the first real hit stayed hidden. Update
    // already runs during this second.
    invoke("setup", 1.0f);
}

void TerroristController::setup()
{
    if (EnemyHealthBar* bar = healthBar()) bar->updateBarValue(1.0f);
    canAlertOther = true;
    switch (TypeOfEnemies) {
    case Enemies::Chief: MyName = "Chiefs"; break;
    case Enemies::Commandor: MyName = "Commandors"; break;
    case Enemies::Soldier: MyName = "Soldiers"; break;
    case Enemies::Ranger: MyName = "Rangers"; break;
    case Enemies::Roof: MyName = "RoofTarget"; break;
    case Enemies::rocketLauncher: MyName = "rocketLauncher"; break;
    case Enemies::Tactical: MyName = "Tactical"; break;
    case Enemies::TacticalExpert: MyName = "TacticalExpert"; break;
    // These two kinds keep the MyName given in the scene.
    case Enemies::Select:
    case Enemies::CustomCover: break;
    }
    // The starting behaviour is applied first, so an immediate alert takes over from it and not
    // the reverse.
    applySetupAction();
    if (alertInStart) getAlert();
}

// Carries out the one-off start of a behaviour, such as choosing a destination or a pose. What has
// to be repeated each frame is in behaviourSwitch, which has no case for the running behaviours or
// the combined aiming and moving ones.
void TerroristController::applySetupAction()
{
    switch (CurrentBehave) {
    case Behave::STANDING: standing(); break;
    case Behave::AIMING_RANDOM: aiming(); break;
    // Patrolling is a routine because it pauses between points; the others are started by plain
    // calls.
    case Behave::WALKING: startRoutine(_roaming()); break;
    case Behave::RUNING: runing("Alert"); break;
    case Behave::AIMING_WALKING:
        aiming();
        walking();
        break;
    case Behave::AIMING_WALKING_PLAYER:
        aimingToPlayer();
        walking();
        break;
    case Behave::AIMING_RUNING:
        aiming();
        runing("Alert");
        break;
    case Behave::AIMING_RUNING_PLAYER:
        aimingToPlayer();
        runing("Alert");
        break;
    case Behave::StandingRoof: aiming(); break;
    default: break;
    }
}

// The order matters: the camera freeze is handled before the last-bullet return, so a soldier can
// still be frozen or released while the level's last bullet flies. Firing comes before the
// behaviour switch and so uses the isShoot_ left by the previous frame or by a routine.
void TerroristController::Update()
{
    if (isDeadEnemy) return;
    bulletCameraFreeze();
    if (const LevelController* level = currentLevel(); level && level->isLastBullet) return;
    flashCountdown();
    if (isShoot_)
        if (const GameController* gc = gameController(); gc && gc->isMissionStarted) firingStep();
    behaviourSwitch();
}

void TerroristController::bulletCameraFreeze()
{
    const BulletCamera* camera = aCamera.get();
    const bool running = camera && camera->isStarted();
    // Acts on the change alone. Repeating the freeze each frame would overwrite the saved speed
    // with the 0 set here.
    if (running == isActionCamera) return;
    if (!running) {
        bulletCameraThaw();
        return;
    }
    // Speed, movement and destination must be read before the lines below clear them. agentFrozen_
    // is set just for an agent that was active, so the thaw does not switch on one that was
    // already off.
    if (NavMeshAgent* agent = navAgent.get(); agent && agent->isActiveAndEnabled()) {
        frozenAgentSpeed_ = agent->speed;
        frozenWasMoving_ = agent->hasPath() && !agent->isStopped();
        frozenDestination_ = agent->destination();
        agentFrozen_ = true;
        agent->speed = 0.0f;
        agent->setDestination(transform().position());
        agent->ResetPath();
        agent->Stop();
        agent->setEnabled(false);
    }
    if (Animator* anim = Anim.get()) anim->setEnabled(false);
    isActionCamera = true;
    Log::info("Called Slow Motion");
}

void TerroristController::bulletCameraThaw()
{
    // The flight is over (a soldier it did not take): back to what it was
    // doing, on its way again if it was going somewhere.
    if (NavMeshAgent* agent = navAgent.get(); agent && agentFrozen_) {
        // The agent is enabled before it is given its speed and destination back, as a disabled
        // agent cannot take a path.
        agent->setEnabled(true);
        agent->speed = frozenAgentSpeed_;
        // A soldier that was standing gets no destination, so it does not set off after the
        // flight.
        if (frozenWasMoving_) {
            agent->setDestination(frozenDestination_);
            agent->Resume();
        }
    }
    agentFrozen_ = false;
    if (Animator* anim = Anim.get()) anim->setEnabled(true);
    isActionCamera = false;
}

// Repeats the current behaviour every frame, mostly by testing for arrival. Where a case both
// halts and aims, halt has to come first: it ends in standStill, which clears isShoot_, and
// aimingToPlayer then sets it again. Swapped, the soldier would stand facing the player without
// firing.
void TerroristController::behaviourSwitch()
{
    switch (CurrentBehave) {
    case Behave::AIMING_RANDOM: standing(); break;
    case Behave::AIMING_PLAYER:
        if (arrived()) {
            halt();
            aimingToPlayer();
        } else {
            // No firing on the way to the point.
            setIsShoot(false);
        }
        break;
    case Behave::Crouching: StandingAimingToPlayer(); break;
    case Behave::WALKING:
        if (arrived()) {
            halt();
            // Ends the waiting loop in _roaming, which then pauses and picks the next point.
            IsPlayerWalking = false;
        }
        break;
    case Behave::StandingRoof: Standing_Roof_Aiming(); break;
    case Behave::AggressiveBeh:
        if (arrived()) halt();
        aimingToPlayer();
        break;
    case Behave::TacticalShoot:
        if (arrived()) {
            halt();
            MoveAndFireWaitNext = false;
            WaitForAttackDelay = false;
            aimingToPlayer();
        } else if (!WaitForAttackDelay) {
            aimingToPlayer();
        }
        break;
    case Behave::TacticalMove:
        // Firing is held off for the whole move, unlike in TacticalMoveAndFire.
        setIsShoot(false);
        if (arrived()) {
            WaitForCoverDelay = false;
            stopAgentIfActive();
            stoped();
        }
        break;
    case Behave::TacticalMoveAndFire:
        if (arrived()) {
            stopAgentIfActive();
            stoped();
            // aimingToPlayer holds its fire in this behaviour until MoveAndFireWaitNext is set.
            // The soldier therefore turns to the player while moving, and this flag, raised just
            // before the call below, opens fire in the same frame.
            MoveAndFireWaitNext = true;
            WaitForAttackDelay = false;
        }
        aimingToPlayer();
        break;
    default: break;
    }
}

bool TerroristController::arrived() const
{
    // Without an agent the soldier is wherever it is going.
    const NavMeshAgent* agent = navAgent.get();
    // With a limit of 0.5, a remaining distance of 0.5 counts as arrived and 0.6 does not.
    return !agent || agent->remainingDistance() <= kArrivalDistance;
}

void TerroristController::halt()
{
    stopAgentIfActive();
    stoped();
}

void TerroristController::stopAgentIfActive()
{
    // An agent switched off, for example by the bullet camera freeze, is left alone.
    if (NavMeshAgent* agent = navAgent.get(); agent && agent->isActiveAndEnabled()) agent->Stop();
}

void TerroristController::resumeAgentIfActive()
{
    if (NavMeshAgent* agent = navAgent.get(); agent && agent->isActiveAndEnabled()) agent->Resume();
}

// ---- Poses -----------------------------------------------------------------------

void TerroristController::decayAim()
{
    // Lerp by the game time: from the first second of play on this writes 0.
    const float t = Time::time();
    setFloat(soldier_anim::VerAimAngle, math::lerp(valueAimY, 0.0f, t));
    setFloat(soldier_anim::HorAimAngle, math::lerp(valueAimX, 0.0f, t));
}

bool TerroristController::idlePose(float& pose)
{
    const int count = static_cast<int>(StandingAnim.size());
    const int i = randomStanding ? Random::range(0, count) : indexOfStandingAnim;
    // With an empty list count is 0 and no index passes this test, so the lookup below is not
    // reached.
    if (i < 0 || i >= count) {
        warnOnce("indexOfStandingAnim", "idle pose " + std::to_string(i) + " is outside StandingAnim (" +
                                            std::to_string(count) + " poses); the pose is left as it was");
        return false;
    }
    pose = StandingAnim[static_cast<std::size_t>(i)];
    return true;
}

// Feet still, the aim easing back to the centre, not firing.
void TerroristController::standStill(float inputMagnitude)
{
    decayAim();
    setFloat(soldier_anim::Vertical, 0.0f);
    setFloat(soldier_anim::Horizontal, 0.0f);
    setFloat(soldier_anim::InputMagnitude, inputMagnitude);
    // Callers that want the soldier to fire have to call setIsShoot(true) after this.
    setIsShoot(false);
}

void TerroristController::movingPose(float vertical, float standingPose)
{
    setFloat(soldier_anim::Vertical, vertical);
    setFloat(soldier_anim::Horizontal, 0.0f);
    setFloat(soldier_anim::InputMagnitude, 1.0f);
    setFloat(soldier_anim::StandingPose, standingPose);
    // The two stop flags are the reverse of those set by standing and stoped, so a moving pose
    // also ends a standing one.
    setBool(soldier_anim::IsStopRU, false);
    setBool(soldier_anim::IsStopLU, false);
}

void TerroristController::standing()
{
    if (NavMeshAgent* agent = navAgent.get()) agent->Stop();
    standStill(0.5f);
    if (float pose = 0.0f; idlePose(pose)) setFloat(soldier_anim::StandingPose, pose);
    setBool(soldier_anim::IsStopRU, true);
    setBool(soldier_anim::IsStopLU, true);
}

// Like standing, but leaves StandingPose as it is, so a pose chosen elsewhere survives the halt.
void TerroristController::stoped()
{
    stopAgentIfActive();
    standStill(0.5f);
    setBool(soldier_anim::IsStopRU, true);
    setBool(soldier_anim::IsStopLU, true);
}

void TerroristController::defaultAnim()
{
    if (NavMeshAgent* agent = navAgent.get()) agent->Stop();
    // Uses an InputMagnitude of 0 where standing and stoped use 0.5.
    standStill(0.0f);
    setFloat(soldier_anim::StandingPose, 0.0f);
    setBool(soldier_anim::IsReload, false);
}

void TerroristController::walking()
{
    // With no walking points the pose and the agent's movement stay as they are, and just the
    // speed is set.
    if (!WalkingPoints.empty()) {
        movingPose(_walkSpeedAnim, 0.0f);
        setBool(soldier_anim::isCrouch, false);
        resumeAgentIfActive();
    }
    SetNavMeshAgentWalkingPoint();
    if (NavMeshAgent* agent = navAgent.get()) agent->speed = walkSpeed;
}

// Called once headFor has accepted a new point, so the soldier does not take up the running pose
// without somewhere to run.
void TerroristController::RunningAnim()
{
    if (NavMeshAgent* agent = navAgent.get()) {
        if (agent->isActiveAndEnabled()) agent->Resume();
        agent->speed = runSpeed;
    }
    movingPose(_runSpeedAnim, soldier_anim::kAimingPose);
    setBool(soldier_anim::isCrouch, false);
}

void TerroristController::runing(std::string Name)
{
    // A name other than these two does nothing.
    if (Name == "Cover") SetAgentCoverPoint();
    else if (Name == "Alert") SetAgentAlertPoint();
}

// ---- Aiming ------------------------------------------------------------------------

void TerroristController::aiming()
{
    const float t = Time::time();
    // The sideways aim swings between -aimingX and aimingX, the vertical one between 0 and
    // aimingY. With 30 and 20, a sine of 0 gives 0 and 10, a sine of 1 gives 30 and 20, and a sine
    // of -1 gives -30 and 0. Both are stored because decayAim starts from them.
    valueAimX = std::sin(t) * aimingX;
    valueAimY = aimingY * (std::sin(t) + 1.0f) / 2.0f;
    setFloat(soldier_anim::VerAimAngle, valueAimY);
    setFloat(soldier_anim::HorAimAngle, valueAimX);
}

void TerroristController::aimingToPlayer()
{
    if (const GameObject* target = player.get()) {
        Transform& self = transform();
        Vec3 d = target->transform().position() - self.position();
        const float length = glm::length(d);
        // At the same position there is no direction, and dividing by the length would give
        // invalid numbers.
        d = length > 0.00001f ? d / length : Vec3(0.0f);
        turnTowards(self, d, Time::deltaTime() * kTurnRate);
    }
    // The turn above goes on during a reload; isShoot_ is left as it was.
    if (reloading()) return;
    // Still on the move: the soldier faces the player but waits for the arrival flag.
    if (CurrentBehave == Behave::TacticalMoveAndFire && !MoveAndFireWaitNext) return;
    setIsShoot(true);
}

void TerroristController::StandingAimingToPlayer()
{
    const GameObject* target = player.get();
    if (!target) return;
    Transform& self = transform();
    const Vec3 own = self.position();
    const Vec3 aimed = target->transform().position();
    Vec3 d = aimed - own;
    const float length = glm::length(d);
    d = length > 0.00001f ? d / length : Vec3(0.0f);
    // The angle between the two positions seen from the world origin, as the
    // poses were tuned with.
    const float angle = math::angleBetween(own, aimed);
    setFloat(soldier_anim::VerAimAngle, angle);
    setFloat(soldier_anim::HorAimAngle, angle);
    // The height is dropped so the body turns about the vertical without leaning. Unlike
    // aimingToPlayer, this method does not touch isShoot_.
    turnTowards(self, Vec3(d.x, 0.0f, d.z), Time::deltaTime() * kTurnRate);
}

bool TerroristController::reloading() const
{
    const Animator* anim = Anim.get();
    // Layers count from 0, so layer 3 exists when there are at least four; a smaller controller
    // counts as not reloading.
    if (!anim || anim->layerCount() <= soldier_anim::kReloadLayer) return false;
    const AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(soldier_anim::kReloadLayer);
    // A time of exactly 0 means the state has been entered but has not advanced yet, which does
    // not count as reloading.
    return info.IsName(soldier_anim::ReloadState) && info.normalizedTime > 0.0f;
}

// ---- Destinations --------------------------------------------------------------------

bool TerroristController::headFor(const std::vector<Ref<Transform>>& points, int& pointIndex, const char* listName,
                                  bool onlyWhenAgentActive)
{
    // The result tells the caller whether a new point was taken, and the callers move their index
    // on only when it is true. The index is passed by reference so that one out of range can be
    // put back to 0 here.
    if (points.empty()) return false;
    const int count = static_cast<int>(points.size());
    if (pointIndex < 0 || pointIndex >= count) {
        warnOnce(listName, std::string(listName) + " index " + std::to_string(pointIndex) + " is outside the " +
                               std::to_string(count) + " points; starting again at 0");
        pointIndex = 0;
    }
    const Transform* point = points[static_cast<std::size_t>(pointIndex)].get();
    if (!point) {
        warnOnce(listName, std::string(listName) + " has an empty point at " + std::to_string(pointIndex) +
                               "; the soldier stays where it is");
        return false;
    }
    NavMeshAgent* agent = navAgent.get();
    const Vec3 target = point->position();
    if (agent && math::approxEqual(agent->destination(), target)) return false;  // already heading there
    // With onlyWhenAgentActive an inactive agent is given no destination, yet the point still
    // counts as taken and true is returned.
    if (agent && (!onlyWhenAgentActive || agent->isActiveAndEnabled())) agent->setDestination(target);
    return true;
}

void TerroristController::SetNavMeshAgentWalkingPoint()
{
    if (!headFor(WalkingPoints, walkingIndex, "WalkingPoints", false)) return;
    // With three points the index runs 0, 1, 2, 0.
    walkingIndex = (walkingIndex + 1) % static_cast<int>(WalkingPoints.size());
}

void TerroristController::SetNavMoveWhileFire()
{
    if (!headFor(MoveWhileFire, MoveWhileFireIndex, "MoveWhileFire", false)) return;
    MoveWhileFireIndex = (MoveWhileFireIndex + 1) % static_cast<int>(MoveWhileFire.size());
}

void TerroristController::SetAgentCoverPoint()
{
    // When no new point is taken, the running pose and isGoToCover are left unchanged.
    if (!headFor(CoverPoints, CurrentCoverPoint, "CoverPoints", false)) return;
    RunningAnim();
    isGoToCover = true;
    const int last = static_cast<int>(CoverPoints.size()) - 1;
    // PingPong starts over from the first point and does not walk back: three points give 0, 1, 2,
    // 0. Without it the index stays on the last one: 0, 1, 2, 2.
    if (PingPong) CurrentCoverPoint = CurrentCoverPoint >= last ? 0 : CurrentCoverPoint + 1;
    else if (CurrentCoverPoint < last) ++CurrentCoverPoint;
}

void TerroristController::SetAgentAlertPoint()
{
    // canCrouch is also a scene field; set there, it keeps the soldier from running to alert
    // points at all.
    if (canCrouch) return;
    if (!headFor(AlertPoints, runningIndex, "AlertPoints", true)) return;
    RunningAnim();
    const int last = static_cast<int>(AlertPoints.size()) - 1;
    if (PingPong) {
        runningIndex = runningIndex >= last ? 0 : runningIndex + 1;
    } else if (runningIndex >= last) {
        // With three points and no PingPong, the third successful call sends the soldier to point
        // 2 and sets this, and a fourth call returns at the top.
        canCrouch = true;  // the last point is used: from now on the soldier holds it
    } else {
        ++runningIndex;
    }
}

// ---- Patrol ----------------------------------------------------------------------------

Routine TerroristController::_roaming()
{
    // Set before the walk begins, since the loop below ends as soon as behaviourSwitch clears it
    // on arrival. The loop looks every 0.2 s, so the pause can start that much late.
    IsPlayerWalking = true;
    walking();
    while (IsPlayerWalking) co_await WaitForSeconds(0.2f);
    // The upper bound is excluded, so the pause is 3 or 4 seconds.
    co_await WaitForSeconds(static_cast<float>(Random::range(3, 5)));
    // Each leg of the patrol is a new routine, and this one ends here.
    startRoutine(_roaming());
}

// ---- Helpers ------------------------------------------------------------------------------

void TerroristController::setFloat(std::string_view name, float value)
{
    // Without an animator this and the two setters below do nothing, so the pose code needs no
    // checks of its own.
    if (Animator* anim = Anim.get()) anim->SetFloat(name, value);
}

void TerroristController::setBool(std::string_view name, bool value)
{
    if (Animator* anim = Anim.get()) anim->SetBool(name, value);
}

void TerroristController::setTrigger(std::string_view name)
{
    if (Animator* anim = Anim.get()) anim->SetTrigger(name);
}

void TerroristController::setIsShoot(bool on)
{
    // The member and the animator flag must change together: Update fires by the member, the
    // animation follows the flag. Set both through this method.
    isShoot_ = on;
    setBool(soldier_anim::IsShoot, on);
}

void TerroristController::playRandom(const std::vector<AudioClipRef>& clips, AudioSource* source, float volume,
                                     int from, int to)
{
    if (!source) return;
    // A negative `to` means up to the end of the list, and a larger one is cut to its size. With
    // five clips, from 1 and to -1 pick among clips 1 to 4. An empty list or range plays nothing;
    // `from` must not be negative.
    const int end = to < 0 ? static_cast<int>(clips.size()) : std::min(to, static_cast<int>(clips.size()));
    if (from >= end) return;
    source->PlayOneShot(clips[static_cast<std::size_t>(Random::range(from, end))], volume);
}

void TerroristController::reloadSound(bool onlyIfQuiet, int oneIn)
{
    AudioSource* source = audioSouce.get();
    if (!source || (onlyIfQuiet && source->isPlaying())) return;
    // With oneIn 3 about one call in three plays; 1 or less plays each time.
    if (oneIn > 1 && Random::range(0, oneIn) != 0) return;
    playRandom(ReloadSound, source, 0.3f);
}

float TerroristController::randomSeconds(const std::vector<int>& range, const char* fieldName)
{
    if (range.size() < 2) {
        warnOnce(fieldName, std::string(fieldName) + " needs two values [from, to); waiting 0 s");
        return 0.0f;
    }
    // Whole seconds, upper bound excluded: {2, 5} gives 2, 3 or 4.
    return static_cast<float>(Random::range(range[0], range[1]));
}

// Reads one step of a repeating list. The cursor belongs to the caller, and with `advance` false
// the same step can be read again later.
int TerroristController::patternValue(const std::vector<int>& pattern, int& cursor, const char* fieldName, bool advance)
{
    if (pattern.empty()) {
        warnOnce(fieldName, std::string(fieldName) + " is empty; reading it as 0");
        return 0;
    }
    const int count = static_cast<int>(pattern.size());
    if (cursor < 0 || cursor >= count) cursor = 0;
    const int value = pattern[static_cast<std::size_t>(cursor)];
    // For {1, 0, 2} and cursor 2 this returns 2 and puts the cursor back to 0.
    if (advance) cursor = (cursor + 1) % count;
    return value;
}

void TerroristController::warnOnce(const char* what, const std::string& message)
{
    // Much of this runs every frame, so one message per key is logged. headFor uses the list's
    // name for two different problems, and the first one reported silences the other.
    if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) return;
    warned_.push_back(what);
    Log::warning("TerroristController on \"", gameObject().name, "\": ", message);
}

GameController* TerroristController::gameController() const { return GameController::Instance.get(); }

LevelController* TerroristController::currentLevel() const { return LevelController::current(); }

// Gives null when there is no bar, so callers test the result, as setup does.
EnemyHealthBar* TerroristController::healthBar() const { return dynamic_cast<EnemyHealthBar*>(HealthLocator.get()); }

// ---- Registration ----------------------------------------------------------------------------

LONGSHOT_ENUM_NAMES(Enemies, {{"Select", 0}, {"Chief", 1}, {"Commandor", 2}, {"Soldier", 3}, {"Ranger", 4},
                              {"Roof", 5}, {"rocketLauncher", 6}, {"Tactical", 7}, {"CustomCover", 8},
                              {"TacticalExpert", 9}});

LONGSHOT_ENUM_NAMES(Behave, {{"Select", 0}, {"STANDING", 1}, {"AIMING_RANDOM", 2}, {"AIMING_PLAYER", 3},
                             {"Crouching", 4}, {"WALKING", 5}, {"RUNING", 6}, {"AIMING_WALKING", 7},
                             {"AIMING_WALKING_PLAYER", 8}, {"AIMING_RUNING", 9}, {"AIMING_RUNING_PLAYER", 10},
                             {"StandingRoof", 11}, {"AggressiveBeh", 12}, {"TacticalShoot", 13},
                             {"TacticalMove", 14}, {"TacticalCover", 15}, {"TacticalMoveAndFire", 16}});

LONGSHOT_COMPONENT(TerroristController)
{
    using T = TerroristController;
    r.field("TypeOfEnemies", &T::TypeOfEnemies);
    r.field("CurrentBehave", &T::CurrentBehave);
    r.field("MyName", &T::MyName);
    r.field("Health", &T::Health);
    r.field("alertInStart", &T::alertInStart);

    r.field("WalkingPoints", &T::WalkingPoints);
    r.field("AlertPoints", &T::AlertPoints);
    r.field("CoverPoints", &T::CoverPoints);
    r.field("MoveWhileFire", &T::MoveWhileFire);
    r.field("PingPong", &T::PingPong);
    // SetAgentAlertPoint also sets this during play, after the last alert point.
    r.field("canCrouch", &T::canCrouch);
    r.field("walkSpeed", &T::walkSpeed);
    r.field("runSpeed", &T::runSpeed);
    r.field("_walkSpeedAnim", &T::_walkSpeedAnim);
    r.field("_runSpeedAnim", &T::_runSpeedAnim);

    r.field("StandingAnim", &T::StandingAnim);
    // Ignored when randomStanding is on; otherwise it must be an index into StandingAnim, or the
    // pose stays unchanged.
    r.field("indexOfStandingAnim", &T::indexOfStandingAnim);
    r.field("randomStanding", &T::randomStanding);
    r.field("aimingX", &T::aimingX);
    r.field("aimingY", &T::aimingY);

    // May be left empty: Start then looks for the object tagged "BulletPoint".
    r.field("player", &T::player);
    r.field("bullet", &T::bullet);
    r.field("bulletSpawnPoint", &T::bulletSpawnPoint);
    r.field("muzzleFlash", &T::muzzleFlash);
    r.field("fireRate", &T::fireRate);
    r.field("FireClipSize", &T::FireClipSize);
    r.field("bulletInaccuracy", &T::bulletInaccuracy);
    r.field("bulletInaccuracyWhileFlashed", &T::bulletInaccuracyWhileFlashed);
    r.field("flashTime", &T::flashTime);
    r.field("painFadeObj", &T::painFadeObj);
    r.field("PainColor", &T::PainColor);
    r.field("painTexture", &T::painTexture);
    r.field("FireSound", &T::FireSound);
    r.field("AlertSounds", &T::AlertSounds);
    r.field("HitSound", &T::HitSound);
    r.field("ReloadSound", &T::ReloadSound);
    r.field("DeadSound", &T::DeadSound);
    r.field("flashSound", &T::flashSound);

    r.field("AlertTime", &T::AlertTime);
    r.field("AttackDelay", &T::AttackDelay);
    r.field("CoverDelay", &T::CoverDelay);
    r.field("FireTime", &T::FireTime);
    r.field("OnStartGoCover", &T::OnStartGoCover);
    r.field("HideFireAfterCover", &T::HideFireAfterCover);
    r.field("AttackCoverThenAttack", &T::AttackCoverThenAttack);
    r.field("Hide_And_Fire", &T::Hide_And_Fire);
    r.field("Up_Down", &T::Up_Down);
    r.field("isFireWhileRunning", &T::isFireWhileRunning);
    r.field("AttackToCover_Hide", &T::AttackToCover_Hide);
    r.field("isCoverInOut", &T::isCoverInOut);
    r.field("CoverInOut", &T::CoverInOut);

    r.field("deadReplacementBubble", &T::deadReplacementBubble);
    r.field("deadReplacementNet", &T::deadReplacementNet);
    r.field("deadReplacementHang", &T::deadReplacementHang);
    r.field("gunDropOnDeath", &T::gunDropOnDeath);
    r.field("deathPlacementPos", &T::deathPlacementPos);

    // Start invokes this one by the same string, so the two names have to stay in step.
    r.op("setup", &T::setup);
    r.op("standing", &T::standing);
    r.op("stoped", &T::stoped);
    r.op("defaultAnim", &T::defaultAnim);
    r.op("walking", &T::walking);
    r.op("RunningAnim", &T::RunningAnim);
    // Takes "Cover" or "Alert" as its argument.
    r.op("runing", &T::runing);
    r.op("aiming", &T::aiming);
    r.op("aimingToPlayer", &T::aimingToPlayer);
    r.op("StandingAimingToPlayer", &T::StandingAimingToPlayer);
    r.op("Standing_Roof_Aiming", &T::Standing_Roof_Aiming);
    r.op("SetNavMeshAgentWalkingPoint", &T::SetNavMeshAgentWalkingPoint);
    r.op("SetNavMoveWhileFire", &T::SetNavMoveWhileFire);
    r.op("SetAgentCoverPoint", &T::SetAgentCoverPoint);
    r.op("SetAgentAlertPoint", &T::SetAgentAlertPoint);
    r.op("getAlert", &T::getAlert);
    r.op("MakeEnemyFlash", &T::MakeEnemyFlash);
    r.op("AlerfSoundWithDelay", &T::AlerfSoundWithDelay);
    r.op("Dead", &T::Dead);

    r.routine("_roaming", &T::_roaming);
    r.routine("_reload_and_shoot", &T::_reload_and_shoot);
    r.routine("_roaming_standing_shooting", &T::_roaming_standing_shooting);
    r.routine("_standing_shooting", &T::_standing_shooting);
    r.routine("AggressiveBehaviour", &T::AggressiveBehaviour);
    r.routine("RocketLauncherBehaviour", &T::RocketLauncherBehaviour);
    r.routine("TacticalEnemyBehaviour", &T::TacticalEnemyBehaviour);
    r.routine("TacticalExpertStatic", &T::TacticalExpertStatic);
    r.routine("MoveStaticAndFire", &T::MoveStaticAndFire);
    r.routine("CoverThenAlertAndAttack", &T::CoverThenAlertAndAttack);
    r.routine("TacticalCoverInOut", &T::TacticalCoverInOut);
}

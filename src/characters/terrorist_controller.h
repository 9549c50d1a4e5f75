// TerroristController: the armed enemy soldier. Before its alert it follows
// the designer's initial behaviour (stand, aim, patrol, run to a point); the
// alert, raised by the player's shots, by damage or by the player walking
// into its trigger, starts the routine of its class, which moves it between
// running, standing, shooting, reloading, crouching and cover for the rest
// of its life. While "IsShoot" is set it fires at the player on a fixed
// interval; every shot with a clear line costs the player health. Damage
// arrives through its body-part relays; the killing hit reports the kill to
// the level with the body part, gun and grenade flag that made it.
#pragma once

#include "mission/damage_receiver.h"
#include "mission/soldier_reactions.h"
#include "platform/audio/audio_clip_ref.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/step.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Animator;
class AudioSource;
class BulletCamera;
class EnemyHealthBar;
class GameController;
class LevelController;
class NavMeshAgent;

// The soldier's class: decides its alert routine.
enum class Enemies : std::int32_t {
    Select = 0, Chief = 1, Commandor = 2, Soldier = 3, Ranger = 4, Roof = 5, rocketLauncher = 6, Tactical = 7,
    CustomCover = 8, TacticalExpert = 9
};

// The soldier's current behaviour; the per-frame switch acts on it.
enum class Behave : std::int32_t {
    Select = 0, STANDING, AIMING_RANDOM, AIMING_PLAYER, Crouching, WALKING, RUNING, AIMING_WALKING,
    AIMING_WALKING_PLAYER, AIMING_RUNING, AIMING_RUNING_PLAYER, StandingRoof, AggressiveBeh, TacticalShoot,
    TacticalMove, TacticalCover, TacticalMoveAndFire
};

class TerroristController : public Component, public DamageReceiver, public SoldierReactions {
public:
    // ---- Scene fields: identity and health.
    Enemies TypeOfEnemies = Enemies::Select;
    Behave CurrentBehave = Behave::Select;
    std::string MyName;
    float Health = 100.0f;
    bool alertInStart = false;

    // Movement.
    std::vector<Ref<Transform>> WalkingPoints, AlertPoints, CoverPoints, MoveWhileFire;
    bool PingPong = false;
    bool canCrouch = false;  // set once a non-cycling soldier used its last alert point
    float walkSpeed = 4.0f, runSpeed = 10.0f;
    float _walkSpeedAnim = 0.2f, _runSpeedAnim = 0.8f;

    // Poses.
    std::vector<float> StandingAnim;
    int indexOfStandingAnim = 0;
    bool randomStanding = false;
    float aimingX = 0.0f, aimingY = 0.0f;

    // Shooting and sounds. Objects to copy are template names.
    Ref<GameObject> player;  // the aim point; the object tagged "BulletPoint" when not set
    std::string bullet;      // the tracer
    Ref<Transform> bulletSpawnPoint;
    Ref<GameObject> muzzleFlash;  // shown at every shot; it hides itself (EnemyGunMuzzelController)
    float fireRate = 2.0f;
    int FireClipSize = 15;
    float bulletInaccuracy = 0.0f;         // degrees
    int bulletInaccuracyWhileFlashed = 0;  // world units
    float flashTime = 5.0f;
    std::string painFadeObj;
    Color PainColor{0.221f, 0.0f, 0.0f, 0.44f};
    std::string painTexture;
    std::vector<AudioClipRef> FireSound, AlertSounds, HitSound, ReloadSound, DeadSound, flashSound;

    // Tactical routines.
    float AlertTime = 0.0f;
    std::vector<int> AttackDelay, CoverDelay, FireTime;  // [from, to) whole seconds
    bool OnStartGoCover = false, HideFireAfterCover = false, AttackCoverThenAttack = false;
    std::vector<int> Hide_And_Fire, Up_Down, CoverInOut;
    bool isFireWhileRunning = false, AttackToCover_Hide = false, isCoverInOut = false;

    // Death.
    std::string deadReplacementBubble, deadReplacementNet, deadReplacementHang, gunDropOnDeath;
    Ref<Transform> deathPlacementPos;  // where bubble and hang bodies lie; none: where the soldier stood

    // ---- Run-time state.
    Ref<NavMeshAgent> navAgent;
    Ref<Animator> Anim;
    Ref<AudioSource> audioController;  // firing sounds
    Ref<AudioSource> audioSouce;       // alert, hit, reload, flash and death sounds
    Ref<Component> HealthLocator;      // an EnemyHealthBar
    Transform* myTransform = nullptr;
    Ref<BulletCamera> aCamera;
    float totalhealth = 100.0f;
    int walkingIndex = 0, runningIndex = 0, CurrentCoverPoint = 0, MoveWhileFireIndex = 0;
    float valueAimX = 0.0f, valueAimY = 0.0f;
    bool IsPlayerWalking = false;
    bool isGoToCover = false;
    bool isActionCamera = false;
    bool isDeadEnemy = false;
    bool canAlertOther = false;
    int FireBurst = 15;
    float bulletTime = 0.0f;
    int index = 0;
    bool isFlashed = false;
    float initialFlashTime = 5.0f;
    float smoothDelta = 0.0f;
    bool dead = false;
    bool MoveAndFireWaitNext = false, WaitForAttackDelay = false, WaitForCoverDelay = false;
    bool AlertDelayTime = true;
    bool DontGoToAtack = false;
    int AttackingCount = 0, Hide_FireCount = 0, up_down_index = 0, coverCount = 0;
    Color painFadeColor;
    Ref<GameObject> deadRagdoll;

    // The soldier whose first frame ran last (the bullet camera slows it down).
    static inline Ref<TerroristController> Instance;

    // ---- Lifecycle.
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    // ---- Operations.
    void setup();
    // Poses.
    void standing();
    void stoped();
    void defaultAnim();
    void walking();
    void RunningAnim();
    void runing(std::string Name);
    // Aiming.
    void aiming();
    void aimingToPlayer();
    void StandingAimingToPlayer();
    void Standing_Roof_Aiming() { StandingAimingToPlayer(); }
    // Destinations.
    void SetNavMeshAgentWalkingPoint();
    void SetNavMoveWhileFire();
    void SetAgentCoverPoint();
    void SetAgentAlertPoint();

    // Alert and flash-bang (SoldierReactions).
    void getAlert() override;
    void MakeEnemyFlash() override;
    void AlerfSoundWithDelay();

    // Damage and death (DamageReceiver).
    void damageHit(const DamageArgs& args) override;
    void bulletCameraHit(const DamageArgs& args) override;
    void Dead();

    // ---- Timed sequences.
    Routine _roaming();
    Routine _reload_and_shoot();
    Routine _roaming_standing_shooting();
    Routine _standing_shooting();
    Routine AggressiveBehaviour();
    Routine RocketLauncherBehaviour();
    Routine TacticalEnemyBehaviour();
    Routine TacticalExpertStatic();
    Routine MoveStaticAndFire();
    Routine CoverThenAlertAndAttack();
    Routine TacticalCoverInOut();

    // What "IsShoot" was last set to (read every frame, so kept here too).
    bool isShooting() const { return isShoot_; }

private:
    // Per-frame pieces.
    void bulletCameraFreeze();
    void bulletCameraThaw();
    void flashCountdown();
    void firingStep();
    void fireShot();
    void behaviourSwitch();
    void applySetupAction();
    bool arrived() const;
    void halt();
    void stopAgentIfActive();
    void resumeAgentIfActive();
    void decayAim();
    bool idlePose(float& pose);
    void standStill(float inputMagnitude);
    void movingPose(float vertical, float standingPose);

    // Destination rule shared by the four lists; false when nothing was set.
    bool headFor(const std::vector<Ref<Transform>>& points, int& pointIndex, const char* listName,
                 bool onlyWhenAgentActive);

    // Animation parameters; quiet without an animator.
    void setFloat(std::string_view name, float value);
    void setBool(std::string_view name, bool value);
    void setTrigger(std::string_view name);
    void setIsShoot(bool on);
    bool reloading() const;

    // Steps the routines are made of (terrorist_controller_steps.cpp). A step
    // handed its duration has it drawn before its first line, so only steps
    // that draw nothing else before their wait take one.
    void holdFire();
    void startReload(bool onlyIfQuiet, int oneIn = 1);
    Step rise();
    Step stopAndRise();
    Step crouchFor(float seconds);
    Step aimFor(Behave aiming, float seconds);
    Step reload(bool onlyIfQuiet, int oneIn = 1);
    Step waitForArrival(bool& pending);
    Step reloadWhenEmpty(float seconds);
    // Of the simple classes' routines (terrorist_controller_alert.cpp).
    Step fireFromNextAlertPoint(float seconds);
    Step holdLastAlertPoint();
    // Of the cover-fighting routines (terrorist_controller_tactical.cpp).
    void switchTo(Routine next);
    void sendAgentTo(const std::vector<Ref<Transform>>& points, int pointIndex, bool onlyWhenAgentActive);
    Step firstAlertPause();
    Step attackRun();
    Step riseAndFire();
    Step fireBurstThenReload();
    Step runIntoCover();
    // The phases of TacticalEnemyBehaviour.
    Step setOff();
    Step attackLeg();
    Step fireAgainFromHere();
    Step regroup(bool afterHoldingPosition);

    // Sounds and helpers of the routines.
    void playRandom(const std::vector<AudioClipRef>& clips, AudioSource* source, float volume, int from = 0,
                    int to = -1);
    void reloadSound(bool onlyIfQuiet, int oneIn = 1);
    float randomSeconds(const std::vector<int>& range, const char* fieldName);
    int patternValue(const std::vector<int>& pattern, int& cursor, const char* fieldName, bool advance);
    void warnOnce(const char* what, const std::string& message);

    GameController* gameController() const;
    LevelController* currentLevel() const;
    EnemyHealthBar* healthBar() const;
    void makeBodyReplacement();
    void dressBody(GameObject* body) const;

    bool isShoot_ = false;
    // The agent as the bullet camera's freeze found it, for the thaw.
    bool agentFrozen_ = false;
    bool frozenWasMoving_ = false;
    float frozenAgentSpeed_ = 0.0f;
    Vec3 frozenDestination_{0, 0, 0};
    std::vector<const char*> warned_;
};

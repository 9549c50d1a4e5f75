/*
 * Flies the slow-motion bullet straight ahead until it meets a soldier's body part, then ends the
 * flight and delivers a lethal hit. Each frame's sweep and the trigger callback can both report
 * the part, and both lead to one impact routine that a shared flag lets run once. Impact tells the
 * bullet camera first, then creates the trapped enemy for the level's kind, and lastly passes the
 * kill to the soldier, or to the level when no soldier answers for the part.
 */
#include "controls/bullet_travel.h"

#include "controls/action_camera.h"
#include "mission/body_part_damage_manager.h"
#include "mission/damage_args.h"
#include "mission/damage_receiver.h"
#include "mission/game_controller.h"
#include "mission/level_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/component_registration.h"
#include "platform/data/scene_loader.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"

#include <algorithm>

namespace {

constexpr float kLethalDamage = 1.0e6f;
constexpr float kBulletLifetime = 5.0f;
constexpr float kEnemyRemovalDelay = 0.01f;
constexpr float kSweepBackOff = 0.5f;

bool isSoldierPart(const GameObject& o) { return o.compareTag("Body") || o.compareTag("Legs") || o.compareTag("Head"); }

// The game controller's current level comes first, then the level singleton; null when neither
// exists, so callers must check.
const LevelController* currentLevel()
{
    const GameController* gc = GameController::Instance.get();
    if (const LevelController* level = gc ? gc->currentLevel.get() : nullptr) return level;
    return LevelController::instance.get();
}

}  // namespace

void BulletTravel::Awake()
{
    Startingpoint = transform().position();
    // A camera assigned beforehand is kept. The cast gives null when the active bullet camera is
    // of another kind, and the bullet then flies and kills without one.
    if (!acamera) acamera.reset(dynamic_cast<ActionCamera*>(BulletCamera::instance()));
}

void BulletTravel::Update()
{
    if (isLastPartActive || BulletSpeed <= 0.0f) return;
    // Swept, so a fast bullet in a long frame cannot pass through a part; the
    // sweep starts a little behind, as a very short ray can miss a face.
    const Vec3 from = transform().position();
    const Vec3 dir = transform().forward();
    const float length = BulletSpeed * Time::deltaTime();
    if (length <= 0.0f) return;
    const Vec3 origin = from - dir * kSweepBackOff;
    // Trigger colliders are included, so hit zones set up as triggers are found. Anything not
    // tagged as a soldier part is skipped below, so walls do not stop the bullet.
    Physics::raycastAll(origin, dir, length + kSweepBackOff, hits_, Physics::kDefaultRaycastLayers,
                        QueryTriggers::Collide);
    GameObject* part = nullptr;
    float nearest = length + kSweepBackOff;
    for (const RaycastHit& h : hits_)
        if (h.gameObject && isSoldierPart(*h.gameObject) && h.distance <= nearest) {
            nearest = h.distance;
            part = h.gameObject;
        }
    // Hit distances count from the set-back origin, not from the bullet. At speed 100 and a 0.02 s
    // frame the step is 2 and the ray 2.5 long; a part at 1.7 along it stops the bullet 1.2 ahead
    // of where it was.
    transform().setPosition(part ? origin + dir * nearest : from + dir * length);
    Distance = glm::distance(transform().position(), Startingpoint);
    if (part) impact(*part);
}

void BulletTravel::FixedUpdate() { Distance = glm::distance(transform().position(), Startingpoint); }

void BulletTravel::OnTriggerEnter(Collider& other)
{
    if (!isLastPartActive && isSoldierPart(other.gameObject())) impact(other.gameObject());
}

void BulletTravel::OnCollisionEnter(const Collision& collision)
{
    if (collision.gameObject) Log::info("collision With =" + collision.gameObject->name);
}

void BulletTravel::CameraSetting()
{
    if (ActionCamera* camera = acamera.get()) camera->CameraSetting();
}

void BulletTravel::impact(GameObject& part)
{
    if (isLastPartActive) return;
    // Set before anything else, so a later trigger or sweep cannot deliver a second kill.
    isLastPartActive = true;
    BulletSpeed = 0.0f;
    ActionCamera* camera = acamera.get();
    if (camera) camera->bulletArrived();

    const LevelController* level = currentLevel();
    const Vec3 at = part.transform().position();
    bool trapped = false;
    // The first matching kind wins. For a part at height 1.2 the trapped enemy appears at 4.2 for
    // a bubble, 0.2 for a net and 1.2 for a hang-on; other levels create none.
    if (level && level->isBubbleShooting) pos = at + Vec3(0, 3, 0), trapped = true;
    else if (level && level->isNetShooting) pos = at - Vec3(0, 1, 0), trapped = true;
    else if (level && level->isHangOnShooting) pos = at, trapped = true;
    if (trapped && !enemyInBubble.empty())
        if (GameObject* made = SceneLoader::instantiate(enemyInBubble, pos))
            if (camera) camera->bubbleEnemy.reset(made);

    gameObject().setActive(false);
    // The delay keeps the hidden bullet alive, so its position can still be read for the kill on
    // the next line.
    destroy(&gameObject(), kBulletLifetime);
    deliverKill(part, transform().position());
}

void BulletTravel::deliverKill(GameObject& part, const Vec3& from)
{
    DamageArgs args;
    args.damage = kLethalDamage;
    args.attackDir = from;
    args.attackerPos = from;
    args.isHead = part.compareTag("Head");
    args.gunNumber = 0;
    const BodyPartDamageManager* relay = part.getComponent<BodyPartDamageManager>();
    // With a soldier behind the part, the damage call is the whole delivery; returning here keeps
    // the level report below from being made as well.
    if (DamageReceiver* soldier = relay ? relay->damageManager() : nullptr) {
        soldier->damageHit(args);
        return;
    }
    // A part with no soldier behind it: the kill is reported here and the
    // whole enemy goes.
    GameObject& enemy = part.transform().root().gameObject();
    if (GameController* gc = GameController::Instance.get())
        if (LevelController* level = gc->currentLevel.get()) {
            if (args.isHead) gc->AddHeadShot();
            // A leg hit is reported as "Body"; only the head is told apart.
            level->EnemyKilled(&enemy.transform(), args.isHead ? "Head" : "Body", 0, false);
        }
    destroy(&enemy, kEnemyRemovalDelay);
}

LONGSHOT_COMPONENT(BulletTravel)
{
    r.field("BulletPoints", &BulletTravel::BulletPoints);
    r.field("BulletSpeed", &BulletTravel::BulletSpeed);
    r.field("enemyInBubble", &BulletTravel::enemyInBubble);
    r.field("target", &BulletTravel::target);
    r.op("CameraSetting", &BulletTravel::CameraSetting);
}

/*
 * Moves a bullet each frame in one of two ways and turns its first hit on a soldier part into a
 * kill. After flyTo it heads for a fixed point, and reaching that point is the hit; without an
 * aim, a swept ray and the trigger callback look for a part. Both ways, and arriveNow, end in
 * impact, which acts once, tells the camera, places the trapped enemy and reports the kill.
 */
#include "controls/bullet_travel.h"

#include "characters/terrorist_controller.h"
#include "mission/bullet_camera.h"
#include "mission/kill_report.h"
#include "mission/level_controller.h"
#include "mission/soldier_parts.h"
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

constexpr float kBulletLifetime = 5.0f;
constexpr float kSweepBackOff = 0.5f;

}  // namespace

void BulletTravel::Awake()
{
    Startingpoint = transform().position();
    // A camera already assigned is kept; the shared instance is only the fallback.
    if (!acamera) acamera.reset(BulletCamera::instance());
}

void BulletTravel::Update()
{
    if (isLastPartActive || BulletSpeed <= 0.0f) return;
    const float length = BulletSpeed * Time::deltaTime();
    if (length <= 0.0f) return;
    if (aimed_) {
        flyTowardAim(length);
        return;
    }
    // Swept, so a fast bullet in a long frame cannot pass through a part; the
    // sweep starts a little behind, as a very short ray can miss a face.
    const Vec3 from = transform().position();
    const Vec3 dir = transform().forward();
    const Vec3 origin = from - dir * kSweepBackOff;
    Physics::raycastAll(origin, dir, length + kSweepBackOff, hits_, Physics::kDefaultRaycastLayers,
                        QueryTriggers::Collide);
    float nearest = 0.0f;
    GameObject* part = nearestSoldierPart(hits_, length + kSweepBackOff, &nearest);
    // The hit distance counts from the pulled-back origin, not from the bullet: a part 2 m ahead
    // is at 2.5, and origin plus 2.5 lands on it.
    transform().setPosition(part ? origin + dir * nearest : from + dir * length);
    Distance = glm::distance(transform().position(), Startingpoint);
    if (part) impact(*part);
}

void BulletTravel::flyTowardAim(float length)
{
    GameObject* part = aimPart_.get();
    if (!part) {
        // Its soldier went another way; the bullet flies on, and the
        // camera's limit on the flight ends it.
        aimed_ = false;
        // No movement this frame; with aimed_ cleared, the next Update sweeps along the forward
        // axis and trigger contacts count again.
        return;
    }
    const Vec3 at = transform().position();
    const Vec3 toAim = aimPoint_ - at;
    const float left = glm::length(toAim);
    // With 0.5 m to fly and 2 m left, the bullet covers a quarter of the way. The length >= left
    // case prevents an overshoot and also keeps a zero distance out of the division.
    transform().setPosition(length >= left ? aimPoint_ : at + toAim * (length / left));
    Distance = glm::distance(transform().position(), Startingpoint);
    if (length >= left) impact(*part);
}

void BulletTravel::flyTo(GameObject& part, const Vec3& point)
{
    aimPart_.reset(&part);
    aimPoint_ = point;
    aimed_ = true;
    const Vec3 toAim = point - transform().position();
    // A bullet already at its aim has no direction to normalize, so it keeps its rotation.
    if (glm::length(toAim) > 1e-4f) transform().setRotation(math::lookRotation(glm::normalize(toAim)));
}

bool BulletTravel::arriveNow()
{
    // A bullet that has already hit counts as delivered, so asking again is harmless and gives no
    // second kill.
    if (isLastPartActive) return true;
    GameObject* part = aimed_ ? aimPart_.get() : nullptr;
    if (!part) return false;
    transform().setPosition(aimPoint_);
    Distance = glm::distance(aimPoint_, Startingpoint);
    impact(*part);
    return true;
}

void BulletTravel::FixedUpdate() { Distance = glm::distance(transform().position(), Startingpoint); }

void BulletTravel::OnTriggerEnter(Collider& other)
{
    // An aimed bullet delivers to the part its shot hit, on arrival.
    if (!isLastPartActive && !aimed_ && isSoldierPart(other.gameObject())) impact(other.gameObject());
}

void BulletTravel::OnCollisionEnter(const Collision& collision)
{
    if (collision.gameObject) Log::info("collision With =" + collision.gameObject->name);
}

void BulletTravel::CameraSetting()
{
    if (BulletCamera* camera = acamera.get()) camera->CameraSetting();
}

void BulletTravel::impact(GameObject& part)
{
    if (isLastPartActive) return;
    // Set before any call out of here, so a further contact, or a call back into impact from the
    // camera, does nothing.
    isLastPartActive = true;
    BulletSpeed = 0.0f;
    BulletCamera* camera = acamera.get();
    if (camera) camera->bulletArrived();

    const LevelController* level = LevelController::current();
    // Read before killSoldierPart at the end, while the soldier is still in place.
    const Vec3 at = part.transform().position();
    bool trapped = false;
    // The first flag set wins: bubble, then net, then hang-on. A part at height 1.2 puts the
    // bubble at 4.2. With no flag set, nothing is created.
    if (level && level->isBubbleShooting) pos = at + Vec3(0, 3, 0), trapped = true;
    else if (level && level->isNetShooting) {
        // The net lies on the ground he stood on; without a soldier, a unit under the hit.
        const TerroristController* soldier = part.getComponentInParent<TerroristController>();
        pos = soldier ? soldier->transform().position() : at - Vec3(0, 1, 0);
        trapped = true;
    }
    else if (level && level->isHangOnShooting) pos = at, trapped = true;
    if (trapped && !enemyInBubble.empty())
        if (GameObject* made = SceneLoader::instantiate(enemyInBubble, pos))
            if (camera) camera->trappedEnemyPlaced(made);

    gameObject().setActive(false);
    // Hidden at once but destroyed later, so the transform can still be read for the kill report
    // below.
    destroy(&gameObject(), kBulletLifetime);
    killSoldierPart(part, transform().position(), gunNumber, PartKill::Trapped);
}

LONGSHOT_COMPONENT(BulletTravel)
{
    r.field("BulletPoints", &BulletTravel::BulletPoints);
    r.field("BulletSpeed", &BulletTravel::BulletSpeed);
    r.field("enemyInBubble", &BulletTravel::enemyInBubble);
    r.field("target", &BulletTravel::target);
    r.op("CameraSetting", &BulletTravel::CameraSetting);
}

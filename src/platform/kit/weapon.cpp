/*
 * Runs one gun: trigger, magazine, zoom, recoil and hit effects. Update first finishes what
 * earlier frames began (muzzle flash, sparks, recoil), then handles the zoom, and only then reads
 * the trigger. A shot goes from fire to castShot, whose hits pass through HitObject to hitHandler
 * and then impact, and ends in showShot. reloading_ ties the parts together: it blocks firing,
 * drops the zoom and is cleared by the reload sequence or by OnDisable.
 */
#include "platform/kit/weapon.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/data/component_registration.h"
#include "platform/kit/input_control.h"
#include "platform/kit/kit_hooks.h"
#include "platform/kit/player_body.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/billboard.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>

namespace {

// Picks a random direction in a cone around the view by shifting the unit forward vector sideways
// by up to tan(degrees). At 2 degrees that is 0.035, or up to 3.5 m off at 100 m. The cap of 45
// keeps the tangent from growing without bound.
Vec3 spreadDirection(const Transform& view, float degrees)
{
    const Vec3 forward = view.forward();
    if (degrees <= 0.0f) return forward;
    const Vec2 d = Random::insideUnitCircle() * std::tan(std::min(degrees, 45.0f) * math::kDeg2Rad);
    return glm::normalize(forward + view.right() * d.x + view.up() * d.y);
}

}  // namespace

void Weapon::Start()
{
    // The gun sits under the player rig, which carries the input and the body.
    input_.reset(gameObject().getComponentInParent<InputControl>());
    body_.reset(gameObject().getComponentInParent<PlayerBody>());
    parentCamera_.reset(gameObject().getComponentInParent<Camera>());
    audio_.reset(gameObject().getComponent<AudioSource>());
    // A flash set in the scene wins over the child found by name. Either way it starts hidden.
    if (!muzzleFlash)
        if (Transform* t = transform().find("MuzzleFlash")) muzzleFlash.reset(&t->gameObject());
    if (GameObject* flash = muzzleFlash.get()) flash->setActive(false);
}

void Weapon::Update()
{
    const float dt = Time::deltaTime();
    const double now = Time::timeAsDouble();
    if (GameObject* flash = muzzleFlash.get(); flash && flash->activeSelf() && now >= flashUntil_) flash->setActive(false);
    sparks_.update(now);
    // Runs before any shot of this frame, so a new kick is seen in full before it begins to
    // settle.
    settleRecoil(dt);

    InputControl* in = input_.get();
    // Kept so that the frame leaving the scope still reports once, with a factor of 1.
    const bool wasZoomed = zoomed_;
    zoomed_ = in && canZoom && in->zoomHold && !reloading_;
    if (KitHooks::onScopeLook && (zoomed_ || wasZoomed)) KitHooks::onScopeLook(zoomed_ ? zoomSensitivity : 1.0f);
    // The gun owns the field of view only while it zooms and eases back, so
    // a camera it merely found keeps its own value otherwise.
    if (zoomed_ || easingFov_)
        if (Camera* cam = aimingCamera()) {
            cam->fieldOfView = math::moveTowards(cam->fieldOfView, currentFieldOfView(), zoomSpeed * dt);
            // After the zoom is released this stays true until the camera is exactly back at
            // normalFieldOfView; then the gun lets go of it.
            easingFov_ = zoomed_ || cam->fieldOfView != normalFieldOfView;
            // The scope comes up once the view has closed in, not at the press, and
            // only while its camera is the one looking (not under a bullet camera).
            if (scopeOverlay)
                showScope(zoomed_ && cam->isActiveAndEnabled() && std::abs(cam->fieldOfView - zoomFieldOfView) < 0.5f);
        }

    // Placed after the visual work, so flash, sparks and recoil still finish on a gun without
    // input.
    if (!in) return;
    const bool trigger = in->fireHold;
    const bool pressed = trigger && !triggerWas_;
    // Stored before the death check, so the press edge stays correct whatever happens below.
    triggerWas_ = trigger;
    if (body_ && body_->isDead()) return;
    // Reload comes before fire: once it has started, fire refuses in the same frame.
    if (in->reloadPress) reload();
    // An automatic gun calls fire every frame while the trigger is held, and fire itself keeps the
    // rate.
    if (automatic ? trigger : pressed) fire();
}

void Weapon::showScope(bool visible)
{
    if (visible == scopeShown_) return;
    scopeShown_ = visible;
    if (Engine* engine = Engine::current())
        if (Renderer* renderer = engine->service<Renderer>()) renderer->scope.visible = visible;
}

void Weapon::OnDisable()
{
    showScope(false);
    // Putting the gun away cancels a reload in progress (its sequence stops
    // with the object) and leaves the scope at once.
    reloading_ = false;
    // No Update will ease the view back after this, so it is set at once. This and the hook below
    // read zoomed_, which must be cleared after them.
    if (zoomed_ || easingFov_)
        if (Camera* cam = aimingCamera()) cam->fieldOfView = normalFieldOfView;
    if (zoomed_ && KitHooks::onScopeLook) KitHooks::onScopeLook(1.0f);
    zoomed_ = false;
    easingFov_ = false;
    // A trigger still held when the gun comes back counts as a new press.
    triggerWas_ = false;
    if (GameObject* flash = muzzleFlash.get()) flash->setActive(false);
    sparks_.hideAll();
}

void Weapon::OnDestroy() { sparks_.destroyAll(); }

// Resolved on every call, so a change of main camera is followed. The result can be null, and
// callers check for it.
Camera* Weapon::aimingCamera() const
{
    if (Camera* c = aimCamera.get()) return c;
    if (Camera* c = parentCamera_.get()) return c;
    return Camera::main();
}

bool Weapon::fire()
{
    const double now = Time::timeAsDouble();
    if (reloading_ || now < nextShotTime_) return false;
    // On schedule when the last shot was due within this frame, so a rate
    // that is not a whole number of frames still averages out right.
    const double base = now - nextShotTime_ <= static_cast<double>(Time::deltaTime()) + 1e-9 ? nextShotTime_ : now;
    if (bulletsLeft <= 0) {
        // The click sounds only when the reserve is empty too, and moving the next shot time keeps
        // a held trigger clicking at the fire rate. With reserve left, the reload below starts
        // instead.
        if (ammo <= 0 && !emptySound.empty()) {
            play(emptySound);
            nextShotTime_ = base + fireRate;
        }
        reload();
        return false;
    }
    --bulletsLeft;
    ++shotsFired_;
    nextShotTime_ = base + fireRate;
    // Called after the counters have changed but before the rays, so the handler knows of the shot
    // before its hits arrive.
    if (shotHandler) shotHandler(*this);
    castShot();
    showShot();
    // The last bullet starts the reload by itself, after its own shot has been shown and heard.
    if (bulletsLeft == 0) reload();
    return true;
}

void Weapon::castShot()
{
    // Cleared for each shot, because impact uses it to count flesh at most once per shot.
    fleshHitThisShot_ = false;
    const Camera* cam = aimingCamera();
    const Transform& view = cam ? cam->transform() : transform();
    const Vec3 origin = view.position();
    const float degrees = zoomed_ ? zoomSpread : spread;
    // A pellet count of zero or less still fires one ray. Later pellets are marked as second
    // casts, which hitHandler sees but impact ignores.
    for (int i = 0; i < std::max(1, pelletsPerShot); ++i) {
        const Vec3 direction = spreadDirection(view, degrees);
        RaycastHit hit;
        if (Physics::raycast(origin, direction, range, hit, layerMask.bits, QueryTriggers::Ignore))
            HitObject(hit, direction, i > 0);
    }
}

void Weapon::showShot()
{
    const double now = Time::timeAsDouble();
    if (GameObject* flash = muzzleFlash.get()) {
        if (Billboard* b = flash->getComponent<Billboard>()) b->rotation = Random::range(0.0f, 360.0f);
        flash->setActive(true);
        // Update hides the flash in the first frame at or after this time.
        flashUntil_ = now + muzzleFlashTime;
    }
    play(fireSound);
    const float factor = zoomed_ ? zoomRecoilFactor : 1.0f;
    const float yaw = recoilYaw > 0.0f ? Random::range(-recoilYaw, recoilYaw) : 0.0f;
    kick(recoilPitch * factor, yaw * factor);
}

void Weapon::kick(float pitch, float yaw)
{
    if (pitch == 0.0f && yaw == 0.0f) return;
    // When the hook takes the kick, recoilOffset_ stays untouched, so settleRecoil has nothing to
    // undo here.
    if (KitHooks::onRecoil) {
        KitHooks::onRecoil(pitch, yaw);
        return;
    }
    Camera* cam = aimingCamera();
    if (!cam) return;
    // Pitch up is a negative turn about the view's right axis.
    Transform& t = cam->transform();
    t.setLocalRotation(t.localRotation() * math::fromEuler({-pitch, yaw, 0.0f}));
    // Remembers how far the camera was turned, so that settleRecoil can give back the same amount.
    recoilOffset_ += Vec2(pitch, yaw);
}

void Weapon::settleRecoil(float dt)
{
    if (recoilOffset_ == Vec2(0.0f, 0.0f)) return;
    // Each axis moves towards zero on its own. With a pitch offset of 2 degrees, a recovery of 10
    // per second and a 0.02 s frame, next is 1.8 and the camera turns back by 0.2.
    const Vec2 next{math::moveTowards(recoilOffset_.x, 0.0f, recoilRecovery * dt),
                    math::moveTowards(recoilOffset_.y, 0.0f, recoilRecovery * dt)};
    const Vec2 back = recoilOffset_ - next;
    recoilOffset_ = next;
    if (Camera* cam = aimingCamera()) {
        Transform& t = cam->transform();
        // The signs are opposite to those in kick. Only this frame's share is applied, so turns
        // made by other code are kept.
        t.setLocalRotation(t.localRotation() * math::fromEuler({back.x, -back.y, 0.0f}));
    }
}

void Weapon::reload()
{
    // Does nothing during a reload, with no reserve, with a full magazine or on an inactive gun,
    // so callers may ask at any time.
    if (reloading_ || ammo <= 0 || bulletsLeft >= bulletsPerReload || !isActiveAndEnabled()) return;
    // Set before the routine starts, so a second request during the wait is refused.
    reloading_ = true;
    play(reloadSound);
    startRoutine(reloadSequence());
}

Routine Weapon::reloadSequence()
{
    co_await WaitForSeconds(reloadTime);
    // Worked out after the wait, from the counts at that moment. With a magazine of 10 holding 3
    // and a reserve of 5, min(5, 7) moves 5, leaving 8 and 0. Nothing is moved earlier, so a
    // cancelled reload loses no ammunition.
    const int taken = std::min(ammo, bulletsPerReload - bulletsLeft);
    bulletsLeft += taken;
    ammo -= taken;
    reloading_ = false;
    // The magazine changed without a shot: the display would wait for the next one.
    if (KitHooks::updateAmmoInfo) KitHooks::updateAmmoInfo();
}

void Weapon::HitObject(const RaycastHit& hit, const Vec3& directionArg, bool isSecondCast)
{
    // Repacks the ray result as a ShotHit, so that both overloads share one path to the handler
    // and the effects.
    ShotHit shot;
    shot.object = hit.gameObject;
    shot.collider = hit.collider;
    shot.rigidbody = hit.rigidbody;
    shot.point = hit.point;
    shot.normal = hit.normal;
    shot.direction = directionArg;
    shot.distance = hit.distance;
    shot.isSecondCast = isSecondCast;
    HitObject(shot);
}

void Weapon::HitObject(const ShotHit& hit)
{
    // The game classifies the hit first; the kit's own handling follows unchanged.
    if (hitHandler) hitHandler(*this, hit);
    impact(hit);
}

void Weapon::impact(const ShotHit& hit)
{
    if (hit.isSecondCast) return;  // no effects at all from second casts
    const bool flesh = hit.object && isFlesh(*hit.object);
    if (flesh) {
        // A further flesh hit of the same shot adds no count, no push and no blood.
        if (fleshHitThisShot_) return;
        fleshHitThisShot_ = true;
    }
    ++hits_;
    // Pushing at the hit point rather than the centre lets an off-centre hit also spin the body.
    if (Rigidbody* rb = hit.rigidbody; rb && impactForce > 0.0f)
        rb->addForceAtPosition(hit.direction * impactForce, hit.point, ForceMode::Impulse);
    if (impactSparks && hit.object) {
        const double now = Time::timeAsDouble();
        // Flesh is tested before metal, so an object carrying both kinds of tag shows blood; one
        // with neither shows dust.
        if (flesh)
            sparks_.show(hit.point, hit.normal, now, now + bloodTime, ImpactSparks::Kind::Blood);
        else if (hasTagIn(*hit.object, metalTags))
            sparks_.show(hit.point, hit.normal, now, now + metalSparkTime, ImpactSparks::Kind::Sparks);
        else
            sparks_.show(hit.point, hit.normal, now, now + sparkTime, ImpactSparks::Kind::Dust);
    }
}

bool Weapon::hasTagIn(const GameObject& object, const std::vector<std::string>& tags)
{
    return std::any_of(tags.begin(), tags.end(), [&](const std::string& tag) { return object.compareTag(tag); });
}

bool Weapon::isFlesh(const GameObject& object) const { return hasTagIn(object, fleshTags); }

bool Weapon::muzzleFlashVisible() const
{
    const GameObject* flash = muzzleFlash.get();
    return flash && flash->activeSelf();
}

void Weapon::play(const AudioClipRef& clip)
{
    if (clip.empty()) return;
    // Without an AudioSource on the gun, the clip is played at the gun's position instead.
    if (AudioSource* source = audio_.get()) source->PlayOneShot(clip);
    else AudioSource::PlayClipAtPoint(clip, transform().position());
}

LONGSHOT_COMPONENT(Weapon)
{
    r.field("weaponNumber", &Weapon::weaponNumber);
    r.field("damage", &Weapon::damage);
    // bulletsLeft and ammo are live counters as well: the values set here are the starting load,
    // which fire and the reload sequence then change.
    r.field("bulletsLeft", &Weapon::bulletsLeft);
    r.field("bulletsPerReload", &Weapon::bulletsPerReload);
    r.field("ammo", &Weapon::ammo);
    r.field("fireRate", &Weapon::fireRate);
    r.field("automatic", &Weapon::automatic);
    r.field("reloadTime", &Weapon::reloadTime);
    r.field("range", &Weapon::range);
    r.field("layerMask", &Weapon::layerMask);
    r.field("pelletsPerShot", &Weapon::pelletsPerShot);
    r.field("spread", &Weapon::spread);
    r.field("zoomSpread", &Weapon::zoomSpread);
    r.field("aimCamera", &Weapon::aimCamera);
    r.field("canZoom", &Weapon::canZoom);
    r.field("zoomFieldOfView", &Weapon::zoomFieldOfView);
    r.field("normalFieldOfView", &Weapon::normalFieldOfView);
    r.field("zoomSpeed", &Weapon::zoomSpeed);
    r.field("zoomSensitivity", &Weapon::zoomSensitivity);
    r.field("scopeOverlay", &Weapon::scopeOverlay);
    r.field("recoilPitch", &Weapon::recoilPitch);
    r.field("recoilYaw", &Weapon::recoilYaw);
    r.field("zoomRecoilFactor", &Weapon::zoomRecoilFactor);
    r.field("recoilRecovery", &Weapon::recoilRecovery);
    r.field("muzzleFlash", &Weapon::muzzleFlash);
    r.field("muzzleFlashTime", &Weapon::muzzleFlashTime);
    r.field("fireSound", &Weapon::fireSound);
    r.field("reloadSound", &Weapon::reloadSound);
    r.field("emptySound", &Weapon::emptySound);
    r.field("impactForce", &Weapon::impactForce);
    r.field("impactSparks", &Weapon::impactSparks);
    r.field("sparkTime", &Weapon::sparkTime);
    r.field("bloodTime", &Weapon::bloodTime);
    r.field("fleshTags", &Weapon::fleshTags);
    r.field("metalSparkTime", &Weapon::metalSparkTime);
    r.field("metalTags", &Weapon::metalTags);
    r.op("reload", &Weapon::reload);
}

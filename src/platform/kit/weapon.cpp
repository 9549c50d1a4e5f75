#include "platform/kit/weapon.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/data/component_registration.h"
#include "platform/kit/input_control.h"
#include "platform/kit/player_body.h"

#include <algorithm>

void Weapon::Start()
{
    // The gun sits under the player rig, which carries the input and the body.
    input_.reset(gameObject().getComponentInParent<InputControl>());
    body_.reset(gameObject().getComponentInParent<PlayerBody>());
}

void Weapon::Update()
{
    InputControl* in = input_.get();
    if (!in) return;
    zoomed_ = in->zoomHold && !reloading_;
    if (body_ && body_->isDead()) return;
    if (in->reloadPress) reload();
    if (in->fireHold) fire();
}

void Weapon::OnDisable()
{
    // Putting the gun away cancels a reload in progress (its sequence stops with the object).
    reloading_ = false;
    zoomed_ = false;
}

bool Weapon::fire()
{
    if (reloading_ || Time::timeAsDouble() < nextShotTime_) return false;
    if (bulletsLeft <= 0) {
        reload();
        return false;
    }
    --bulletsLeft;
    ++shotsFired_;
    nextShotTime_ = Time::timeAsDouble() + fireRate;
    if (shotHandler) shotHandler(*this);
    if (bulletsLeft == 0) reload();
    return true;
}

void Weapon::reload()
{
    if (reloading_ || ammo <= 0 || bulletsLeft >= bulletsPerReload || !isActiveAndEnabled()) return;
    reloading_ = true;
    startRoutine(reloadSequence());
}

Routine Weapon::reloadSequence()
{
    co_await WaitForSeconds(reloadTime);
    const int taken = std::min(ammo, bulletsPerReload - bulletsLeft);
    bulletsLeft += taken;
    ammo -= taken;
    reloading_ = false;
}

void Weapon::HitObject(const ShotHit& hit)
{
    if (hitHandler) hitHandler(*this, hit);
    if (!hit.isSecondCast) ++hits_;
}

LONGSHOT_COMPONENT(Weapon)
{
    r.field("weaponNumber", &Weapon::weaponNumber);
    r.field("damage", &Weapon::damage);
    r.field("bulletsLeft", &Weapon::bulletsLeft);
    r.field("bulletsPerReload", &Weapon::bulletsPerReload);
    r.field("ammo", &Weapon::ammo);
    r.field("fireRate", &Weapon::fireRate);
    r.field("reloadTime", &Weapon::reloadTime);
    r.field("zoomFieldOfView", &Weapon::zoomFieldOfView);
    r.field("normalFieldOfView", &Weapon::normalFieldOfView);
    r.op("reload", &Weapon::reload);
}

/*
 * Moves the rocket by one ray-checked step per frame and detonates it once, on a hit or when its
 * range is used up. travelled_ counts the distance flown and exploded_ stops later updates.
 */
#include "characters/soldier_rocket.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/data/component_registration.h"
#include "platform/physics/physics.h"

#include <algorithm>

void SoldierRocket::Update()
{
    if (exploded_) return;
    Transform& t = transform();
    // At speed 30 a frame of 0.02 s gives 0.6 units; with 0.2 left of the range the step is cut to
    // 0.2, and the next frame explodes.
    const float step = std::min(speed * Time::deltaTime(), range - travelled_);
    if (step <= 0.0f) {
        explode(t.position());
        return;
    }
    // One ray over this frame's flight, so it cannot pass through a wall between frames.
    RaycastHit hit;
    if (Physics::raycast(t.position(), t.forward(), step, hit, hitLayers.bits)) {
        explode(hit.point);
        return;
    }
    t.setPosition(t.position() + t.forward() * step);
    travelled_ += step;
}

void SoldierRocket::explode(const Vec3& at)
{
    exploded_ = true;
    transform().setPosition(at);
    Blast::detonate(blast, at, BlastKind::Other, &transform());
    destroy(&gameObject());
}

LONGSHOT_COMPONENT(SoldierRocket)
{
    r.field("speed", &SoldierRocket::speed);
    r.field("range", &SoldierRocket::range);
    r.field("hitLayers", &SoldierRocket::hitLayers);
    r.field("blast", &SoldierRocket::blast);
}

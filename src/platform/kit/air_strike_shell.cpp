/*
 * Moves a shell toward a fixed impact point and detonates it on arrival. The point comes from
 * aimAt or, without that, from a downward ray in Start; land then fires the blast, tells the
 * strike and destroys the object.
 */
#include "platform/kit/air_strike_shell.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/data/component_registration.h"
#include "platform/kit/air_strike.h"
#include "platform/physics/physics.h"

void AirStrikeShell::Start()
{
    if (aimed_) return;
    RaycastHit hit;
    const Vec3 from = transform().position();
    // With nothing below, the shell's own position becomes the impact point and it goes off where
    // it is.
    impact_ = Physics::raycast(from, -math::kUp, Physics::kMaxCastDistance, hit, blast.layers.bits) ? hit.point : from;
    aimed_ = true;
}

void AirStrikeShell::aimAt(const Vec3& impactPoint, AirStrike* strike)
{
    impact_ = impactPoint;
    strike_.reset(strike);
    aimed_ = true;
}

void AirStrikeShell::Update()
{
    if (landed_) return;
    const Vec3 at = transform().position();
    // The step stops at the point: a 0.02 s frame allows 2.4 m at speed 120, yet a shell 1 m away
    // ends exactly on it.
    const Vec3 next = math::moveTowards(at, impact_, speed * Time::deltaTime());
    transform().setPosition(next);
    if (math::approxEqual(next, impact_)) land();
}

void AirStrikeShell::land()
{
    landed_ = true;
    Blast::detonate(blast, impact_, BlastKind::AirStrike, &transform());
    // A shell placed without a strike has nobody to tell.
    if (AirStrike* s = strike_.get()) s->shellLanded();
    destroy(&gameObject());
}

LONGSHOT_COMPONENT(AirStrikeShell)
{
    r.field("blast", &AirStrikeShell::blast);
    r.field("speed", &AirStrikeShell::speed);
}

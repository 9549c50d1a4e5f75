#include "platform/kit/explosive.h"

#include "platform/core/engine.h"
#include "platform/data/component_registration.h"

void Explosive::Start()
{
    if (fuseTime >= 0.0f) startRoutine(fuse());
}

void Explosive::Update()
{
    // A contact arrives inside the physics step; the blast creates and moves
    // bodies, so it waits for the frame's own calls.
    if (touched_) Explode();
}

void Explosive::OnCollisionEnter(const Collision&)
{
    if (explodeOnContact) touched_ = true;
}

Routine Explosive::fuse()
{
    co_await WaitForSeconds(fuseTime);
    Explode();
}

void Explosive::Explode()
{
    if (exploded_) return;
    exploded_ = true;
    wasFlash_ = thrown ? thrownAsFlash : blast.isFlash;
    report_ = Blast::detonate(blast, transform().position(), wasFlash_ ? BlastKind::FlashBang : kind, &transform(),
                              wasFlash_);
    destroy(&gameObject());
}

LONGSHOT_COMPONENT(Explosive)
{
    r.field("blast", &Explosive::blast);
    r.field("kind", &Explosive::kind);
    r.field("fuseTime", &Explosive::fuseTime);
    r.field("explodeOnContact", &Explosive::explodeOnContact);
    r.op("Explode", &Explosive::Explode);
}

/*
 * Shows bullet impacts with a small ring of reused billboard objects. show takes the next slot,
 * places its object and starts its time; update derives size and opacity from the time passed and
 * switches off finished puffs. The caller supplies the time, so show and update must be given the
 * same clock. An inactive object marks an idle slot, and after destroyAll the next show builds the
 * ring again.
 */
#include "platform/kit/impact_sparks.h"

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/render/billboard.h"

#include <algorithm>

namespace {

struct PuffLook {
    Color color;
    float size;     // metres across at the start
    float growth;   // times the start size at the end
    bool additive;  // glows (a spark) rather than covers (dust, blood)
};

PuffLook lookOf(ImpactSparks::Kind kind)
{
    switch (kind) {
    case ImpactSparks::Kind::Blood: return {Color(0.55f, 0.03f, 0.03f, 0.85f), 0.22f, 1.8f, false};
    // Small and hot: it flares, shrinks a little and is gone.
    case ImpactSparks::Kind::Sparks: return {Color(1.0f, 0.78f, 0.35f, 1.0f), 0.16f, 0.6f, true};
    case ImpactSparks::Kind::Dust: break;
    }
    // Dust leaves the switch to reach this line, which also gives any unlisted kind a look.
    return {Color(0.62f, 0.56f, 0.46f, 0.8f), 0.25f, 2.6f, false};
}

}  // namespace

void ImpactSparks::create()
{
    sparks_.resize(kCount);
    for (Spark& s : sparks_) {
        GameObject* o = Engine::get().createObject("ImpactSpark");
        Billboard* b = o->addComponent<Billboard>();
        b->additive = false;
        o->setActive(false);
        s.object.reset(o);
    }
}

void ImpactSparks::show(const Vec3& point, const Vec3& normal, double now, double until, Kind kind)
{
    if (sparks_.empty()) create();
    Spark& s = sparks_[static_cast<std::size_t>(next_)];
    // The index wraps from 5 to 0, so a seventh hit takes over the oldest puff even if it is still
    // visible.
    next_ = (next_ + 1) % kCount;
    GameObject* o = s.object.get();
    // If a slot's object was destroyed elsewhere, this hit shows nothing; the slot is refilled
    // only after destroyAll.
    if (!o) return;
    // Lifted off the surface so it is not buried in it.
    o->transform().setPosition(point + normal * 0.03f);
    if (Billboard* b = o->getComponent<Billboard>()) {
        b->rotation = Random::range(0.0f, 360.0f);
        b->additive = lookOf(kind).additive;
    }
    s.start = now;
    s.until = until;
    s.kind = kind;
    o->setActive(true);
    // Applies the new size and colour at once; otherwise the puff could appear with the look of
    // its previous use.
    update(now);
}

void ImpactSparks::update(double now)
{
    for (Spark& s : sparks_) {
        GameObject* o = s.object.get();
        if (!o || !o->activeSelf()) continue;
        if (now >= s.until) {
            o->setActive(false);
            continue;
        }
        Billboard* b = o->getComponent<Billboard>();
        if (!b) continue;
        // The floor of a millisecond keeps a very short life from dividing by almost nothing, and
        // the clamp holds t at 0 if now lies before the start.
        const float t = std::clamp(static_cast<float>((now - s.start) / std::max(s.until - s.start, 1e-3)), 0.0f, 1.0f);
        const PuffLook look = lookOf(s.kind);
        // Dust starts at 0.25 and has growth 2.6, so it measures 0.45 halfway and 0.65 at the end.
        // A growth below 1 shrinks the puff.
        const float size = look.size * (1.0f + (look.growth - 1.0f) * t);
        b->size = Vec2(size, size);
        b->color = look.color;
        // Squaring makes most of the fade happen early: at half time a quarter of the opacity is
        // left, 0.2 for dust.
        b->color.a = look.color.a * (1.0f - t) * (1.0f - t);
    }
}

void ImpactSparks::hideAll()
{
    for (Spark& s : sparks_)
        if (GameObject* o = s.object.get()) o->setActive(false);
}

void ImpactSparks::destroyAll()
{
    // With no engine left there is nothing to destroy the objects through, so only the references
    // are dropped.
    if (Engine* e = Engine::current())
        for (Spark& s : sparks_)
            if (GameObject* o = s.object.get()) e->destroy(o);
    sparks_.clear();
}

// A slot keeps the kind of its last use, so the active check is what leaves out finished puffs.
int ImpactSparks::visibleCount(Kind kind) const
{
    int n = 0;
    for (const Spark& s : sparks_)
        if (const GameObject* o = s.object.get(); o && o->activeSelf() && s.kind == kind) ++n;
    return n;
}

int ImpactSparks::visibleCount() const
{
    int n = 0;
    for (const Spark& s : sparks_)
        if (const GameObject* o = s.object.get(); o && o->activeSelf()) ++n;
    return n;
}

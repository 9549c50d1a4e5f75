/*
 * Keeps a ring of billboard objects and reuses them in turn. show creates them when there are
 * none, places the next one and stores its end time; update hides those whose time has passed, so
 * both must be given times from the same clock.
 */
#include "platform/kit/impact_sparks.h"

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/render/billboard.h"

void ImpactSparks::create()
{
    sparks_.resize(kCount);
    for (Spark& s : sparks_) {
        GameObject* o = Engine::get().createObject("ImpactSpark");
        Billboard* b = o->addComponent<Billboard>();
        b->color = Color(1.0f, 0.8f, 0.45f, 1.0f);
        b->size = Vec2(0.18f, 0.18f);
        b->additive = true;
        o->setActive(false);
        s.object.reset(o);
    }
}

void ImpactSparks::show(const Vec3& point, const Vec3& normal, double until)
{
    // The list is also empty after destroyAll, so a later hit builds the sparks again.
    if (sparks_.empty()) create();
    Spark& s = sparks_[static_cast<std::size_t>(next_)];
    // With six sparks the seventh hit takes over the first one, even if it is still showing.
    next_ = (next_ + 1) % kCount;
    GameObject* o = s.object.get();
    // When the object is gone this hit shows nothing, and the ring has already moved on to the
    // next spark.
    if (!o) return;
    // Lifted off the surface so it is not buried in it.
    o->transform().setPosition(point + normal * 0.03f);
    // A random turn keeps repeated hits from looking identical.
    if (Billboard* b = o->getComponent<Billboard>()) b->rotation = Random::range(0.0f, 360.0f);
    o->setActive(true);
    s.until = until;
}

void ImpactSparks::update(double now)
{
    for (Spark& s : sparks_)
        if (GameObject* o = s.object.get(); o && o->activeSelf() && now >= s.until) o->setActive(false);
}

void ImpactSparks::hideAll()
{
    for (Spark& s : sparks_)
        if (GameObject* o = s.object.get()) o->setActive(false);
}

void ImpactSparks::destroyAll()
{
    // Without a current engine there is nothing to destroy the objects through, and only the list
    // is cleared.
    if (Engine* e = Engine::current())
        for (Spark& s : sparks_)
            if (GameObject* o = s.object.get()) e->destroy(o);
    sparks_.clear();
}

int ImpactSparks::visibleCount() const
{
    int n = 0;
    for (const Spark& s : sparks_)
        if (const GameObject* o = s.object.get(); o && o->activeSelf()) ++n;
    return n;
}

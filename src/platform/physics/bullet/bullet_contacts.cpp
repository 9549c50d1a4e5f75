// Trigger and collision calls: after each step the touching collider pairs
// are read from Bullet's contact manifolds and compared with the previous
// step's, which gives enter, stay and exit; each goes to every component of
// both objects.
#include "platform/physics/bullet/bullet_world.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/rigidbody.h"

#include <algorithm>

namespace {

// Solid shapes closer than this count as touching (Bullet keeps contact
// points a little beyond touch); triggers need a real overlap.
constexpr float kTouchDistance = 0.01f;

std::uint64_t keyOf(const Collider& c) { return (std::uint64_t(c.slot()) << 32) | c.generation(); }

// Every component of the collider's object, and of its rigidbody's object
// when that is a parent. Disabled components hear it too (they may want to
// switch themselves on); ones marked for destruction do not.
template <class F> void forEachReceiver(Collider& collider, F&& call)
{
    const auto tell = [&call](GameObject& o) {
        const auto& list = o.components();
        for (std::size_t i = 0; i < list.size() && o.activeInHierarchy(); ++i)
            if (!list[i]->destroyed()) call(*list[i]);
    };
    GameObject& own = collider.gameObject();
    Rigidbody* body = collider.attachedRigidbody();
    tell(own);
    if (body && &body->gameObject() != &own) tell(body->gameObject());
}

btVector3 velocityOf(const ColliderBinding& c)
{
    return c.body ? c.body->velocityBeforeStep : btVector3(0, 0, 0);
}

}  // namespace

void BulletWorld::forgetPairs(const Collider& collider)
{
    const std::uint64_t key = keyOf(collider);
    std::erase_if(pairs_, [key](const PairState& p) { return p.key.a == key || p.key.b == key; });
}

void BulletWorld::collectContacts()
{
    entries_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* objectA = manifold->getBody0();
        const btCollisionObject* objectB = manifold->getBody1();
        const ObjectInfo* infoA = static_cast<const ObjectInfo*>(objectA->getUserPointer());
        const ObjectInfo* infoB = static_cast<const ObjectInfo*>(objectB->getUserPointer());
        if (!infoA || !infoB) continue;
        const bool trigger = infoA->trigger || infoB->trigger;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() > (trigger ? 0.0f : kTouchDistance)) continue;
            ColliderBinding* a = resolve(objectA, point.m_index0);
            ColliderBinding* b = resolve(objectB, point.m_index1);
            if (!a || !b || a == b) continue;
            // A body's compound carries the union of its colliders' layers; check this pair's own.
            if (!(PhysicsSettings::collisionMask(a->layer) & (1u << (static_cast<unsigned>(b->layer) & 31u)))) continue;
            ContactEntry e;
            e.trigger = trigger;
            e.point = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
            e.normalOnB = point.m_normalWorldOnB;
            e.distance = point.getDistance();
            std::uint64_t ka = keyOf(*a->collider), kb = keyOf(*b->collider);
            if (kb < ka) {
                std::swap(a, b);
                std::swap(ka, kb);
                e.normalOnB = -e.normalOnB;
            }
            e.key = {ka, kb};
            e.a = a;
            e.b = b;
            entries_.push_back(e);
        }
    }
    std::stable_sort(entries_.begin(), entries_.end(), [](const ContactEntry& x, const ContactEntry& y) { return x.key < y.key; });

    // Walk this step's pairs against the last step's: both sorted by key.
    events_.clear();
    nextPairs_.clear();
    std::size_t old = 0;
    for (std::size_t i = 0; i < entries_.size();) {
        std::size_t end = i + 1;
        while (end < entries_.size() && entries_[end].key == entries_[i].key) ++end;
        const ContactEntry& e = entries_[i];
        while (old < pairs_.size() && pairs_[old].key < e.key) {
            events_.push_back({ContactEvent::Kind::Exit, pairs_[old].trigger, pairs_[old].a, pairs_[old].b, 0, 0});
            ++old;
        }
        const bool known = old < pairs_.size() && pairs_[old].key == e.key;
        if (known) ++old;
        const PairState state{e.key, Ref<Collider>(e.a->collider), Ref<Collider>(e.b->collider), e.trigger};
        nextPairs_.push_back(state);
        events_.push_back({known ? ContactEvent::Kind::Stay : ContactEvent::Kind::Enter, e.trigger, state.a, state.b, i, end - i});
        i = end;
    }
    for (; old < pairs_.size(); ++old)
        events_.push_back({ContactEvent::Kind::Exit, pairs_[old].trigger, pairs_[old].a, pairs_[old].b, 0, 0});
    pairs_.swap(nextPairs_);
}

void BulletWorld::deliverContacts()
{
    // Calls may disable, destroy or move anything; each event checks its
    // colliders again, and nothing here walks Bullet's own lists.
    for (std::size_t i = 0; i < events_.size(); ++i) deliver(events_[i]);
    events_.clear();
}

void BulletWorld::deliver(const ContactEvent& e)
{
    const auto live = [](const Ref<Collider>& r) -> Collider* {
        Collider* c = r.get();
        return c && c->binding_ ? c : nullptr;
    };
    for (int side = 0; side < 2; ++side) {
        Collider* self = live(side == 0 ? e.a : e.b);
        Collider* other = live(side == 0 ? e.b : e.a);
        if (!self || !other) return;
        if (e.trigger) {
            forEachReceiver(*self, [&](Component& c) {
                if (e.kind == ContactEvent::Kind::Enter) c.OnTriggerEnter(*other);
                else if (e.kind == ContactEvent::Kind::Stay) c.OnTriggerStay(*other);
                else c.OnTriggerExit(*other);
            });
            continue;
        }
        Collision& col = scratch_;
        col.collider = other;
        col.gameObject = &other->gameObject();
        col.transform = &other->transform();
        col.rigidbody = other->attachedRigidbody();
        col.relativeVelocity = toVec3(velocityOf(*other->binding_) - velocityOf(*self->binding_));
        col.contacts.clear();
        for (std::size_t k = e.firstEntry; k < e.firstEntry + e.entryCount; ++k) {
            const ContactEntry& entry = entries_[k];
            ContactPoint p;
            p.point = toVec3(entry.point);
            p.normal = toVec3(side == 0 ? entry.normalOnB : -entry.normalOnB);
            p.separation = entry.distance;
            p.thisCollider = self;
            p.otherCollider = other;
            col.contacts.push_back(p);
        }
        forEachReceiver(*self, [&](Component& c) {
            if (e.kind == ContactEvent::Kind::Enter) c.OnCollisionEnter(col);
            else if (e.kind == ContactEvent::Kind::Stay) c.OnCollisionStay(col);
            else c.OnCollisionExit(col);
        });
    }
}

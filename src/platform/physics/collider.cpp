/*
 * Ties a collider's time in the physics world to its enabled state and finds the rigidbody that
 * carries it.
 */
#include "platform/physics/collider.h"

#include "platform/core/game_object.h"
#include "platform/data/component_registration.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

Collider::~Collider()
{
    // A null binding_ means the collider is not in the world, so there is nothing to remove.
    if (binding_)
        if (PhysicsWorld* world = PhysicsWorld::current()) world->removeCollider(*this);
}

void Collider::OnEnable()
{
    if (PhysicsWorld* world = PhysicsWorld::current()) world->addCollider(*this);
}

void Collider::OnDisable()
{
    if (PhysicsWorld* world = PhysicsWorld::current()) world->removeCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const
{
    // Starts at the collider's own object, so the nearest body wins; a disabled one is passed over
    // and the search goes on upwards.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Rigidbody* body = t->gameObject().getComponent<Rigidbody>(); body && body->isActiveAndEnabled()) return body;
    return nullptr;
}

void Collider::appendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const
{
    worldShape().appendTriangles(worldCenter(), worldRotation(), vertices, indices);
}

LONGSHOT_COMPONENT(Collider)
{
    r.field("center", &Collider::center);
    r.field("isTrigger", &Collider::isTrigger);
}

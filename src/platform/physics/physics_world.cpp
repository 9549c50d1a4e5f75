/*
 * Drives the Bullet back-end through a frame: beginFrame brings it in line with the transforms,
 * then each fixedStep syncs again if needed, steps, and delivers contacts last. Constructing a
 * world makes it the one that current() returns.
 */
#include "platform/physics/physics_world.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/bullet/bullet_world.h"
#include "platform/physics/physics_settings.h"
#include "platform/runtime/runtime.h"

namespace {
PhysicsWorld* g_current = nullptr;
}

PhysicsWorld::PhysicsWorld()
{
    // Collision switches and gravity set before the world is constructed are lost here.
    PhysicsSettings::reset();
    backend_ = std::make_unique<BulletWorld>();
    g_current = this;
}

PhysicsWorld::~PhysicsWorld()
{
    // A newer world may have taken the pointer over, so it is cleared only if it still names this
    // one. This runs before backend_ is destroyed.
    if (g_current == this) g_current = nullptr;
}

PhysicsWorld* PhysicsWorld::current() { return g_current; }

void PhysicsWorld::beginFrame()
{
    backend_->sync();
    // Read after the sync, so changes the sync itself makes do not count as new movement.
    syncedChanges_ = Transform::changeCount();
    syncedFrame_ = Time::frameCount();
}

void PhysicsWorld::fixedStep(float dt)
{
    // Between the frame's first sync and its first fixed step only first-frame
    // calls run; when they moved nothing and added nothing, the world is current.
    const bool current = syncedFrame_ == Time::frameCount() && syncedChanges_ == Transform::changeCount() &&
                         !backend_->structureChanged();
    if (!current) backend_->sync();
    backend_->step(dt);
    backend_->deliverContacts();
    syncedFrame_ = -1;  // the step moved bodies: the next step looks again
}

void PhysicsWorld::addCollider(Collider& collider) { backend_->addCollider(collider); }
void PhysicsWorld::removeCollider(Collider& collider) { backend_->removeCollider(collider); }
void PhysicsWorld::addRigidbody(Rigidbody& body) { backend_->addRigidbody(body); }
void PhysicsWorld::removeRigidbody(Rigidbody& body) { backend_->removeRigidbody(body); }
const std::vector<Collider*>& PhysicsWorld::colliders() const { return backend_->colliders(); }
void PhysicsWorld::syncTransforms() { backend_->sync(); }
void PhysicsWorld::layerTableChanged() { backend_->refilterAll(); }
void PhysicsWorld::gravityChanged() { backend_->applyGravity(); }

LONGSHOT_SERVICE(PhysicsWorld, 20, [](const RuntimeOptions&, Engine&) -> std::unique_ptr<EngineService> {
    return std::make_unique<PhysicsWorld>();
});

#include "platform/physics/physics_world.h"

#include "platform/physics/bullet/bullet_world.h"
#include "platform/physics/physics_settings.h"
#include "platform/runtime/runtime.h"

namespace {
PhysicsWorld* g_current = nullptr;
}

PhysicsWorld::PhysicsWorld()
{
    PhysicsSettings::reset();
    backend_ = std::make_unique<BulletWorld>();
    g_current = this;
}

PhysicsWorld::~PhysicsWorld()
{
    if (g_current == this) g_current = nullptr;
}

PhysicsWorld* PhysicsWorld::current() { return g_current; }

void PhysicsWorld::beginFrame() { backend_->sync(); }

void PhysicsWorld::fixedStep(float dt)
{
    backend_->sync();
    backend_->step(dt);
    backend_->deliverContacts();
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

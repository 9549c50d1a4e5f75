/*
 * Mirrors the scene's colliders and rigidbodies into a Bullet world and carries simulated poses
 * back to their transforms. Adding one only records it and marks the structure dirty; sync() then
 * brings bodies up to date, after them the colliders, and last remakes the bodies whose parts
 * changed. A solid, non-mesh collider under a rigidbody becomes a child of that body's compound,
 * while the others get a collision object of their own. step() runs Bullet once, writes the poses
 * and records the transform versions, so the next sync can tell its own writes from moves by game
 * code. ObjectInfo, reached through Bullet's user pointer, leads from an object back to its
 * collider or body.
 */
#include "platform/physics/bullet/bullet_world.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/rigidbody.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>

namespace {

// Floor for box half extents and for sphere and capsule radii, so a size or scale of zero still
// makes a shape with some volume.
constexpr float kMinHalfExtent = 0.001f;
// Used both as a distance and as the largest difference allowed in each quaternion component.
constexpr float kPoseTolerance = 1e-5f;

// The cast holds because buildCollider and addRigidbody both store an ObjectInfo in the user
// pointer.
ObjectInfo* infoOf(const btCollisionObject* object)
{
    return object ? static_cast<ObjectInfo*>(object->getUserPointer()) : nullptr;
}

bool nearlyEqual(const btTransform& a, const btTransform& b)
{
    // Both sides are squared, which spares the square root.
    if ((a.getOrigin() - b.getOrigin()).length2() > kPoseTolerance * kPoseTolerance) return false;
    btQuaternion qa = a.getRotation();
    const btQuaternion qb = b.getRotation();
    // q and -q are the same rotation, so one is flipped into the other's half before the
    // components are compared.
    if (qa.dot(qb) < 0) qa = -qa;
    return std::fabs(qa.x() - qb.x()) < kPoseTolerance && std::fabs(qa.y() - qb.y()) < kPoseTolerance &&
           std::fabs(qa.z() - qb.z()) < kPoseTolerance && std::fabs(qa.w() - qb.w()) < kPoseTolerance;
}

// Bullet slows velocity by (1 - damping) per second; scene drag is a per-step
// slow-down of drag * dt, so match the two at the fixed step.
float dampingFor(float drag)
{
    // Example: drag 1 at a step of 0.02 keeps 0.98 of the velocity per step. Over the 50 steps of
    // a second that is 0.98^50, about 0.364, so the damping is about 0.636, and Bullet's own (1 -
    // 0.636)^0.02 gives 0.98 again.
    if (drag <= 0) return 0;
    const float dt = Time::fixedDeltaTime();
    // Once drag * dt reaches 1 nothing is left of the velocity: the floor at zero makes the
    // damping 1 instead of raising a negative number to a power.
    const float perStep = std::max(0.0f, 1.0f - drag * dt);
    return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
}

// The layer wraps at 32, so 33 gives the same bit as 1; shifting by 32 or more would be undefined.
std::uint32_t layerBit(int layer) { return 1u << (static_cast<unsigned>(layer) & 31u); }

}  // namespace

// ------------------------------------------------------------------ set-up

bool BulletWorld::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const
{
    // Both sides must accept each other: one mask that leaves out the other's group is enough to
    // drop the pair.
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    // ObjectInfo is read whenever Bullet considers a pair, and pairs already made are not asked
    // about again. A change to trigger, dynamic or body therefore needs the object taken out and
    // added again.
    const ObjectInfo* a = infoOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const ObjectInfo* b = infoOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return true;
    if (a->body && a->body == b->body) return false;  // parts of one body
    // Triggers need a rigidbody on one side; solid contacts need a body the simulation moves.
    if (a->trigger || b->trigger) return a->body || b->body;
    // Kinematic against static, or against another kinematic, ends here as false, since neither
    // side is dynamic.
    return a->dynamic || b->dynamic;
}

BulletWorld::BulletWorld()
{
    // Bullet's default pools (4096 contact manifolds and pair algorithms) are
    // written through at construction: megabytes touched at every start for
    // levels that keep a few dozen pairs. Past the pools Bullet allocates.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 512;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<LayeredBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get());
    // Bullet keeps only the pointer, so filter_ has to live as long as the pair cache uses it.
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
    // Static objects are asleep and moved by hand (updateSingleAabb), so the
    // step only refreshes the bounds of things that move by themselves.
    world_->setForceUpdateAllAabbs(false);
    world_->setGravity(toBt(PhysicsSettings::gravity()));
}

// Objects leave the world while it and they still exist, as Bullet holds plain pointers to them.
// Clearing binding_ lets a component that outlives this world be added to another, since the add
// methods return early on a set binding_.
BulletWorld::~BulletWorld()
{
    for (auto& c : colliders_) {
        if (c->inWorld) world_->removeCollisionObject(c->object.get());
        c->collider->binding_ = nullptr;
    }
    for (auto& b : bodies_) {
        if (b->inWorld) world_->removeRigidBody(b->body.get());
        b->rigidbody->binding_ = nullptr;
    }
}

// ------------------------------------------------------------- membership

void BulletWorld::addCollider(Collider& collider)
{
    if (collider.binding_) return;
    auto binding = std::make_unique<ColliderBinding>();
    binding->collider = &collider;
    binding->transform = &collider.gameObject().transform();
    binding->gameObject = &collider.gameObject();
    // The slot is kept in the binding so that removal needs no search; colliderList_ holds the
    // same collider at the same index.
    binding->index = colliders_.size();
    collider.binding_ = binding.get();
    colliders_.push_back(std::move(binding));
    colliderList_.push_back(&collider);
    structureDirty_ = true;
}

void BulletWorld::removeCollider(Collider& collider)
{
    ColliderBinding* c = collider.binding_;
    if (!c) return;
    // Runs while the binding is whole: it takes the object out of the world, or rebuilds the body
    // at once without this shape, before the shape is freed.
    detachCollider(*c);
    forgetPairs(collider);
    collider.binding_ = nullptr;
    // Copied out because the move below destroys the binding that c points to.
    const std::size_t i = c->index;
    // The last entry fills the gap, so order is not kept. Removing slot 1 of 4 moves slot 3 into 1
    // and sets its index to 1; the last slot is simply popped.
    if (i + 1 != colliders_.size()) {
        colliders_[i] = std::move(colliders_.back());
        colliders_[i]->index = i;
        colliderList_[i] = colliderList_.back();
    }
    colliders_.pop_back();
    colliderList_.pop_back();
}

void BulletWorld::addRigidbody(Rigidbody& rigidbody)
{
    if (rigidbody.binding_) return;
    auto binding = std::make_unique<BodyBinding>();
    BodyBinding& b = *binding;
    b.rigidbody = &rigidbody;
    b.index = bodies_.size();
    // Mass zero, no motion state and the empty shape are placeholders: applyBodySettings sets the
    // mass, rebuildBody the shape. Without a motion state, poses are set and read on the body
    // directly.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &b.empty);
    b.body = std::make_unique<btRigidBody>(info);
    b.info.body = &b;
    b.body->setUserPointer(&b.info);
    // Bullet would otherwise overwrite the body's gravity with the world's when it is added, and
    // useGravity would be lost.
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body->setWorldTransform(bodyPose(b));
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    applyBodySettings(b);
    // The component holds the velocities while it has no body; removeRigidbody stores them back
    // there, so removing and adding again keeps the motion.
    b.body->setLinearVelocity(toBt(rigidbody.pendingVelocity_));
    b.body->setAngularVelocity(toBt(rigidbody.pendingAngularVelocity_));
    rigidbody.binding_ = &b;
    bodyByObject_[&rigidbody.gameObject()] = &b;
    bodies_.push_back(std::move(binding));
    structureDirty_ = true;
    // Makes every collider look for its body again at the next sync, even one that has not moved.
    attachmentsDirty_ = true;
    writeOrderDirty_ = true;
}

void BulletWorld::removeRigidbody(Rigidbody& rigidbody)
{
    BodyBinding* b = rigidbody.binding_;
    if (!b) return;
    rigidbody.pendingVelocity_ = toVec3(b->body->getLinearVelocity());
    rigidbody.pendingAngularVelocity_ = toVec3(b->body->getAngularVelocity());
    if (b->inWorld) world_->removeRigidBody(b->body.get());
    // Cleared before the loop so that detachCollider does not take the body out of the world a
    // second time.
    b->inWorld = false;
    // Its colliders become static (or join a body further up) at the next sync.
    for (auto& c : colliders_)
        if (c->body == b) detachCollider(*c, false);
    rigidbody.binding_ = nullptr;
    bodyByObject_.erase(&rigidbody.gameObject());
    const std::size_t i = b->index;
    if (i + 1 != bodies_.size()) {
        bodies_[i] = std::move(bodies_.back());
        bodies_[i]->index = i;
    }
    bodies_.pop_back();
    structureDirty_ = true;
    attachmentsDirty_ = true;
    // writeOrder_ still holds a pointer to the destroyed binding; the flag has step() refill the
    // list before reading it.
    writeOrderDirty_ = true;
}

btRigidBody* BulletWorld::nativeBody(const Rigidbody& rigidbody) const
{
    return rigidbody.binding_ ? rigidbody.binding_->body.get() : nullptr;
}

// Climbs from the collider's own object to the root and returns the first body met, so the nearest
// one wins when rigidbodies are nested.
BodyBinding* BulletWorld::findBody(const Collider& collider) const
{
    if (bodyByObject_.empty()) return nullptr;
    for (const Transform* t = &collider.transform(); t; t = t->parent())
        if (auto it = bodyByObject_.find(&t->gameObject()); it != bodyByObject_.end()) return it->second;
    return nullptr;
}

// ------------------------------------------------------------------ poses

btTransform BulletWorld::colliderPose(const Collider& collider) const
{
    // Scale is absent here because buildCollider works it into the shape.
    return btTransform(toBt(collider.worldRotation()), toBt(collider.worldCenter()));
}

btTransform BulletWorld::bodyPose(const BodyBinding& b) const
{
    const Transform& t = b.rigidbody->transform();
    return btTransform(toBt(t.rotation()), toBt(t.position()));
}

btTransform BulletWorld::childPose(const Collider& collider, const BodyBinding& b) const
{
    // The collider's pose in the body's frame: with no rotation, a body at x = 5 and a collider
    // centred at x = 7 give an offset of 2.
    return bodyPose(b).inverseTimes(colliderPose(collider));
}

// ------------------------------------------------------------------- sync

void BulletWorld::sync()
{
    // Bodies first, so attached colliders measure themselves against the body's current pose.
    for (auto& b : bodies_) syncBody(*b);
    for (std::size_t i = 0; i < colliders_.size(); ++i) syncCollider(*colliders_[i]);
    // Cleared only after every collider has seen it, since each one reads it to decide whether to
    // search for its body.
    attachmentsDirty_ = false;
    // Left to the end so that a body with several changed colliders is rebuilt once, not once for
    // each.
    for (auto& b : bodies_)
        if (b->rebuild) rebuildBody(*b);
    // Has to come last: detachCollider sets the flag again while colliders are being synced.
    structureDirty_ = false;
}

void BulletWorld::syncBody(BodyBinding& b)
{
    const Rigidbody& rb = *b.rigidbody;
    if (rb.isKinematic != b.kinematic) b.rebuild = true;  // the pair filter reads it: re-add
    else if (rb.mass != b.mass || rb.drag != b.drag || rb.angularDrag != b.angularDrag || rb.useGravity != b.gravity ||
             !(rb.constraints == b.constraints))
        applyBodySettings(b);
    // A body outside the world gets its pose from rebuildBody when it is added.
    if (!b.inWorld) return;
    const unsigned version = rb.transform().version();
    if (version == b.writtenVersion) return;
    // Moved by game code: a kinematic body follows, a dynamic one is teleported.
    b.writtenVersion = version;
    const btTransform pose = bodyPose(b);
    b.body->setWorldTransform(pose);
    // A kinematic body keeps its old interpolation pose, because Bullet derives its velocity from
    // the difference: 0.1 moved in a step of 0.02 pushes others at 5 units a second. For a dynamic
    // body both poses are set, so the teleport leaves no such difference.
    if (!b.kinematic) {
        b.body->setInterpolationWorldTransform(pose);
        b.body->activate(true);
    }
    // Needed by hand because the step refreshes only the bounds of active objects.
    world_->updateSingleAabb(b.body.get());
}

void BulletWorld::syncCollider(ColliderBinding& c)
{
    const Collider& collider = *c.collider;
    const Transform& t = *c.transform;
    const unsigned version = t.version();
    // The common case, every static collider at every sync: not moved, nothing changed.
    if (c.built && version == c.version && !attachmentsDirty_ && c.gameObject->layer() == c.layer &&
        collider.isTrigger == c.trigger && collider.center == c.center && collider.hasShape(c.local))
        return;
    const bool moved = version != c.version || !c.built;
    // The climb up the parents is skipped unless the collider moved or some body came or went.
    BodyBinding* body = (moved || attachmentsDirty_) ? findBody(collider) : c.body;
    const Vec3 scale = moved ? t.lossyScale() : c.scale;
    if (!c.built || body != c.body || collider.isTrigger != c.trigger || collider.gameObject().layer() != c.layer ||
        scale != c.scale || collider.center != c.center ||
        !collider.hasShape(c.local)) {
        // Must run before the new values are stored, as it works on the old body and object.
        // Passing false leaves that body's rebuild to the end of this sync.
        detachCollider(c, false);
        c.version = version;
        c.layer = collider.gameObject().layer();
        c.trigger = collider.isTrigger;
        c.local = collider.localShape();
        c.center = collider.center;
        c.scale = scale;
        buildCollider(c, body);
        return;
    }
    if (!moved) return;
    c.version = version;
    // Covers static colliders and triggers riding on a body, which have objects of their own.
    if (c.object && c.inWorld) {
        c.object->setWorldTransform(colliderPose(collider));
        world_->updateSingleAabb(c.object.get());
    } else if (c.body && c.childIndex >= 0 && c.body->compound) {
        const btTransform pose = childPose(collider, *c.body);
        // When a body moves, its colliders' transforms change too but their offsets stay the same
        // apart from rounding. The tolerance keeps that from updating the compound after every
        // step.
        if (!nearlyEqual(pose, c.body->compound->getChildTransform(c.childIndex))) {
            c.body->compound->updateChildTransform(c.childIndex, pose, true);
            if (c.body->inWorld) world_->updateSingleAabb(c.body->body.get());
        }
    }
}

void BulletWorld::buildCollider(ColliderBinding& c, BodyBinding* body)
{
    Collider& collider = *c.collider;
    // Set even when no shape results, so an empty mesh is not tried and warned about again at
    // every sync.
    c.built = true;
    c.body = body;
    c.shape = makeShape(c, c.local.scaled(c.scale));
    if (!c.shape) return;  // nothing to collide with (an empty mesh)
    const bool meshOnBody = body && !c.trigger && c.local.kind == ColliderShape::Kind::Mesh;
    if (body && !c.trigger && !meshOnBody) {
        // Such a collider gets no object of its own; rebuildBody gives it a childIndex and puts
        // its shape into the compound.
        body->children.push_back(&c);
        body->rebuild = true;
        return;
    }
    if (meshOnBody) Log::warning("MeshCollider on \"", collider.gameObject().name, "\" under a rigidbody stays static");
    const bool riding = body && c.trigger;
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.shape.get());
    c.object->setWorldTransform(colliderPose(collider));
    // A riding trigger names its body, which lets the pair filter accept it against static
    // colliders and reject parts of the same body. A mesh kept static gets null here although
    // c.body is set.
    c.info = ObjectInfo{&c, riding ? body : nullptr, c.trigger, false};
    c.object->setUserPointer(&c.info);
    int flags = c.object->getCollisionFlags();
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (riding) {
        // A trigger riding on a body: moved with it, checked every step.
        c.object->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        c.object->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        c.object->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
        // Asleep, it is passed over when the step refreshes bounds; syncCollider does that when it
        // moves.
        c.object->forceActivationState(ISLAND_SLEEPING);
    }
    world_->addCollisionObject(c.object.get(), static_cast<int>(layerBit(c.layer)),
                               static_cast<int>(PhysicsSettings::collisionMask(c.layer)));
    c.inWorld = true;
}

void BulletWorld::detachCollider(ColliderBinding& c, bool rebuildItsBody)
{
    if (c.inWorld) {
        world_->removeCollisionObject(c.object.get());
        c.inWorld = false;
    }
    c.object.reset();
    // Only a part of a compound has an index of zero or more; objects standing alone keep -1.
    if (c.body && c.childIndex >= 0) {
        auto& list = c.body->children;
        list.erase(std::remove(list.begin(), list.end(), &c), list.end());
        c.childIndex = -1;
        // The compound still points at this shape: rebuild the body without it
        // now, or take the compound out until the body's rebuild later in this sync.
        BodyBinding& b = *c.body;
        if (rebuildItsBody) {
            // Taken by removeCollider, where no sync can be awaited because the binding and its
            // shape are about to go.
            rebuildBody(b);
        } else {
            if (b.inWorld) world_->removeRigidBody(b.body.get());
            b.inWorld = false;
            // The body is pointed at the empty shape first, so it never refers to the compound
            // freed next.
            b.body->setCollisionShape(&b.empty);
            b.compound.reset();
            b.rebuild = true;
        }
    }
    c.body = nullptr;
    // Freed only now that no object or compound uses it, and before the mesh data, whose tree a
    // scaled mesh shape points into.
    c.shape.reset();
    c.mesh.reset();
    c.built = false;
    structureDirty_ = true;
}

std::unique_ptr<btCollisionShape> BulletWorld::makeShape(ColliderBinding& c, const ColliderShape& s)
{
    switch (s.kind) {
    case ColliderShape::Kind::Box: {
        const btVector3 half(std::max(s.halfExtents.x, kMinHalfExtent), std::max(s.halfExtents.y, kMinHalfExtent),
                             std::max(s.halfExtents.z, kMinHalfExtent));
        auto box = std::make_unique<btBoxShape>(half);
        // Bullet keeps the margin inside the box; thin boxes need a thinner one.
        box->setMargin(std::min(box->getMargin(), half[half.minAxis()]));
        return box;
    }
    case ColliderShape::Kind::Sphere: return std::make_unique<btSphereShape>(std::max(s.radius, kMinHalfExtent));
    case ColliderShape::Kind::Capsule: {
        const float radius = std::max(s.radius, kMinHalfExtent);
        // The height includes both round ends: height 2 with radius 0.5 leaves a cylinder of 1. A
        // height below twice the radius leaves 0, which is a sphere.
        const float cylinder = std::max(0.0f, s.height - 2.0f * radius);
        if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
    case ColliderShape::Kind::Mesh: {
        if (!s.mesh || s.mesh->triangleCount() == 0 || s.mesh->vertices.empty()) {
            Log::warning("MeshCollider on \"", c.collider->gameObject().name, "\" has no triangles");
            return nullptr;
        }
        // Colliders with the same mesh share one triangle tree. The cache holds it weakly, so it
        // goes with the last collider using it and is built again on demand.
        std::shared_ptr<MeshShapeData> data = meshShapes_[s.mesh.get()].lock();
        if (!data || data->mesh != s.mesh) {
            data = std::make_shared<MeshShapeData>();
            // Bullet reads the index and vertex arrays in place, so the data keeps hold of the
            // mesh they belong to.
            data->mesh = s.mesh;
            btIndexedMesh part;
            part.m_numTriangles = s.mesh->triangleCount();
            part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(s.mesh->indices.data());
            part.m_triangleIndexStride = 3 * sizeof(int);
            part.m_numVertices = static_cast<int>(s.mesh->vertices.size());
            part.m_vertexBase = reinterpret_cast<const unsigned char*>(s.mesh->vertices.data());
            part.m_vertexStride = sizeof(Vec3);
            part.m_indexType = PHY_INTEGER;
            part.m_vertexType = PHY_FLOAT;
            data->triangles = std::make_unique<btTriangleIndexVertexArray>();
            data->triangles->addIndexedMesh(part, PHY_INTEGER);
            data->bvh = std::make_unique<btBvhTriangleMeshShape>(data->triangles.get(), true);
            meshShapes_[s.mesh.get()] = data;
        }
        c.mesh = data;
        // The scale sits in this light wrapper, so colliders of different scale can share the
        // tree.
        return std::make_unique<btScaledBvhTriangleMeshShape>(data->bvh.get(), toBt(s.meshScale));
    }
    }
    return nullptr;
}

// ------------------------------------------------------------------ bodies

void BulletWorld::applyBodySettings(BodyBinding& b)
{
    const Rigidbody& rb = *b.rigidbody;
    // These copies are what syncBody compares with the component to notice a change.
    b.mass = rb.mass;
    b.kinematic = rb.isKinematic;
    b.gravity = rb.useGravity;
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    b.constraints = rb.constraints;
    b.info.dynamic = !b.kinematic;
    btRigidBody& body = *b.body;
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.kinematic) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(flags);
        // Bullet takes mass zero to mean immovable, so a dynamic body gets at least a tiny one.
        const float mass = std::max(rb.mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        // The empty shape cannot compute an inertia; the zero left in place keeps a body without
        // colliders from being turned by torque.
        if (body.getCollisionShape() != &b.empty) body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
        // Left over from being kinematic. It has to be forced, since activate() does not replace
        // this state and the body would never sleep.
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    body.updateInertiaTensor();
    body.setGravity(b.gravity && !b.kinematic ? toBt(PhysicsSettings::gravity()) : btVector3(0, 0, 0));
    body.setDamping(dampingFor(b.drag), dampingFor(b.angularDrag));
    const RigidbodyConstraints& k = b.constraints;
    // Bullet multiplies motion by these factors, so 0 freezes a world axis and 1 leaves it free.
    body.setLinearFactor(btVector3(k.has(RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                                   k.has(RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                                   k.has(RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f));
    body.setAngularFactor(btVector3(k.has(RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                                    k.has(RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                                    k.has(RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f));
}

void BulletWorld::rebuildBody(BodyBinding& b)
{
    if (b.inWorld) {
        world_->removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
    // The body has one group and mask for all its parts, so they are joined: parts on layers 0 and
    // 3 give group 1 | 8 = 9. Which part was hit is settled later through resolve().
    std::uint32_t group = 0, mask = 0;
    for (std::size_t i = 0; i < b.children.size(); ++i) {
        ColliderBinding& c = *b.children[i];
        // The place in children equals the index in the compound; resolve() and syncCollider
        // depend on the two matching.
        c.childIndex = static_cast<int>(i);
        compound->addChildShape(childPose(*c.collider, b), c.shape.get());
        group |= layerBit(c.layer);
        mask |= PhysicsSettings::collisionMask(c.layer);
    }
    b.body->setCollisionShape(b.children.empty() ? static_cast<btCollisionShape*>(&b.empty) : compound.get());
    // The old compound is freed here, after the body has been given its new shape.
    b.compound = std::move(compound);
    // Comes after the shape is set, because the inertia is computed from it.
    applyBodySettings(b);
    const btTransform pose = bodyPose(b);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    // Keeps the next syncBody from taking this pose for a move by game code.
    b.writtenVersion = b.rigidbody->transform().version();
    world_->addRigidBody(b.body.get(), static_cast<int>(group), static_cast<int>(mask));
    b.inWorld = true;
    b.rebuild = false;
}

// Bullet copies group and mask when an object is added, so changed collision masks take effect
// only by adding it again. Bodies wait for the next sync, where their masks are gathered anew.
void BulletWorld::refilterAll()
{
    for (auto& c : colliders_)
        if (c->inWorld) {
            world_->removeCollisionObject(c->object.get());
            world_->addCollisionObject(c->object.get(), static_cast<int>(layerBit(c->layer)),
                                       static_cast<int>(PhysicsSettings::collisionMask(c->layer)));
        }
    for (auto& b : bodies_) b->rebuild = true;
    structureDirty_ = true;
}

void BulletWorld::applyGravity()
{
    world_->setGravity(toBt(PhysicsSettings::gravity()));
    // Bodies ignore the world's gravity, so each is given its own, and sleeping ones are woken to
    // feel the change.
    for (auto& b : bodies_) {
        b->body->setGravity(b->gravity && !b->kinematic ? toBt(PhysicsSettings::gravity()) : btVector3(0, 0, 0));
        b->body->activate(true);
    }
}

// ------------------------------------------------------------------- step

void BulletWorld::step(float dt)
{
    if (dt <= 0) return;
    // Kept because the solver changes the velocity when it resolves contacts.
    for (auto& b : bodies_) b->velocityBeforeStep = b->body->getLinearVelocity();
    // One step of exactly dt: the engine's accumulator already chose how many.
    world_->stepSimulation(dt, 0, dt);
    // Parents before children: writing a parent carries its children along,
    // and each child then lands where its own body is.
    if (writeOrderDirty_) {
        writeOrder_.clear();
        for (auto& b : bodies_) writeOrder_.push_back(b.get());
        const auto depth = [](const BodyBinding* b) {
            int d = 0;
            for (const Transform* t = b->rigidbody->transform().parent(); t; t = t->parent()) ++d;
            return d;
        };
        std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                         [&](const BodyBinding* x, const BodyBinding* y) { return depth(x) < depth(y); });
        writeOrderDirty_ = false;
    }
    for (BodyBinding* b : writeOrder_) {
        // Sleeping bodies have not moved, and kinematic ones take their pose from the transform,
        // not the other way round.
        if (!b->inWorld || b->kinematic || !b->body->isActive()) continue;
        const btTransform& pose = b->body->getWorldTransform();
        Transform& t = b->rigidbody->transform();
        t.setPositionAndRotation(toVec3(pose.getOrigin()), glm::normalize(toQuat(pose.getRotation())));
    }
    // A second pass, because writing one transform can change those below it; versions are read
    // once all writes are done. Kinematic bodies are left out, so one carried by its parent still
    // follows at the next sync.
    for (BodyBinding* b : writeOrder_)
        if (b->inWorld && !b->kinematic) b->writtenVersion = b->rigidbody->transform().version();
    collectContacts();
}

// -------------------------------------------------------------- resolving

ColliderBinding* BulletWorld::resolve(const btCollisionObject* object, int index)
{
    const ObjectInfo* info = infoOf(object);
    if (!info) return nullptr;
    // An object of its own has exactly one collider, so the index does not matter.
    if (info->collider) return info->collider;
    if (!info->body) return nullptr;
    const auto& children = info->body->children;
    // For a body with three parts, index 1 gives the second one. An index of -1 gives null there,
    // but on a body with a single part that part is the only possible answer.
    if (index >= 0 && static_cast<std::size_t>(index) < children.size()) return children[static_cast<std::size_t>(index)];
    return children.size() == 1 ? children.front() : nullptr;
}

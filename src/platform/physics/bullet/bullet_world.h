// The Bullet back-end of the physics service. Private to platform/physics
// (and to benchmarks that compare against raw Bullet calls): no public header
// includes it, so no Bullet type reaches game code.
//
// Every standalone collider (static, or a trigger) is its own Bullet object;
// a rigidbody is one Bullet body whose compound shape holds the solid
// colliders attached to it. Each Bullet object's user pointer is an
// ObjectInfo saying what it stands for, so hits and contacts map straight
// back to colliders.
#pragma once

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/physics/collision.h"
#include "platform/physics/collider_shape.h"
#include "platform/physics/physics.h"
#include "platform/physics/bullet/bullet_broadphase.h"
#include "platform/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

static_assert(sizeof(btScalar) == sizeof(float), "Bullet must be the float build (bullet.pc, not bullet-float64)");

class Collider;
class GameObject;
class Transform;
struct BodyBinding;
struct ColliderBinding;

inline btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 toVec3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat toQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

struct ObjectInfo {
    ColliderBinding* collider = nullptr;  // a standalone collider
    BodyBinding* body = nullptr;          // the rigidbody it moves with
    bool trigger = false;
    bool dynamic = false;  // a body the simulation moves
};

// An unscaled triangle BVH shared by every collider using the same mesh.
struct MeshShapeData {
    std::shared_ptr<const TriangleMesh> mesh;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> bvh;
};

struct ColliderBinding {
    Collider* collider = nullptr;
    // Read on every sync: held here so the check does not go through the collider.
    const Transform* transform = nullptr;
    const GameObject* gameObject = nullptr;
    std::size_t index = 0;        // slot in BulletWorld::colliders_
    BodyBinding* body = nullptr;  // the rigidbody it is attached to
    int childIndex = -1;          // slot in the body's compound (solid colliders on a body)
    std::unique_ptr<btCollisionShape> shape;  // in world units
    std::shared_ptr<MeshShapeData> mesh;
    std::unique_ptr<btCollisionObject> object;  // standalone colliders only
    ObjectInfo info;
    bool built = false;
    bool inWorld = false;  // standalone object added to the Bullet world
    // What the Bullet side was built from.
    unsigned version = 0;
    int layer = 0;
    bool trigger = false;
    ColliderShape local;
    Vec3 center{0, 0, 0};
    Vec3 scale{1, 1, 1};
};

struct BodyBinding {
    Rigidbody* rigidbody = nullptr;
    std::size_t index = 0;  // slot in BulletWorld::bodies_
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;
    std::vector<ColliderBinding*> children;  // index = compound child index
    ObjectInfo info;
    bool inWorld = false;
    bool rebuild = true;
    unsigned writtenVersion = 0;
    btVector3 velocityBeforeStep{0, 0, 0};
    // Settings the Bullet body was given.
    float mass = 0, drag = 0, angularDrag = 0;
    bool kinematic = false, gravity = true;
    RigidbodyConstraints constraints;
};

class BulletWorld {
public:
    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addRigidbody(Rigidbody& rigidbody);
    void removeRigidbody(Rigidbody& rigidbody);
    const std::vector<Collider*>& colliders() const { return colliderList_; }

    // Brings the Bullet side to the components and transforms.
    void sync();
    bool structureChanged() const { return structureDirty_ || attachmentsDirty_; }
    void syncIfStructureChanged()
    {
        if (structureDirty_) sync();
    }
    void step(float dt);
    // Trigger and collision calls for the step just taken.
    void deliverContacts();
    void refilterAll();
    void applyGravity();

    // Queries (bullet_queries.cpp; the closest ray in bullet_ray.cpp).
    // A unit direction and a finite length, or false for a cast that cannot hit.
    static bool prepareCast(const Vec3& direction, float maxDistance, Vec3& unit, float& length);
    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit, std::uint32_t mask,
                 QueryTriggers triggers);
    // Exact sphere, capsule and box tests in the closest-hit ray (else Bullet's
    // convex cast per shape, as the game's results were made with: the exact
    // tests differ from it within 1 mm, which moves a few shots).
    void setExactRayShapes(bool exact) { exactRayShapes_ = exact; }
    bool exactRayShapes() const { return exactRayShapes_; }
    // The same query through Bullet's world ray test (what the engine's own path must match).
    bool raycastPlain(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit, std::uint32_t mask,
                      QueryTriggers triggers);
    int raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, std::vector<RaycastHit>& hits,
                   std::uint32_t mask, QueryTriggers triggers);
    bool sphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance, RaycastHit& hit,
                    std::uint32_t mask, QueryTriggers triggers);
    int overlapSphere(const Vec3& position, float radius, std::vector<Collider*>& results, std::uint32_t mask,
                      QueryTriggers triggers);

    btDiscreteDynamicsWorld& dynamicsWorld() { return *world_; }
    btRigidBody* nativeBody(const Rigidbody& rigidbody) const;

    // The collider a Bullet hit or contact stands for (index: compound child
    // index or triangle index, as Bullet reports it).
    static ColliderBinding* resolve(const btCollisionObject* object, int index);
    static RaycastHit makeHit(ColliderBinding& binding, const btVector3& point, const btVector3& normal, float distance,
                              int triangleIndex);

private:
    struct PairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };
    // One touching collider pair, by the colliders' engine slots (a < b).
    struct PairKey {
        std::uint64_t a = 0, b = 0;
        auto operator<=>(const PairKey&) const = default;
    };
    struct PairState {
        PairKey key;
        Ref<Collider> a, b;
        bool trigger = false;
    };
    // One contact point of the step, a being the collider with the lower key.
    struct ContactEntry {
        PairKey key;
        ColliderBinding* a = nullptr;
        ColliderBinding* b = nullptr;
        bool trigger = false;
        btVector3 point{0, 0, 0};
        btVector3 normalOnB{0, 1, 0};  // points from b towards a
        float distance = 0;
    };
    struct ContactEvent {
        enum class Kind : unsigned char { Enter, Stay, Exit };
        Kind kind = Kind::Enter;
        bool trigger = false;
        Ref<Collider> a, b;
        std::size_t firstEntry = 0, entryCount = 0;
    };

    void syncBody(BodyBinding& b);
    void syncCollider(ColliderBinding& c);
    void buildCollider(ColliderBinding& c, BodyBinding* body);
    void detachCollider(ColliderBinding& c, bool rebuildItsBody = true);
    void rebuildBody(BodyBinding& b);
    void applyBodySettings(BodyBinding& b);
    BodyBinding* findBody(const Collider& collider) const;
    std::unique_ptr<btCollisionShape> makeShape(ColliderBinding& c, const ColliderShape& shape);
    btTransform colliderPose(const Collider& collider) const;
    btTransform bodyPose(const BodyBinding& b) const;
    btTransform childPose(const Collider& collider, const BodyBinding& b) const;
    void forgetPairs(const Collider& collider);
    void collectContacts();
    void deliver(const ContactEvent& e);

    PairFilter filter_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<LayeredBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<std::unique_ptr<ColliderBinding>> colliders_;
    std::vector<Collider*> colliderList_;
    std::vector<std::unique_ptr<BodyBinding>> bodies_;
    std::unordered_map<const GameObject*, BodyBinding*> bodyByObject_;
    std::unordered_map<const TriangleMesh*, std::weak_ptr<MeshShapeData>> meshShapes_;
    bool exactRayShapes_ = false;
    bool structureDirty_ = false;    // something joined that is not built yet
    bool attachmentsDirty_ = false;  // a rigidbody came or went
    std::vector<BodyBinding*> writeOrder_;  // bodies, parents first
    bool writeOrderDirty_ = false;

    std::vector<PairState> pairs_;  // touching after the last step, sorted
    std::vector<PairState> nextPairs_;
    std::vector<ContactEntry> entries_;
    std::vector<ContactEvent> events_;
    Collision scratch_;
};

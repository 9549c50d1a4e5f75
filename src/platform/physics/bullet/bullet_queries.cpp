// Ray casts, sphere casts and overlaps against the Bullet world. Every
// callback filters one way only: the query's layer mask against the
// collider's layer (the world's own two-way group test is for contacts).
#include "platform/physics/bullet/bullet_world.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

namespace {

// A trigger is recognised by the Bullet flag that lets contacts be reported without pushing
// anything apart.
bool isTriggerObject(const btCollisionObject* o)
{
    return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// The broadphase test: does the object carry any layer the query wants?
bool wanted(const btBroadphaseProxy* proxy, std::uint32_t mask, bool triggers)
{
    // A body with colliders on layers 2 and 5 has group bits 4 + 32 = 36. A query for layer 5
    // alone passes here even if it then strikes the layer 2 collider, so wantedCollider has to
    // look again at the one that was hit.
    if (!(static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask)) return false;
    return triggers || !isTriggerObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// The exact test once Bullet says which collider (compound child) was hit.
ColliderBinding* wantedCollider(const btCollisionObject* object, int index, std::uint32_t mask)
{
    ColliderBinding* c = BulletWorld::resolve(object, index);
    // The & 31 keeps the shift within the 32 bits of the mask.
    if (!c || !(mask & (1u << (static_cast<unsigned>(c->layer) & 31u)))) return nullptr;
    return c;
}

// Bullet may pass no shape info, which becomes -1. For a convex child of a compound, the triangle
// field holds the child's index.
int shapeIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Bullet's default ray test against convex shapes (the subsimplex cast) can
// report a hit far beyond a small sphere that a long ray passes close by: a
// near miss at a head became a head hit 100 m past it. The GJK cast does not.
constexpr unsigned kExactConvexRays = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

// Keeps the nearest accepted hit. The base class shortens the ray to each hit it records, so a
// later hit can only be as near or nearer, and hit and triangle stay in step with the base's point
// and normal.
struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, std::uint32_t mask, bool triggers)
        : ClosestRayResultCallback(from, to), mask_(mask), triggers_(triggers)
    {
        m_flags |= kExactConvexRays;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return wanted(proxy, mask_, triggers_); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override
    {
        const int index = shapeIndex(r.m_localShapeInfo);
        ColliderBinding* c = wantedCollider(r.m_collisionObject, index, mask_);
        // Returning the fraction unchanged leaves the ray at its present length, so a collider on
        // an unwanted layer does not hide what lies behind it.
        if (!c) return m_closestHitFraction;
        hit = c;
        triangle = index;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    ColliderBinding* hit = nullptr;
    int triangle = -1;

private:
    std::uint32_t mask_;
    bool triggers_;
};

// Gathers the accepted hits in the order Bullet finds them, which is not by distance; raycastAll
// sorts them afterwards.
struct AllRay : btCollisionWorld::RayResultCallback {
    struct Found {
        ColliderBinding* collider;
        float fraction;
        btVector3 normal;
        int triangle;
    };
    AllRay(std::vector<Found>& out, std::uint32_t mask, bool triggers) : found(out), mask_(mask), triggers_(triggers)
    {
        m_flags |= kExactConvexRays;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return wanted(proxy, mask_, triggers_); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override
    {
        const int index = shapeIndex(r.m_localShapeInfo);
        ColliderBinding* c = wantedCollider(r.m_collisionObject, index, mask_);
        if (!c) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        // Bullet may give the normal in the object's own space; it is then turned by the object's
        // rotation, so that Found always holds a world normal.
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        found.push_back({c, r.m_hitFraction, normal, index});
        // This fraction is never lowered here, so the ray keeps its full length.
        return m_closestHitFraction;  // keep going: every hit counts
    }
    std::vector<Found>& found;

private:
    std::uint32_t mask_;
    bool triggers_;
};

// The sphere cast's counterpart of ClosestRay, with the same rule that a rejected collider leaves
// the sweep's length as it is.
struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
    ClosestSweep(const btVector3& from, const btVector3& to, std::uint32_t mask, bool triggers)
        : ClosestConvexResultCallback(from, to), mask_(mask), triggers_(triggers)
    {
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return wanted(proxy, mask_, triggers_); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override
    {
        const int index = shapeIndex(r.m_localShapeInfo);
        ColliderBinding* c = wantedCollider(r.m_hitCollisionObject, index, mask_);
        if (!c) return m_closestHitFraction;
        hit = c;
        triangle = index;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    ColliderBinding* hit = nullptr;
    int triangle = -1;

private:
    std::uint32_t mask_;
    bool triggers_;
};

// Collects each collider that touches the query object once, straight into the caller's list.
struct Overlap : btCollisionWorld::ContactResultCallback {
    Overlap(const btCollisionObject* query, std::vector<Collider*>& out, std::uint32_t mask, bool triggers)
        : query_(query), found(out), mask_(mask), triggers_(triggers)
    {
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return wanted(proxy, mask_, triggers_); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override
    {
        // A positive distance is a gap: Bullet also reports points slightly before touch. Exactly
        // 0 counts as an overlap.
        if (cp.getDistance() > 0) return 0;
        // The query object can be on either side of the pair, so the other side and its index are
        // picked by comparing pointers.
        const bool firstIsQuery = w0->getCollisionObject() == query_;
        ColliderBinding* c = wantedCollider(firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject(),
                                            firstIsQuery ? index1 : index0, mask_);
        // One collider can give several contact points, hence the search before adding it.
        if (c && std::find(found.begin(), found.end(), c->collider) == found.end()) found.push_back(c->collider);
        return 0;
    }

private:
    const btCollisionObject* query_;

public:
    std::vector<Collider*>& found;

private:
    std::uint32_t mask_;
    bool triggers_;
};

}  // namespace

RaycastHit BulletWorld::makeHit(ColliderBinding& binding, const btVector3& point, const btVector3& normal, float distance,
                                int triangleIndex)
{
    Collider& c = *binding.collider;
    RaycastHit hit;
    hit.collider = &c;
    hit.gameObject = &c.gameObject();
    hit.transform = &c.transform();
    // A collider without a body gives a hit with a null rigidbody.
    hit.rigidbody = binding.body ? binding.body->rigidbody : nullptr;
    hit.point = toVec3(point);
    // A normal close to zero is passed on as it is, because normalising it would divide by almost
    // nothing.
    hit.normal = toVec3(normal.fuzzyZero() ? normal : normal.normalized());
    hit.distance = distance;
    // For other shapes the index may be that of a compound child, which would mislead a caller
    // looking for a triangle.
    hit.triangleIndex = binding.local.kind == ColliderShape::Kind::Mesh ? triangleIndex : -1;
    return hit;
}

// Turns a direction of any length into a unit vector and a capped length; both are written only
// when it returns true. A direction of (0, 3, 4) has length 5 and gives (0, 0.6, 0.8), so the
// direction's own length does not affect the reach.
bool BulletWorld::prepareCast(const Vec3& direction, float maxDistance, Vec3& unit, float& length)
{
    const float len = glm::length(direction);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(len > 1e-12f) || !(maxDistance > 0)) return false;
    unit = direction / len;
    length = std::min(maxDistance, Physics::kMaxCastDistance);
    return true;
}

bool BulletWorld::raycastPlain(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit,
                               std::uint32_t mask, QueryTriggers triggers)
{
    Vec3 unit;
    float length;
    if (!prepareCast(direction, maxDistance, unit, length)) return false;
    syncIfStructureChanged();
    const btVector3 from = toBt(origin), to = toBt(origin + unit * length);
    ClosestRay cb(from, to, mask, triggers == QueryTriggers::Collide);
    world_->rayTest(from, to, cb);
    if (!cb.hit) return false;
    // The fraction runs along a segment of the given length: 0.2 of a 50 m ray is a distance of
    // 10. A null hit suits callers that only need yes or no.
    if (hit) *hit = makeHit(*cb.hit, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction * length, cb.triangle);
    return true;
}

int BulletWorld::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, std::vector<RaycastHit>& hits,
                            std::uint32_t mask, QueryTriggers triggers)
{
    // Cleared before the early return, so a refused cast leaves no hits from an earlier call.
    hits.clear();
    Vec3 unit;
    float length;
    if (!prepareCast(direction, maxDistance, unit, length)) return 0;
    syncIfStructureChanged();
    const btVector3 from = toBt(origin), to = toBt(origin + unit * length);
    // Keeps its capacity between calls, so repeated casts on a thread seldom allocate; it has to
    // be emptied each time.
    thread_local std::vector<AllRay::Found> found;
    found.clear();
    AllRay cb(found, mask, triggers == QueryTriggers::Collide);
    world_->rayTest(from, to, cb);
    std::sort(found.begin(), found.end(), [](const AllRay::Found& a, const AllRay::Found& b) { return a.fraction < b.fraction; });
    // A collider can appear more than once, as when the ray crosses two triangles of one mesh. The
    // point is read off the segment: fraction 0.25 from x = 0 to x = 100 is x = 25.
    for (const AllRay::Found& f : found)
        hits.push_back(makeHit(*f.collider, from.lerp(to, f.fraction), f.normal, f.fraction * length, f.triangle));
    return static_cast<int>(hits.size());
}

bool BulletWorld::sphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance, RaycastHit& hit,
                             std::uint32_t mask, QueryTriggers triggers)
{
    Vec3 unit;
    float length;
    if (!prepareCast(direction, maxDistance, unit, length) || !(radius > 0)) return false;
    syncIfStructureChanged();
    const btSphereShape sphere(radius);
    const btVector3 from = toBt(origin), to = toBt(origin + unit * length);
    const btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
    ClosestSweep cb(from, to, mask, triggers == QueryTriggers::Collide);
    world_->convexSweepTest(&sphere, start, end, cb);
    if (!cb.hit) return false;
    // The distance is how far the sphere's centre travels, not how far away the hit point is: a
    // sphere of radius 0.5 sent straight at a wall 10 m away gives about 9.5, with the point on
    // the wall.
    hit = makeHit(*cb.hit, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction * length, cb.triangle);
    return true;
}

int BulletWorld::overlapSphere(const Vec3& position, float radius, std::vector<Collider*>& results, std::uint32_t mask,
                               QueryTriggers triggers)
{
    results.clear();
    // Refuses a negative or NaN radius but lets 0 through, which the next steps treat as a point
    // test with a tiny sphere.
    if (!(radius >= 0)) return 0;
    syncIfStructureChanged();
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The query object is never added to the world, so both it and its shape can live on the stack
    // for the length of this call.
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(position)));
    Overlap cb(&query, results, mask, triggers == QueryTriggers::Collide);
    world_->contactTest(&query, cb);
    return static_cast<int>(results.size());
}

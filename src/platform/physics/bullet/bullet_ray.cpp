// The closest-hit ray cast, done here rather than through Bullet's world
// query: a front-to-back walk of the broadphase trees that stops at the
// nearest hit so far, the layer mask checked before any shape is tested, and
// exact ray tests for spheres, capsules and boxes when asked (Bullet's
// generic convex cast for them costs the most in a busy level). Triangle
// meshes, anything else, and every shape while the exact tests are off go to
// Bullet's own per-object ray test.
#include "platform/physics/bullet/bullet_world.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/ray_shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

bool isTrigger(const btCollisionObject* o) { return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0; }

bool layerWanted(const ColliderBinding* c, std::uint32_t mask)
{
    return c && (mask & (1u << (static_cast<unsigned>(c->layer) & 31u)));
}

glm::dvec3 toD(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Bullet's per-object test, for the shapes not done here: the hit must be
// nearer than the best so far, and only the mask's layers count.
struct SingleRay : btCollisionWorld::ClosestRayResultCallback {
    SingleRay(const btVector3& from, const btVector3& to, std::uint32_t mask, btScalar closest, int child)
        : ClosestRayResultCallback(from, to), mask_(mask), child_(child)
    {
        m_closestHitFraction = closest;
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override
    {
        const int index = child_ >= 0 ? child_ : r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderBinding* c = BulletWorld::resolve(r.m_collisionObject, index);
        if (!layerWanted(c, mask_)) return m_closestHitFraction;
        hit = c;
        triangle = index;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    ColliderBinding* hit = nullptr;
    int triangle = -1;

private:
    std::uint32_t mask_;
    int child_;
};

class RayWalk {
public:
    RayWalk(const btVector3& from, const btVector3& to, std::uint32_t mask, bool triggers, bool exact)
        : from_(from), to_(to), mask_(mask), triggers_(triggers), exact_(exact)
    {
        origin_ = toD(from);
        const glm::dvec3 d = toD(to) - origin_;
        length_ = glm::length(d);
        dir_ = d / length_;
        best_ = length_;
        const btVector3 df = to - from;
        for (int i = 0; i < 3; ++i) {
            invDir_[i] = df[i] != 0 ? 1.0f / df[i] : 1e30f;
            negative_[i] = invDir_[i] < 0;
        }
    }

    void walk(const btDbvtNode* root)
    {
        float enter;
        if (!root || !boxEnter(root->volume, enter)) return;
        // Each node's box is tested once, when its parent is opened; the entry
        // kept with it culls it if a nearer hit turned up meanwhile.
        struct Entry {
            const btDbvtNode* node;
            float enter;
        };
        thread_local std::vector<Entry> stack;
        stack.clear();
        stack.push_back({root, enter});
        while (!stack.empty()) {
            const Entry e = stack.back();
            stack.pop_back();
            if (e.enter > limit()) continue;
            const btDbvtNode* node = e.node;
            if (node->isleaf()) {
                visit(static_cast<const btBroadphaseProxy*>(node->data));
                continue;
            }
            float e0, e1;
            const bool h0 = boxEnter(node->childs[0]->volume, e0), h1 = boxEnter(node->childs[1]->volume, e1);
            // Nearer child on top, so a near hit culls the far one.
            if (h0 && h1) {
                const bool firstNearer = e0 <= e1;
                stack.push_back(firstNearer ? Entry{node->childs[1], e1} : Entry{node->childs[0], e0});
                stack.push_back(firstNearer ? Entry{node->childs[0], e0} : Entry{node->childs[1], e1});
            } else if (h0) {
                stack.push_back({node->childs[0], e0});
            } else if (h1) {
                stack.push_back({node->childs[1], e1});
            }
        }
    }

    ColliderBinding* hit() const { return hit_; }
    int triangle() const { return triangle_; }
    float fraction() const { return fraction_; }
    btVector3 normal() const { return btVector3(static_cast<float>(normal_.x), static_cast<float>(normal_.y), static_cast<float>(normal_.z)); }

private:
    // Slab test of the ray (as a fraction of from..to) against a node's box, up to the best hit so far.
    // A little past the best hit so far: boxes are float and touching ones must not be lost.
    float limit() const { return fraction_ * 1.0001f + 1e-6f; }

    bool boxEnter(const btDbvtVolume& v, float& enter) const
    {
        const btVector3& lo = v.Mins();
        const btVector3& hi = v.Maxs();
        float tMin = 0, tMax = limit();
        for (int i = 0; i < 3; ++i) {
            const float t0 = ((negative_[i] ? hi : lo)[i] - from_[i]) * invDir_[i];
            const float t1 = ((negative_[i] ? lo : hi)[i] - from_[i]) * invDir_[i];
            tMin = std::max(tMin, t0);
            tMax = std::min(tMax, t1);
        }
        enter = tMin;
        return tMin <= tMax;
    }

    void visit(const btBroadphaseProxy* proxy)
    {
        if (!(static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask_)) return;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!triggers_ && isTrigger(object)) return;
        testShape(object, object->getCollisionShape(), object->getWorldTransform(), -1);
    }

    void testShape(const btCollisionObject* object, const btCollisionShape* shape, const btTransform& pose, int child)
    {
        const int type = shape->getShapeType();
        if (type == COMPOUND_SHAPE_PROXYTYPE) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                if (!layerWanted(BulletWorld::resolve(object, i), mask_)) continue;
                testShape(object, compound->getChildShape(i), pose * compound->getChildTransform(i), i);
            }
            return;
        }
        if (!exact_ || (type != SPHERE_SHAPE_PROXYTYPE && type != CAPSULE_SHAPE_PROXYTYPE && type != BOX_SHAPE_PROXYTYPE)) {
            bullet(object, shape, pose, child);
            return;
        }
        ColliderBinding* binding = BulletWorld::resolve(object, child);
        if (!layerWanted(binding, mask_)) return;
        // Into the shape's frame.
        const btMatrix3x3& basis = pose.getBasis();
        const glm::dvec3 p = origin_ - toD(pose.getOrigin());
        glm::dvec3 lo, ld;
        for (int i = 0; i < 3; ++i) {
            const glm::dvec3 axis(basis[0][i], basis[1][i], basis[2][i]);
            lo[i] = glm::dot(axis, p);
            ld[i] = glm::dot(axis, dir_);
        }
        RayShapeHit h;
        RayShapes::Result found = RayShapes::Miss;
        if (type == SPHERE_SHAPE_PROXYTYPE) {
            found = RayShapes::sphere(lo, ld, static_cast<const btSphereShape*>(shape)->getRadius(), best_, h);
        } else if (type == CAPSULE_SHAPE_PROXYTYPE) {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            glm::dvec3 a(0), b(0);
            a[capsule->getUpAxis()] = -capsule->getHalfHeight();
            b[capsule->getUpAxis()] = capsule->getHalfHeight();
            found = RayShapes::capsule(lo, ld, a, b, capsule->getRadius(), best_, h);
        } else {
            const auto* box = static_cast<const btBoxShape*>(shape);
            found = RayShapes::box(lo, ld, toD(box->getHalfExtentsWithMargin()), box->getMargin(), best_, h);
        }
        if (found == RayShapes::Inside) {
            // Starting inside: whatever Bullet's test makes of it, as before.
            bullet(object, shape, pose, child);
            return;
        }
        if (found != RayShapes::Hit || !(h.t < best_)) return;
        best_ = h.t;
        fraction_ = static_cast<float>(h.t / length_);
        hit_ = binding;
        triangle_ = child;
        for (int i = 0; i < 3; ++i) normal_[i] = basis[i][0] * h.normal.x + basis[i][1] * h.normal.y + basis[i][2] * h.normal.z;
    }

    // child: the compound child the shape is (its hits carry no index of their own), or -1.
    void bullet(const btCollisionObject* object, const btCollisionShape* shape, const btTransform& pose, int child)
    {
        SingleRay cb(from_, to_, mask_, fraction(), child);
        const btTransform fromPose(btMatrix3x3::getIdentity(), from_), toPose(btMatrix3x3::getIdentity(), to_);
        btCollisionWorld::rayTestSingle(fromPose, toPose, const_cast<btCollisionObject*>(object), shape, pose, cb);
        if (!cb.hit) return;
        const double t = static_cast<double>(cb.m_closestHitFraction) * length_;
        if (!(t < best_)) return;
        best_ = t;
        fraction_ = cb.m_closestHitFraction;  // as Bullet gave it, so its hits come out bit for bit
        hit_ = cb.hit;
        triangle_ = cb.triangle;
        normal_ = toD(cb.m_hitNormalWorld);
    }

    btVector3 from_, to_;
    glm::dvec3 origin_, dir_;
    double length_ = 0, best_ = 0;
    float fraction_ = 1;
    btVector3 invDir_;
    int negative_[3] = {0, 0, 0};
    std::uint32_t mask_;
    bool triggers_;
    bool exact_;
    ColliderBinding* hit_ = nullptr;
    int triangle_ = -1;
    glm::dvec3 normal_{0, 1, 0};
};

}  // namespace

bool BulletWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit,
                          std::uint32_t mask, QueryTriggers triggers)
{
    Vec3 unit;
    float length;
    if (!prepareCast(direction, maxDistance, unit, length)) return false;
    syncIfStructureChanged();
    const btVector3 from = toBt(origin), to = toBt(origin + unit * length);
    RayWalk walk(from, to, mask, triggers == QueryTriggers::Collide, exactRayShapes_);
    // The moving set is opened only when it holds a layer the mask wants.
    if (broadphase_->movingGroups() & mask) walk.walk(broadphase_->m_sets[0].m_root);
    walk.walk(broadphase_->m_sets[1].m_root);
    if (!walk.hit()) return false;
    if (!hit) return true;
    btVector3 point;
    point.setInterpolate3(from, to, walk.fraction());  // as Bullet's callback places it
    *hit = makeHit(*walk.hit(), point, walk.normal(), walk.fraction() * length, walk.triangle());
    return true;
}

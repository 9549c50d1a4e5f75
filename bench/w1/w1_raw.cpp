/*
 * Runs the workload directly on Bullet and Detour, with the soldiers held in a plain array.
 * build() fills the physics world, bake() reads its static boxes back as triangles and makes the
 * navmesh and its query, and spawn() adds one kinematic body per soldier; the calls must come in
 * that order before frame(). Each frame gives every soldier a sight ray, a decision and a move,
 * with path searches on demand, and then advances physics by one step. The logic time ends before
 * that step.
 */
#include "w1_raw.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>

#include "w1_clock.h"
#include "w1_raw_bake.h"
#include "w1_soldier.h"

// A header/library precision mismatch gives rays with no hits, then a crash.
static_assert(sizeof(btScalar) == sizeof(float), "W1 expects Bullet's float build (bullet.pc)");

namespace w1 {
namespace {

// Rays carry their own QUERY group and every body accepts only it: static
// and kinematic bodies never need contact pairs (Bullet's default for them),
// and filters are checked both ways.
enum Group : int { kStatic = 1 << 0, kPlayer = 1 << 1, kSoldier = 1 << 2, kQuery = 1 << 3 };

// Snap search box: a small vertical reach keeps ground points off the box-top islands.
constexpr float kSnapHalfExtents[3] = {2.0f, 1.0f, 2.0f};
// Size of the polygon buffer a path search writes to. A longer route is cut short and counted in
// truncatedQueries.
constexpr int kMaxPathPolys = 1024;
// Search nodes the query may use for one path. When they run out, the search gives up early and is
// counted as truncated too.
constexpr int kMaxSearchNodes = 2048;

// 1.8 / 2 = 0.9: the distance from a soldier's feet to its body's origin.
constexpr float kCapsuleCentreHeight = static_cast<float>(kSoldierHeight / 2);

// 12 outward-facing triangles (Recast's walkable test reads the winding).
void appendBox(Triangles& out, const btTransform& at, const btVector3& half)
{
    // Number of vertices already in the list, at three floats each. It shifts this box's corner
    // numbers: the second box starts at 24 / 3 = 8.
    const int base = static_cast<int>(out.verts.size() / 3);
    std::array<btVector3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the signs. Corner 5 is binary 101, so it lies at +x, -y,
        // +z.
        const btVector3 local((i & 1) ? half.x() : -half.x(), (i & 2) ? half.y() : -half.y(), (i & 4) ? half.z() : -half.z());
        corners[static_cast<std::size_t>(i)] = at * local;
        out.verts.insert(out.verts.end(), {corners[static_cast<std::size_t>(i)].x(), corners[static_cast<std::size_t>(i)].y(),
                                           corners[static_cast<std::size_t>(i)].z()});
    }
    // Each face's corners in cyclic order (bit 0: +x, bit 1: +y, bit 2: +z).
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    const btVector3 centre = at.getOrigin();
    for (const auto& f : kFaces) {
        // Splits the face into two triangles along the diagonal from its first to its third
        // corner.
        for (const auto& tri : {std::array<int, 3>{f[0], f[1], f[2]}, std::array<int, 3>{f[0], f[2], f[3]}}) {
            const btVector3& a = corners[static_cast<std::size_t>(tri[0])];
            const btVector3& b = corners[static_cast<std::size_t>(tri[1])];
            const btVector3& c = corners[static_cast<std::size_t>(tri[2])];
            // Compares the triangle's normal with the direction from the box centre to the
            // triangle, and swaps the last two corners if they disagree. For half sizes of 1,
            // corners 0, 2, 6 give the normal (4, 0, 0) while the face lies at x = -1. The product
            // is -4, so the triangle is stored as 0, 6, 2.
            const bool outward = (b - a).cross(c - a).dot((a + b + c) / 3 - centre) > 0;
            out.tris.insert(out.tris.end(), {base + tri[0], base + (outward ? tri[1] : tri[2]), base + (outward ? tri[2] : tri[1])});
        }
    }
}

class RawVariant final : public Variant {
public:
    explicit RawVariant(int tileCells) : tileCells_(tileCells)
    {
        world_->setForceUpdateAllAabbs(false);  // static bodies never move
        world_->setInternalTickCallback(&RawVariant::onPhysicsStep, this);
    }

    // The bodies are taken out while the world still exists, since the members are destroyed only
    // after this body has run.
    ~RawVariant() override
    {
        for (auto& body : bodies_) world_->removeRigidBody(body.get());
    }

    const char* name() const override { return "raw"; }

    void build(const Level& level) override
    {
        // Kept for act(), which gets the level in every frame.
        level_ = level;
        addStaticBox(level.ground);
        for (const Box& box : level.boxes) addStaticBox(box);
        auto& sphere = shapes_.emplace_back(std::make_unique<btSphereShape>(static_cast<btScalar>(kPlayerRadius)));
        player_ = addBody(sphere.get(), btVector3(kPlayerPoint.x, kPlayerPoint.y, kPlayerPoint.z), kPlayer, false);
    }

    int bake() override
    {
        // The triangles come from the physics world, so without build() there would be nothing to
        // bake.
        RawNavMesh baked = bakeRawNavMesh(gatherStaticTriangles(), tileCells_);
        navMesh_ = std::move(baked.mesh);
        query_.reset(dtAllocNavMeshQuery());
        // The query keeps a pointer to the navmesh, which therefore has to be in its final place
        // in navMesh_ by now.
        if (!query_ || dtStatusFailed(query_->init(navMesh_.get(), kMaxSearchNodes)))
            throw std::runtime_error("navmesh query init failed");
        return baked.polygons;
    }

    void spawn(const std::vector<Vec3d>& spawns) override
    {
        soldiers_.reserve(spawns.size());
        soldierBodies_.reserve(spawns.size());
        // One capsule shape serves all soldiers. Bullet's capsule height leaves out the two round
        // caps, so 1.8 - 2 * 0.4 = 1.0 is passed for a soldier 1.8 tall. The reference stays valid
        // in the loop, as addBody() does not touch shapes_.
        auto& capsule = shapes_.emplace_back(
            std::make_unique<btCapsuleShape>(static_cast<btScalar>(kSoldierRadius),
                                             static_cast<btScalar>(kSoldierHeight - 2 * kSoldierRadius)));
        for (std::size_t i = 0; i < spawns.size(); ++i) {
            const Soldier& s = soldiers_.emplace_back(makeSoldier(static_cast<int>(i), spawns[i]));
            // Pushed in the same order as soldiers_, so frame() can use one index for both.
            soldierBodies_.push_back(addBody(capsule.get(), capsuleOrigin(s.pos), kSoldier, true));
        }
    }

    std::int64_t frame(Counters& counters) override
    {
        const std::int64_t logicStart = nowNs();
        for (std::size_t i = 0; i < soldiers_.size(); ++i) {
            Soldier& s = soldiers_[i];
            // Soldiers that moved earlier in this loop cannot block this ray, because its mask
            // leaves out their group.
            const bool sees = seesPlayer(s);
            ++counters.raysCast;
            if (sees) ++counters.raysSawPlayer;
            think(s, sees, counters);
            // The lambda hands act() this variant's path search, bound to the counters of the
            // current frame.
            act(s, level_, counters, [this, &counters](const glm::vec3& from, const glm::vec3& goal, std::vector<glm::vec3>& path) {
                findPath(from, goal, path, counters);
            });
            // The body has no motion state, so its new position is written to it directly. The
            // step below then works with it.
            soldierBodies_[i]->setWorldTransform(btTransform(btMatrix3x3::getIdentity(), capsuleOrigin(s.pos)));
        }
        // Taken before the physics step, so the time covers rays, decisions, path searches and
        // body updates only.
        const std::int64_t logicNs = nowNs() - logicStart;
        stepCounters_ = &counters;
        // The time passed equals the fixed step, and at most one substep is allowed, so this call
        // makes one internal step.
        world_->stepSimulation(kDt, 1, kDt);
        stepCounters_ = nullptr;
        return logicNs;
    }

private:
    // Bullet hands the world to the callback, and its user info is the variant registered in the
    // constructor. Steps outside frame() find a null counter pointer and are not counted.
    static void onPhysicsStep(btDynamicsWorld* world, btScalar)
    {
        auto* self = static_cast<RawVariant*>(world->getWorldUserInfo());
        if (self->stepCounters_) ++self->stepCounters_->physicsSteps;
    }

    // The body's origin is the capsule's centre; the soldier's feet are 0.9 below it.
    static btVector3 capsuleOrigin(const glm::vec3& feet) { return btVector3(feet.x, feet.y + kCapsuleCentreHeight, feet.z); }

    void addStaticBox(const Box& box)
    {
        // Bullet's box shape takes half sizes, while the layout stores full ones.
        const btVector3 half(static_cast<btScalar>(box.size.x / 2), static_cast<btScalar>(box.size.y / 2),
                             static_cast<btScalar>(box.size.z / 2));
        auto& shape = shapes_.emplace_back(std::make_unique<btBoxShape>(half));
        addBody(shape.get(), btVector3(box.centre.x, box.centre.y, box.centre.z), kStatic, false);
    }

    btRigidBody* addBody(btCollisionShape* shape, const btVector3& origin, int group, bool kinematic)
    {
        // Zero mass makes the body immovable for the solver, and the null pointer means that it
        // has no motion state.
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
        info.m_startWorldTransform = btTransform(btMatrix3x3::getIdentity(), origin);
        // bodies_ owns the body. The raw pointer returned stays valid when the vector grows,
        // because only the unique_ptr is moved.
        auto& body = bodies_.emplace_back(std::make_unique<btRigidBody>(info));
        if (kinematic) {
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // Keeps the body active. With the update of all bounding boxes switched off, only
            // active bodies get theirs refreshed, and a soldier must not drop out of that while it
            // stands still.
            body->setActivationState(DISABLE_DEACTIVATION);
        }
        world_->addRigidBody(body.get(), group, kQuery);
        return body.get();
    }

    // The triangles of every static box collider, read back from the physics world.
    Triangles gatherStaticTriangles() const
    {
        Triangles out;
        const btCollisionObjectArray& objects = world_->getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            const btCollisionObject* object = objects[i];
            // Leaves out the player and, if they exist already, the soldiers: only the ground and
            // the boxes may shape the navmesh.
            if (!(object->getBroadphaseHandle()->m_collisionFilterGroup & kStatic)) continue;
            const btCollisionShape* shape = object->getCollisionShape();
            if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) continue;
            const auto* box = static_cast<const btBoxShape*>(shape);
            appendBox(out, object->getWorldTransform(), box->getHalfExtentsWithMargin());  // whole boxes: Bullet keeps its margin inside them
        }
        return out;
    }

    bool seesPlayer(const Soldier& s) const
    {
        const glm::vec3 head = headOf(s);
        const glm::vec3 toPlayer = glm::vec3(kPlayerPoint.x, kPlayerPoint.y, kPlayerPoint.z) - head;
        // The ray has a fixed length and does not stop at the player, so a player farther away
        // than kRayLength is not seen.
        const glm::vec3 end = head + kRayLength * glm::normalize(toPlayer);
        const btVector3 from(head.x, head.y, head.z);
        const btVector3 to(end.x, end.y, end.z);
        btCollisionWorld::ClosestRayResultCallback hit(from, to);
        // Must be set, as bodies accept only this group. Bullet's default ray group is 1, and 1 &
        // 8 is 0, so every body would be ignored.
        hit.m_collisionFilterGroup = kQuery;
        hit.m_collisionFilterMask = kStatic | kPlayer;
        world_->rayTest(from, to, hit);
        // The callback keeps the closest hit, so a box in front of the player is reported instead
        // of the player and blocks the view.
        return hit.hasHit() && hit.m_collisionObject == player_;
    }

    // Snap both ends, search, string-pull. No route (or a partial one) gives an empty path.
    void findPath(const glm::vec3& from, const glm::vec3& goal, std::vector<glm::vec3>& path, Counters& counters)
    {
        // Cleared first, so each early return below leaves the caller with an empty path.
        path.clear();
        const float fromPt[3] = {from.x, from.y, from.z};
        const float goalPt[3] = {goal.x, goal.y, goal.z};
        float start[3];
        float end[3];
        dtPolyRef startRef = 0;
        dtPolyRef endRef = 0;
        // Detour reports success even when no polygon lies in the search box, and leaves the
        // reference at 0, so both have to be tested.
        if (dtStatusFailed(query_->findNearestPoly(fromPt, kSnapHalfExtents, &filter_, &startRef, start)) || startRef == 0) return;
        if (dtStatusFailed(query_->findNearestPoly(goalPt, kSnapHalfExtents, &filter_, &endRef, end)) || endRef == 0) return;

        int polyCount = 0;
        const dtStatus found = query_->findPath(startRef, endRef, start, end, &filter_, polys_.data(), &polyCount, kMaxPathPolys);
        // Counted before the return below, because a search that runs out of nodes also comes back
        // as a partial result and would leave unnoticed.
        if (dtStatusDetail(found, DT_OUT_OF_NODES) || dtStatusDetail(found, DT_BUFFER_TOO_SMALL)) ++counters.truncatedQueries;
        // A partial result leads to the reachable polygon nearest the goal, not to the goal, so it
        // is dropped.
        if (dtStatusFailed(found) || dtStatusDetail(found, DT_PARTIAL_RESULT) || polyCount == 0) return;

        int pointCount = 0;
        const dtStatus pulled = query_->findStraightPath(start, end, polys_.data(), polyCount, straight_.data(), nullptr, nullptr,
                                                         &pointCount, static_cast<int>(kMaxPathPoints));
        // A full point buffer is not a failure for Detour: the path is counted as truncated, but
        // the points that fitted are still used.
        if (dtStatusDetail(pulled, DT_BUFFER_TOO_SMALL)) ++counters.truncatedQueries;
        if (dtStatusFailed(pulled)) return;
        for (int i = 0; i < pointCount; ++i) {
            // Points are packed as x, y, z, so point 2 starts at float 6.
            const float* p = &straight_[static_cast<std::size_t>(i) * 3];
            path.emplace_back(p[0], p[1], p[2]);
        }
    }

    int tileCells_;
    Level level_;
    std::vector<Soldier> soldiers_;
    // Not owned; entry i belongs to soldiers_[i].
    std::vector<btRigidBody*> soldierBodies_;
    // Not owned; set by build() and compared with ray hits in seesPlayer().
    btRigidBody* player_ = nullptr;

    // Declared before the world: the world is destroyed first and still reads them.
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    // The order of these members matters: the dispatcher needs the configuration, and the world
    // needs all four objects above it, both when it is made and when it is destroyed.
    std::unique_ptr<btDefaultCollisionConfiguration> config_ = std::make_unique<btDefaultCollisionConfiguration>();
    std::unique_ptr<btCollisionDispatcher> dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    std::unique_ptr<btDbvtBroadphase> broadphase_ = std::make_unique<btDbvtBroadphase>();
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    std::unique_ptr<btDiscreteDynamicsWorld> world_ =
        std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    // Null except during the physics step in frame().
    Counters* stepCounters_ = nullptr;

    std::unique_ptr<dtNavMesh, FreeWith<dtFreeNavMesh>> navMesh_;
    // Declared after navMesh_, so it is destroyed before the mesh it points to.
    std::unique_ptr<dtNavMeshQuery, FreeWith<dtFreeNavMeshQuery>> query_;
    dtQueryFilter filter_;
    // This buffer and the next are scratch space, overwritten by each findPath() call, so a search
    // needs no allocation for them. Their contents mean nothing between calls, and two searches
    // must not run at once on one variant.
    std::array<dtPolyRef, kMaxPathPolys> polys_{};
    std::array<float, kMaxPathPoints * 3> straight_{};
};

}  // namespace

std::unique_ptr<Variant> makeRawVariant(int tileCells) { return std::make_unique<RawVariant>(tileCells); }

}  // namespace w1

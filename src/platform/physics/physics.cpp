/*
 * Static front door through which game code reaches the current physics world. Queries are
 * forwarded to the Bullet back-end and find nothing while no world exists. Layer switches and
 * gravity live in PhysicsSettings; changing them updates the settings first and then notifies the
 * world, if there is one. Nothing is synced before a query, so objects moved since the last sync
 * need syncTransforms() first.
 */
#include "platform/physics/physics.h"

#include "platform/physics/bullet/bullet_world.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/physics_world.h"

namespace {
BulletWorld* world()
{
    // Looked up on each call rather than kept, because the current world can be absent.
    PhysicsWorld* w = PhysicsWorld::current();
    return w ? &w->backend() : nullptr;
}
}  // namespace

bool Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                      std::uint32_t layerMask, QueryTriggers triggers)
{
    BulletWorld* w = world();
    // Without a world the call stops at the null check and leaves hit untouched.
    return w && w->raycast(origin, direction, maxDistance, &hit, layerMask, triggers);
}

bool Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, std::uint32_t layerMask,
                      QueryTriggers triggers)
{
    BulletWorld* w = world();
    // The null hit asks for a yes or no only.
    return w && w->raycast(origin, direction, maxDistance, nullptr, layerMask, triggers);
}

bool Physics::raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask, QueryTriggers triggers)
{
    return raycast(ray.origin, ray.direction, maxDistance, hit, layerMask, triggers);
}

bool Physics::linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, std::uint32_t layerMask, QueryTriggers triggers)
{
    // From (0, 0, 0) to (0, 3, 4) this passes direction (0, 3, 4) and distance 5. The direction is
    // not unit length, so the distance has to be read in world units, not as a multiple of the
    // direction.
    return raycast(start, end - start, glm::length(end - start), hit, layerMask, triggers);
}

std::vector<RaycastHit> Physics::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            std::uint32_t layerMask, QueryTriggers triggers)
{
    std::vector<RaycastHit> hits;
    raycastAll(origin, direction, maxDistance, hits, layerMask, triggers);
    return hits;
}

int Physics::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, std::vector<RaycastHit>& hits,
                        std::uint32_t layerMask, QueryTriggers triggers)
{
    // Cleared before the world check, so a reused vector holds no old hits even when the result is
    // 0. The vector keeps its capacity for the next call.
    hits.clear();
    BulletWorld* w = world();
    return w ? w->raycastAll(origin, direction, maxDistance, hits, layerMask, triggers) : 0;
}

bool Physics::sphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float maxDistance,
                         std::uint32_t layerMask, QueryTriggers triggers)
{
    BulletWorld* w = world();
    return w && w->sphereCast(origin, radius, direction, maxDistance, hit, layerMask, triggers);
}

std::vector<Collider*> Physics::overlapSphere(const Vec3& position, float radius, std::uint32_t layerMask,
                                              QueryTriggers triggers)
{
    std::vector<Collider*> found;
    overlapSphere(position, radius, found, layerMask, triggers);
    return found;
}

int Physics::overlapSphere(const Vec3& position, float radius, std::vector<Collider*>& results, std::uint32_t layerMask,
                           QueryTriggers triggers)
{
    // As in raycastAll(), old results go even when there is no world.
    results.clear();
    BulletWorld* w = world();
    return w ? w->overlapSphere(position, radius, results, layerMask, triggers) : 0;
}

void Physics::ignoreLayerCollision(int layerA, int layerB, bool ignore)
{
    // Layers are bit positions in a 32-bit mask; a shift by 32 or more would be undefined, so such
    // a pair is ignored.
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return;
    // Setting a pair to the state it already has does not trigger layerTableChanged().
    if (getIgnoreLayerCollision(layerA, layerB) == ignore) return;
    // The table stores which pairs do collide, hence the negation.
    PhysicsSettings::setCollision(layerA, layerB, !ignore);
    if (PhysicsWorld* w = PhysicsWorld::current()) w->layerTableChanged();
}

bool Physics::getIgnoreLayerCollision(int layerA, int layerB)
{
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return false;
    // For layerB = 3 the tested bit is 8: set means the pair collides and the answer is false.
    // Out-of-range layers also answer false, that is, not ignored.
    return !(PhysicsSettings::collisionMask(layerA) & (1u << layerB));
}

Vec3 Physics::gravity() { return PhysicsSettings::gravity(); }

void Physics::setGravity(const Vec3& g)
{
    // Stored before the world is told, so the new value is already in place when gravityChanged()
    // runs.
    PhysicsSettings::setGravity(g);
    if (PhysicsWorld* w = PhysicsWorld::current()) w->gravityChanged();
}

void Physics::syncTransforms()
{
    if (PhysicsWorld* w = PhysicsWorld::current()) w->syncTransforms();
}

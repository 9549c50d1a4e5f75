// Physics: the queries and settings game code uses (ray and sphere casts with
// layer masks, overlaps, layer-pair collision switches, gravity). Every call
// answers from the physics world as of its last sync: the start of each frame
// and each fixed step (syncTransforms() forces one after moving objects).
#pragma once

#include "platform/core/math.h"
#include "platform/render/camera.h"

#include <cstdint>
#include <limits>
#include <vector>

class Collider;
class GameObject;
class Transform;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;  // the collider's transform
    Rigidbody* rigidbody = nullptr;  // the collider's attached rigidbody, may be null
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float distance = 0.0f;
    int triangleIndex = -1;  // mesh colliders only
};

// Whether queries see trigger colliders.
enum class QueryTriggers { Ignore, Collide };

class Physics {
public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr int kIgnoreRaycastLayer = 2;
    // Every layer but "Ignore Raycast".
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Longer casts are cut to this (keeps float precision in the hit distance).
    static constexpr float kMaxCastDistance = 100000.0f;

    // The nearest hit along the ray within maxDistance; false when none.
    static bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                        std::uint32_t layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Ignore);
    static bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                        std::uint32_t layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Ignore);
    static bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        std::uint32_t layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Ignore);
    // Anything between two points.
    static bool linecast(const Vec3& start, const Vec3& end, RaycastHit& hit,
                         std::uint32_t layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Ignore);

    // Every hit along the ray, nearest first. The second form reuses the
    // caller's vector and returns the count.
    static std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                              std::uint32_t layerMask = kDefaultRaycastLayers,
                                              QueryTriggers triggers = QueryTriggers::Ignore);
    static int raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, std::vector<RaycastHit>& hits,
                          std::uint32_t layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Ignore);

    // A sphere swept along the ray; colliders it already overlaps at the start are not reported.
    static bool sphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, std::uint32_t layerMask = kDefaultRaycastLayers,
                           QueryTriggers triggers = QueryTriggers::Ignore);

    // Colliders touching or inside the sphere (each once).
    static std::vector<Collider*> overlapSphere(const Vec3& position, float radius, std::uint32_t layerMask = kAllLayers,
                                                QueryTriggers triggers = QueryTriggers::Ignore);
    static int overlapSphere(const Vec3& position, float radius, std::vector<Collider*>& results,
                             std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);

    // Layer pairs that pass through each other (contacts and triggers). The
    // table is reset when a physics world starts.
    static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool getIgnoreLayerCollision(int layerA, int layerB);

    static Vec3 gravity();
    static void setGravity(const Vec3& g);

    // Brings every collider and kinematic body to its transform now.
    static void syncTransforms();
};

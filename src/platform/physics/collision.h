// What a collision callback receives: the other side of the contact, the
// relative velocity at first touch and the contact points.
#pragma once

#include "platform/core/math.h"

#include <vector>

class Collider;
class GameObject;
class Transform;
class Rigidbody;

struct ContactPoint {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};     // from the other collider towards this one
    float separation = 0.0f;  // negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;  // the other collider
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Rigidbody* rigidbody = nullptr;  // the other's rigidbody, may be null
    // The other's velocity minus this one's, taken before the step's
    // collision response (so it is the speed of impact on enter).
    Vec3 relativeVelocity{0, 0, 0};
    std::vector<ContactPoint> contacts;
};

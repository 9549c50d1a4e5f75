// Rigidbody: makes its object (and the colliders on it and on children
// without a rigidbody of their own) a moving body. Dynamic bodies are moved
// by the simulation, which writes their transform after each fixed step;
// kinematic ones follow their transform and push dynamic ones. The body's
// origin (and centre of mass) is the object's position.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/data/field_reader.h"

struct BodyBinding;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Frozen axes. Scene files write a number, a name or a list of names
// ("FreezeRotation", ["FreezePositionX", "FreezeRotationY"]).
struct RigidbodyConstraints {
    enum : unsigned {
        None = 0,
        FreezePositionX = 2,
        FreezePositionY = 4,
        FreezePositionZ = 8,
        FreezeRotationX = 16,
        FreezeRotationY = 32,
        FreezeRotationZ = 64,
        FreezePosition = 14,
        FreezeRotation = 112,
        FreezeAll = 126,
    };
    unsigned bits = None;

    bool has(unsigned flag) const { return (bits & flag) == flag; }
    bool operator==(const RigidbodyConstraints&) const = default;
};

template <> struct FieldCodec<RigidbodyConstraints> {
    static void read(const Json& j, RigidbodyConstraints& out, FieldReader& r);
};

class Rigidbody : public Component {
public:
    // Scene fields.
    float mass = 1.0f;
    float drag = 0.0f;          // linear slow-down per second
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints;

    Rigidbody() = default;
    ~Rigidbody() override;

    // World-space velocities (angular in radians per second). Before the body
    // is in the world the values are kept and applied when it joins.
    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& w);

    // Forces act during the next fixed step; impulses and velocity changes at once.
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addImpulse(const Vec3& impulse) { addForce(impulse, ForceMode::Impulse); }
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
    // A push away from `position` that fades linearly to nothing at `radius`
    // (a radius of 0 pushes at full strength at any distance). With an
    // upwards modifier the push comes from that far below the centre, which
    // lifts the body.
    void addExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    bool isSleeping() const;
    void wakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class BulletWorld;
    BodyBinding* binding_ = nullptr;  // set while the body is in the physics world
    // Kept while there is no body yet.
    Vec3 pendingVelocity_{0, 0, 0};
    Vec3 pendingAngularVelocity_{0, 0, 0};
};

/*
 * Reads constraints from scene JSON, joins and leaves the physics world, and passes velocity and
 * force calls on to the native Bullet body. The body is looked up through the current world on
 * each call rather than cached. While there is none, velocities and instant addForce pushes go
 * into the pending fields, and other pushes are dropped. Calls that change a native body's motion
 * finish by activating it, because Bullet does not move a sleeping body.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/time.h"
#include "platform/data/component_registration.h"
#include "platform/physics/bullet/bullet_world.h"
#include "platform/physics/physics_world.h"

#include <array>
#include <string_view>

namespace {

// Null when no world is current, so callers must be ready for a missing body.
btRigidBody* bodyOf(const Rigidbody& rb)
{
    PhysicsWorld* world = PhysicsWorld::current();
    return world ? world->backend().nativeBody(rb) : nullptr;
}

// The group names carry the OR of their axis bits: FreezePosition is 2 | 4 | 8 = 14.
constexpr std::array<std::pair<std::string_view, unsigned>, 10> kConstraintNames{{
    {"None", RigidbodyConstraints::None},
    {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
    {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
    {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
    {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
    {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
    {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
    {"FreezePosition", RigidbodyConstraints::FreezePosition},
    {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
    {"FreezeAll", RigidbodyConstraints::FreezeAll},
}};

// Turns one JSON value, a name or a number, into bits. No return follows either call to fail, so
// fail must not come back to this function.
unsigned constraintBits(const Json& j, FieldReader& r)
{
    if (j.is_string()) {
        const auto name = j.get<std::string>();
        for (const auto& [n, bits] : kConstraintNames)
            if (n == name) return bits;
        r.fail("unknown constraint \"" + name + "\"");
    }
    // Negative and fractional numbers are not unsigned in JSON terms and end in the error below.
    if (j.is_number_unsigned() && j.get<unsigned>() <= RigidbodyConstraints::FreezeAll) return j.get<unsigned>();
    r.fail("expected a constraint name, a list of names or a number up to 126");
}

}  // namespace

void FieldCodec<RigidbodyConstraints>::read(const Json& j, RigidbodyConstraints& out, FieldReader& r)
{
    if (j.is_array()) {
        // Cleared first because the entries are OR-ed in: ["FreezePositionX", "FreezeRotationY"]
        // gives 2 | 32 = 34, and an empty list gives 0.
        out.bits = 0;
        for (std::size_t i = 0; i < j.size(); ++i) {
            FieldReader::Scope s(r, std::to_string(i));
            out.bits |= constraintBits(j[i], r);
        }
        return;
    }
    out.bits = constraintBits(j, r);
}

Rigidbody::~Rigidbody()
{
    // Covers a body destroyed while still in the world; otherwise the world would keep a reference
    // to a dead object.
    if (binding_)
        if (PhysicsWorld* world = PhysicsWorld::current()) world->removeRigidbody(*this);
}

void Rigidbody::OnEnable()
{
    if (PhysicsWorld* world = PhysicsWorld::current()) world->addRigidbody(*this);
}

void Rigidbody::OnDisable()
{
    if (PhysicsWorld* world = PhysicsWorld::current()) world->removeRigidbody(*this);
}

Vec3 Rigidbody::velocity() const
{
    const btRigidBody* body = bodyOf(*this);
    return body ? toVec3(body->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::setVelocity(const Vec3& v)
{
    if (btRigidBody* body = bodyOf(*this)) {
        // The factor multiplies per axis, so an axis whose factor is 0 gets no velocity.
        body->setLinearVelocity(toBt(v) * body->getLinearFactor());
        // Passing true wakes the body even if Bullet has it flagged as static or kinematic.
        body->activate(true);
    } else {
        pendingVelocity_ = v;
    }
}

Vec3 Rigidbody::angularVelocity() const
{
    const btRigidBody* body = bodyOf(*this);
    return body ? toVec3(body->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& w)
{
    if (btRigidBody* body = bodyOf(*this)) {
        body->setAngularVelocity(toBt(w) * body->getAngularFactor());
        body->activate(true);
    } else {
        pendingAngularVelocity_ = w;
    }
}

// Bullet divides central forces and impulses by the mass, so the two modes that ignore mass
// multiply by it first. With mass 2, an Impulse of 10 changes the velocity by 5, a VelocityChange
// of 10 by the full 10.
void Rigidbody::addForce(const Vec3& force, ForceMode mode)
{
    btRigidBody* body = bodyOf(*this);
    // Tested before the pending branch, so a kinematic body does not store a push for later
    // either.
    if (isKinematic) return;
    // A mass of zero or less counts as 1, which keeps the division below finite.
    const float m = mass > 0 ? mass : 1.0f;
    if (!body) {
        // Not in the world yet: only the instant kinds can be kept.
        if (mode == ForceMode::Impulse) pendingVelocity_ += force / m;
        if (mode == ForceMode::VelocityChange) pendingVelocity_ += force;
        return;
    }
    switch (mode) {
    case ForceMode::Force: body->applyCentralForce(toBt(force)); break;
    case ForceMode::Acceleration: body->applyCentralForce(toBt(force * m)); break;
    case ForceMode::Impulse: body->applyCentralImpulse(toBt(force)); break;
    case ForceMode::VelocityChange: body->applyCentralImpulse(toBt(force * m)); break;
    }
    body->activate(true);
}

// Unlike addForce, this keeps nothing for later: without a body the torque is dropped in every
// mode.
void Rigidbody::addTorque(const Vec3& torque, ForceMode mode)
{
    btRigidBody* body = bodyOf(*this);
    if (!body || isKinematic) return;
    switch (mode) {
    case ForceMode::Force: body->applyTorque(toBt(torque)); break;
    case ForceMode::Impulse: body->applyTorqueImpulse(toBt(torque)); break;
    case ForceMode::Acceleration:
    case ForceMode::VelocityChange: {
        // Independent of inertia: straight onto the angular velocity (per step for Acceleration).
        const Vec3 change = mode == ForceMode::Acceleration ? torque * Time::fixedDeltaTime() : torque;
        // With a fixed step of 0.02 s, an Acceleration of 10 adds 0.2 rad/s per call, and a
        // VelocityChange of 10 adds 10.
        body->setAngularVelocity(body->getAngularVelocity() + toBt(change) * body->getAngularFactor());
        break;
    }
    }
    body->activate(true);
}

void Rigidbody::addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode)
{
    btRigidBody* body = bodyOf(*this);
    if (!body || isKinematic) return;
    const float m = mass > 0 ? mass : 1.0f;
    // Bullet takes the point relative to the body's origin, not in world space; the arm is what
    // turns an off-centre push into spin.
    const btVector3 arm = toBt(worldPoint) - body->getWorldTransform().getOrigin();
    switch (mode) {
    case ForceMode::Force: body->applyForce(toBt(force), arm); break;
    case ForceMode::Acceleration: body->applyForce(toBt(force * m), arm); break;
    case ForceMode::Impulse: body->applyImpulse(toBt(force), arm); break;
    case ForceMode::VelocityChange: body->applyImpulse(toBt(force * m), arm); break;
    }
    body->activate(true);
}

// Scales the push by distance and hands it to addForce, whose rules for kinematic and missing
// bodies then apply. Force 100 with radius 10 at distance 4 has a falloff of 0.6 and pushes with
// 60.
void Rigidbody::addExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier, ForceMode mode)
{
    const Vec3 centre = bodyOf(*this) ? toVec3(bodyOf(*this)->getWorldTransform().getOrigin()) : transform().position();
    const float distance = glm::length(centre - position);
    if (radius > 0 && distance > radius) return;
    const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    // Only the direction uses the lowered point. The falloff above was taken from the real
    // position, so the modifier does not weaken the push.
    Vec3 away = centre - (position - math::kUp * upwardsModifier);
    const float len = glm::length(away);
    // With the centre on the push point there is no direction to normalise, so the push goes
    // straight up.
    away = len > 1e-5f ? away / len : math::kUp;
    addForce(away * (force * falloff), mode);
}

bool Rigidbody::isSleeping() const
{
    const btRigidBody* body = bodyOf(*this);
    // A body that is not in the world counts as awake.
    return body && !body->isActive();
}

void Rigidbody::wakeUp()
{
    if (btRigidBody* body = bodyOf(*this)) body->activate(true);
}

LONGSHOT_COMPONENT(Rigidbody)
{
    r.field("mass", &Rigidbody::mass);
    r.field("drag", &Rigidbody::drag);
    r.field("angularDrag", &Rigidbody::angularDrag);
    r.field("useGravity", &Rigidbody::useGravity);
    r.field("isKinematic", &Rigidbody::isKinematic);
    r.field("constraints", &Rigidbody::constraints);
}

// The physics service: one simulated world per runtime (headless and windowed
// alike). It keeps colliders and rigidbodies in step with their transforms,
// runs one simulation step per fixed step (after the game's fixed-step calls)
// and then delivers trigger and collision calls. The back-end lives behind
// BulletWorld; nothing here exposes it to game code.
#pragma once

#include "platform/core/engine_service.h"
#include "platform/core/math.h"
#include "platform/physics/physics.h"

#include <cstdint>
#include <memory>
#include <vector>

class BulletWorld;
class Collider;
class Rigidbody;

class PhysicsWorld : public EngineService {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The live world, or null (no runtime, or a runtime without physics).
    static PhysicsWorld* current();

    void beginFrame() override;
    void fixedStep(float dt) override;

    // Component plumbing: colliders and bodies join on enable and leave on disable.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addRigidbody(Rigidbody& body);
    void removeRigidbody(Rigidbody& body);

    // Colliders currently in the world (navmesh bakes read their triangles).
    const std::vector<Collider*>& colliders() const;

    void syncTransforms();
    void layerTableChanged();
    void gravityChanged();

    BulletWorld& backend() { return *backend_; }

private:
    std::unique_ptr<BulletWorld> backend_;
    // What the frame's first sync saw, so the fixed step right after it can
    // skip a second pass over every collider when nothing moved or joined.
    std::uint64_t syncedChanges_ = 0;
    std::int64_t syncedFrame_ = -1;
};

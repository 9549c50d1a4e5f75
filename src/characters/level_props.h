// Small props a level places: a chain of pickups that makes up a collection
// level's quota, a gun that drops after a while, an item that floats and
// spins, and the material switch for an enemy's body.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/material.h"

#include <vector>

class LookAtPoint;
class MeshRenderer;

// One pickup of a chain. The player touching it counts a kill for the level,
// shows the next pickup, hides this one and turns the level's pointer arrow
// (a LookAtPoint among the level's children) to the next one.
class InWaterPickups : public Component {
public:
    Ref<GameObject> nextPickup;
    Ref<LookAtPoint> Lp;  // found among the current level's children on the first frame

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};

// Four seconds after it starts, the gun falls: it gets a rigid body and leaves its parent.
class DropGun : public Component {
public:
    static constexpr double kDropAfter = 4.0;

    void Start() override;
    void Update() override;

private:
    double dropAt_ = 0.0;
    bool dropped_ = false;
};

// Turns about the world's up axis and bobs up and down about where it started.
class Floater : public Component {
public:
    float degreesPerSecond = 15.0f;
    float amplitude = 0.5f;
    float frequency = 1.0f;

    void Start() override;
    void Update() override;

private:
    Vec3 start_{0.0f};
};

// Gives every listed renderer of an enemy's body one material (other objects call MaterialChange).
class terroristMaterial : public Component {
public:
    std::vector<Ref<MeshRenderer>> AllMat;

    void MaterialChange(const Material& material);
};

// AirStrike: shells called in on a point. Once started (at the point the
// player aims at, or at a point given in code) it waits `delay`, then drops
// `shellCount` shells `shellInterval` apart: the first on the target itself,
// the rest at random within `spreadRadius`. Each shell falls from
// `dropHeight` onto the ground below its point and explodes like a grenade.
// The first shell lands delay + dropHeight / shellSpeed after the start.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/kit/layer_mask.h"

#include <string>

class Camera;

class AirStrike : public Component {
public:
    // Scene fields.
    std::string shellTemplate = "kit_air_strike_shell";
    int shellCount = 5;
    float delay = 2.0f;          // seconds of scaled time before the first shell is dropped
    float shellInterval = 0.35f;
    float spreadRadius = 6.0f;
    float dropHeight = 60.0f;
    float shellSpeed = 120.0f;   // metres per second
    float aimRange = 1000.0f;
    LayerMask aimLayers = LayerMask::everythingBut({"Ignore Raycast", "Player"});
    bool targetFromAim = true;   // at start, strike where the aim camera looks, unless called already
    bool destroyWhenDone = true;
    Ref<Camera> aimCamera;       // the main camera when not set

    void Start() override;

    // Starts the strike on a point; a strike already under way is replaced.
    void callAt(const Vec3& target);
    // The aim ray's hit point from the camera, or this object's position when it hits nothing.
    Vec3 aimedPoint() const;

    bool isRunning() const { return running_; }
    const Vec3& target() const { return target_; }
    int shellsDropped() const { return dropped_; }
    int shellsLanded() const { return landed_; }
    // Called by each of its shells when it goes off.
    void shellLanded() { ++landed_; }

private:
    Routine strike();
    Vec3 impactPointNear(const Vec3& point) const;

    RoutineHandle routine_;
    Vec3 target_{0, 0, 0};
    bool running_ = false;
    bool called_ = false;
    int dropped_ = 0;
    int landed_ = 0;
};

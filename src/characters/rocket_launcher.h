// RocketLauncher: the launcher a rocket soldier carries. The soldier's alert
// routine only cycles poses ("StandingPose" 0.5 shoulder, 0.3 aim, 0.4 fire);
// the launcher reads that pose and, each time it reaches the firing pose
// during the mission, sends a rocket from its muzzle at the player's aim
// point, a little off by the spread. A rocket that misses goes off just past
// the player, so its blast still tells. It sits on a child of the soldier.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

#include <string>

class TerroristController;

class RocketLauncher : public Component {
public:
    // Scene fields.
    std::string rocket = "soldier_rocket";  // template fired
    Ref<Transform> muzzle;                  // where rockets leave; this object when not set
    float firePose = 0.4f;                  // the "StandingPose" value of the shot
    float spread = 2.0f;                    // degrees off the line to the player, either way
    float overshoot = 1.0f;                 // a miss goes off this far past the player

    void Awake() override;
    void Update() override;

    int rocketsFired() const { return fired_; }

private:
    bool mayFire(const TerroristController& soldier) const;
    void fire(const TerroristController& soldier);

    Ref<TerroristController> soldier_;
    bool atFirePose_ = false;
    int fired_ = 0;
};

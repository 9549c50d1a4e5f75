// GunModel: the first-person look of a gun, on the object holding its
// primitives under the Weapon. A shot kicks it back and up, a reload dips and
// tilts it for the reload's length, and it is hidden while a sniper scope is
// up (the narrow view would blow it up across the screen).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

#include <vector>

class MeshRenderer;
class Weapon;

class GunModel : public Component {
public:
    float kickBack = 0.045f;      // metres back per shot, at full kick
    float kickPitch = 7.0f;       // degrees up per shot
    float kickRecovery = 14.0f;   // how fast the kick settles (per second, exponential)
    float reloadDip = 0.09f;      // metres down at the middle of a reload
    float reloadPitch = -28.0f;   // degrees the muzzle tips down
    float reloadRoll = 22.0f;     // degrees it rolls to show the magazine

    void Start() override;
    void LateUpdate() override;

    float kick() const { return kick_; }
    float reloadPose() const { return reloadPose_; }
    bool shown() const { return shown_; }

private:
    void show(bool on);

    Weapon* weapon_ = nullptr;  // the parent's, which outlives this child
    std::vector<MeshRenderer*> renderers_;
    Vec3 restPosition_{0, 0, 0};
    Quat restRotation_{1, 0, 0, 0};
    int shotsSeen_ = 0;
    float kick_ = 0.0f;
    float reloadPose_ = 0.0f;
    double reloadStart_ = -1.0;
    bool shown_ = true;
};

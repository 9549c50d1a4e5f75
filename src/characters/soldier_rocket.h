// SoldierRocket: a rocket a rocket soldier fired. It flies straight along its
// forward axis and goes off at the first thing in its way (or at the end of
// its range); its blast hurts whoever of the blast's layers is near, which
// for a soldier's rocket is the player alone.
#pragma once

#include "platform/core/component.h"
#include "platform/kit/blast.h"
#include "platform/kit/layer_mask.h"

class SoldierRocket : public Component {
public:
    // Scene fields.
    float speed = 30.0f;   // world units per second
    float range = 250.0f;  // it goes off after flying this far
    LayerMask hitLayers;   // what stops it
    BlastSettings blast;

    void Update() override;

    bool hasExploded() const { return exploded_; }
    float travelled() const { return travelled_; }

private:
    void explode(const Vec3& at);

    float travelled_ = 0.0f;
    bool exploded_ = false;
};

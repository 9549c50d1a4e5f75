// TrapMotion: how the bullet camera's net and rope take the trapped soldier.
// The object starts `fromOffset` away from where it was built and eases there
// over `settleSeconds` (a net dropping on him, a rope jerking him up), then
// swings about its local Z axis, the swing dying away. Unscaled time, as the
// bullet camera plays it around slow motion.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class TrapMotion : public Component {
public:
    Vec3 fromOffset{0, 0, 0};     // local metres, where the motion starts
    float settleSeconds = 0.4f;
    float swingDegrees = 0.0f;    // first swing, after settling
    float swingHz = 0.5f;
    float swingDamping = 0.3f;    // per second: the swing falls to 1/e in 1/damping s

    void Start() override;
    void Update() override;

    // The offset and the swing angle (degrees) t unscaled seconds after the start.
    Vec3 offsetAt(float t) const;
    float swingAt(float t) const;

private:
    Vec3 restPosition_{0, 0, 0};
    Quat restRotation_{1, 0, 0, 0};
    double start_ = 0.0;
};

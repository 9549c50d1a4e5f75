// FollowCamera: an automatic follow rig. After everything else moved (late
// in the frame) it eases its object towards the target plus an offset (in the
// target's frame, so it stays behind a turning target) and turns it to look
// at the target.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

class FollowCamera : public Component {
public:
    // Scene fields.
    Ref<GameObject> target;
    float moveSpeed = 3.0f;        // share of the gap closed per second; <= 0 snaps
    float turnSpeed = 1.0f;        // the same for the rotation
    Vec3 offset{0.0f, 2.0f, -5.0f};
    bool offsetInTargetSpace = true;
    bool lookAtTarget = true;      // else take the target's rotation
    Vec3 lookOffset{0.0f, 0.0f, 0.0f};
    bool unscaledTime = false;
    bool snapOnStart = true;

    void Start() override;
    void LateUpdate() override;

    // Straight to the resting place and view, no easing.
    void snap();

private:
    Vec3 wantedPosition() const;
    Quat wantedRotation(const Vec3& from) const;
};

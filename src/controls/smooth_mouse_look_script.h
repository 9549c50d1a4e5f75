// SmoothMouseLookScript: a stand-alone look for other cameras, driven by the
// touch package's "Mouse X" and "Mouse Y" axes and shown as the average of
// the last 19 frames' angles.
#pragma once

#include "controls/rotation_axes.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

#include <vector>

class SmoothMouseLookScript : public Component {
public:
    RotationAxes axes = RotationAxes::MouseXAndY;
    float sensitivityX = 15.0f, sensitivityY = 15.0f;
    float minimumX = -360.0f, maximumX = 360.0f;
    float minimumY = -60.0f, maximumY = 60.0f;
    float rotationX = 0.0f, rotationY = 0.0f;  // raw, never clamped
    std::vector<float> rotArrayX, rotArrayY;    // recent raw angles
    float rotAverageX = 0.0f, rotAverageY = 0.0f;
    float frameCounter = 20.0f;
    Quat originalRotation{1, 0, 0, 0};

    void Start() override;
    void Update() override;

private:
    float average(std::vector<float>& list, float latest) const;
};

// SmoothMouseLookPre: a stand-alone look for other cameras, driven by the
// engine's "Mouse X" and "Mouse Y" axes and smoothed over two frames.
#pragma once

#include "controls/rotation_axes.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

class SmoothMouseLookPre : public Component {
public:
    RotationAxes axes = RotationAxes::MouseXAndY;
    float sensitivityX = 15.0f, sensitivityY = 15.0f;
    float minimumX = -360.0f, maximumX = 360.0f;
    float minimumY = -60.0f, maximumY = 60.0f;
    float xInput = 0.0f, yInput = 0.0f, xInputOld = 0.0f, yInputOld = 0.0f;
    float averageXInput = 0.0f, averageYInput = 0.0f;
    float rotationX = 0.0f, rotationY = 0.0f;
    Quat originalRotation{1, 0, 0, 0};

    void Start() override;
    void Update() override;

    // Into -360..360 once, as the look allows a single turn either way.
    static float wrap(float angle);
};

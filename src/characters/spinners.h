// Props that keep turning: fans and wheels. RotateFan and RotationScript
// turn by a fixed angle each frame (so they spin faster at higher frame
// rates, as the art was tuned); RotateBehaviour turns by degrees per second.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class RotateFan : public Component {
public:
    float speed = 0.0f;  // degrees per frame about the local z axis
    void Update() override;
};

class RotationScript : public Component {
public:
    static constexpr float kDegreesPerFrame = 60.0f;
    void Update() override;
};

class RotateBehaviour : public Component {
public:
    Vec3 RotationAmount{0, 0, 0};  // degrees per second about each axis
    void Update() override;
};

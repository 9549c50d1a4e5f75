// Turning to face something: LookAtPlayer turns smoothly towards its target
// late in the frame (after the target moved); LookAtPoint faces its target
// at once every frame.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

class LookAtPlayer : public Component {
public:
    Ref<Transform> target;
    float speed = 2.0f;
    Ref<Transform> mTrans;

    void Awake() override;
    void LateUpdate() override;
};

class LookAtPoint : public Component {
public:
    Ref<Transform> target;

    void Update() override;
};

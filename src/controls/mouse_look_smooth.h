// MouseLookSmooth: the player's eye camera look. It turns the look axes of
// the player's InputControl (or a drag area's pointer delta) into yaw and
// pitch, with the stored sensitivity, the scope's slower look, the guns'
// recoil and a pitch clamp, and eases the camera toward the result.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class InputControl;

class MouseLookSmooth : public Component {
public:
    Ref<InputControl> InputComponent;  // found at start: the player's input state
    Ref<GameObject> playerObj;         // found at start: the rig's root
    float sensitivity = 4.0f;          // base look speed
    float sensitivityAmt = 4.0f;       // look speed in use (slower through a scope)
    float minimumX = -360.0f, maximumX = 360.0f;
    float minimumY = -85.0f, maximumY = 85.0f;
    float rotationX = 0.0f, rotationY = 0.0f;  // accumulated yaw and pitch
    Quat xQuaternion{1, 0, 0, 0}, yQuaternion{1, 0, 0, 0};
    float inputY = 0.0f;               // pitch with recoil, for the kit
    float horizontalDelta = 0.0f;      // this frame's yaw change, -180 to 180
    float smoothSpeed = 0.35f;         // easing factor per 1/60 s
    float playerMovedTime = 0.0f;      // the kit moved the player: no easing for 0.1 s
    Quat originalRotation{1, 0, 0, 0};
    Ref<Transform> myTransform;
    float recoilX = 0.0f, recoilY = 0.0f;  // kick offsets from the guns
    float recoilRecovery = 10.0f;      // degrees a second the kick settles back
    bool dzAiming = false;             // look axes ignored this frame
    bool invertVerticalLook = false;
    bool thirdPerson = false;          // compute angles, leave the camera alone
    bool tpIdleCamRotate = false;
    bool canMouseLook = false;
    bool OnUI = false;                 // the look comes from the drag area
    float mouseX = 0.0f, pointerX = 0.0f, mouseY = 0.0f, pointerY = 0.0f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
    void Update() override;

    // Reads the stored "Sensitivity" (0 to 1) as a speed of 0.5 to 3.
    void updateSensitivity();
    // A drag area's pointer delta of this frame, in pixels.
    void setMouseData(const Vec2& data);
    void allowAim(bool allow) { canMouseLook = allow; }

    // Remainder by 360 (keeping the sign), then clamped.
    static float ClampAngle(float angle, float min, float max);

private:
    void settleRecoil();
    void adoptOutsideTurn();
    Quat written_{1, 0, 0, 0};  // the camera's rotation as this left it
    bool wrote_ = false;
};

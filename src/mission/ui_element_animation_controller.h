// UIElementAnimationController: slides a widget in from startPos to
// moveToPos each time it is enabled (or spins it, with isRotate), and can
// move it in or back out on request. Positions are the widget's anchored
// position (the local position for objects without a RectTransform).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/motion/ease.h"

class UIElementAnimationController : public Component {
public:
    // Scene fields.
    Vec3 startPos{0, 0, 0};
    Vec3 moveToPos{0, 0, 0};
    float speed = 0.1f;      // seconds the move takes
    float startWait = 0.0f;  // seconds before the move
    Ease type = Ease::OutBack;
    bool isRotate = false;
    float rotateSpeed = 1.0f;  // kept for scene data; the spin has a fixed pace
    bool isMoveCustom = false;  // placed at startPos only; moved by MoveIntoScreen

    void OnEnable() override;

    void MoveIntoScreen();
    void MoveOutFromScreen();

private:
    void animate(float delay);
    void place(const Vec3& position);
    Vec3 position() const;
};

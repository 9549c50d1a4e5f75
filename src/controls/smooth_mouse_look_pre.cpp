/*
 * Adds up mouse movement into a clamped yaw and pitch and rebuilds the local rotation from the
 * starting one each frame. Because nothing is read back from the transform, turns made by other
 * code are overwritten.
 */
#include "controls/smooth_mouse_look_pre.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/data/component_registration.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"

#include <algorithm>

// Takes off one turn at most: 370 becomes 10, but 725 becomes 365.
float SmoothMouseLookPre::wrap(float angle)
{
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return angle;
}

void SmoothMouseLookPre::Start()
{
    if (Rigidbody* body = getComponent<Rigidbody>()) body->constraints.bits |= RigidbodyConstraints::FreezeRotation;
    originalRotation = transform().localRotation();
}

void SmoothMouseLookPre::Update()
{
    const bool yaw = axes == RotationAxes::MouseXAndY || axes == RotationAxes::MouseX;
    // The axes setting picks yaw, pitch or both; an axis left out stays at its starting angle.
    const bool pitch = axes != RotationAxes::MouseX;
    Quat turn = originalRotation;
    if (yaw) {
        xInputOld = xInput;
        xInput = Input::getAxis("Mouse X") * sensitivityX;
        // Spreads a jerk over two frames without losing any: an input of 4 followed by 0 turns 2
        // and then 2.
        averageXInput = (xInput + xInputOld) / 2.0f;
        // Wrapping before the clamp lets yaw run on past a full turn: 359 plus 3 becomes 2 instead
        // of sticking at 360.
        rotationX = std::clamp(wrap(rotationX + averageXInput), minimumX, maximumX);
        turn = turn * math::fromEuler({0.0f, rotationX, 0.0f});
    }
    if (pitch) {
        yInputOld = yInput;
        yInput = Input::getAxis("Mouse Y") * sensitivityY;
        averageYInput = (yInput + yInputOld) / 2.0f;
        rotationY = std::clamp(wrap(rotationY + averageYInput), minimumY, maximumY);
        // Negated because pitch up is a negative turn about the right axis. Applying it after yaw
        // keeps the horizon level relative to the start.
        turn = turn * math::fromEuler({-rotationY, 0.0f, 0.0f});
    }
    transform().setLocalRotation(turn);
}

LONGSHOT_COMPONENT(SmoothMouseLookPre)
{
    r.field("axes", &SmoothMouseLookPre::axes);
    r.field("sensitivityX", &SmoothMouseLookPre::sensitivityX);
    r.field("sensitivityY", &SmoothMouseLookPre::sensitivityY);
    r.field("minimumX", &SmoothMouseLookPre::minimumX);
    r.field("maximumX", &SmoothMouseLookPre::maximumX);
    r.field("minimumY", &SmoothMouseLookPre::minimumY);
    r.field("maximumY", &SmoothMouseLookPre::maximumY);
}

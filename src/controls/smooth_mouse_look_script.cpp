/*
 * Smooths a look by averaging the last few accumulated angles, not the last few inputs, so the
 * view trails the pointer and catches up when it stops. Yaw and pitch keep separate windows, and
 * the local rotation is rebuilt from the starting one each frame.
 */
#include "controls/smooth_mouse_look_script.h"

#include "controls/mouse_look_smooth.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/data/component_registration.h"
#include "platform/input/virtual_input.h"
#include "platform/physics/rigidbody.h"

void SmoothMouseLookScript::Start()
{
    if (Rigidbody* body = getComponent<Rigidbody>()) body->constraints.bits |= RigidbodyConstraints::FreezeRotation;
    originalRotation = transform().localRotation();
    // Room for a full window, so the frames never allocate.
    const auto room = static_cast<std::size_t>(frameCounter > 1.0f ? frameCounter : 1.0f);
    rotArrayX.reserve(room);
    rotArrayY.reserve(room);
}

// Adds the newest angle, drops the oldest once the list reaches frameCounter, then takes the mean,
// so the window holds one less than that number. With frameCounter 4, the angles 1, 2, 3 average
// 2; adding 10 drops the 1 and gives 5. At 1 or below the list empties and the result is 0.
float SmoothMouseLookScript::average(std::vector<float>& list, float latest) const
{
    list.push_back(latest);
    if (static_cast<float>(list.size()) >= frameCounter) list.erase(list.begin());
    if (list.empty()) return 0.0f;
    float sum = 0.0f;
    for (float v : list) sum += v;
    return sum / static_cast<float>(list.size());
}

void SmoothMouseLookScript::Update()
{
    const bool yaw = axes == RotationAxes::MouseXAndY || axes == RotationAxes::MouseX;
    const bool pitch = axes != RotationAxes::MouseX;
    Quat turn = originalRotation;
    if (yaw) {
        rotAverageX = 0.0f;
        rotationX += VirtualInput::getAxis("Mouse X") * sensitivityX;
        // The limits apply to the average only; the running total keeps its full value.
        rotAverageX = MouseLookSmooth::ClampAngle(average(rotArrayX, rotationX), minimumX, maximumX);
        turn = turn * math::fromEuler({0.0f, rotAverageX, 0.0f});
    }
    if (pitch) {
        rotAverageY = 0.0f;
        rotationY += VirtualInput::getAxis("Mouse Y") * sensitivityY;
        rotAverageY = MouseLookSmooth::ClampAngle(average(rotArrayY, rotationY), minimumY, maximumY);
        turn = turn * math::fromEuler({-rotAverageY, 0.0f, 0.0f});
    }
    transform().setLocalRotation(turn);
}

// Names and numbers must match the enum, which SmoothMouseLookPre also uses for its axes field.
LONGSHOT_ENUM_NAMES(RotationAxes, {{"MouseXAndY", 0}, {"MouseX", 1}, {"MouseY", 2}});

LONGSHOT_COMPONENT(SmoothMouseLookScript)
{
    r.field("axes", &SmoothMouseLookScript::axes);
    r.field("sensitivityX", &SmoothMouseLookScript::sensitivityX);
    r.field("sensitivityY", &SmoothMouseLookScript::sensitivityY);
    r.field("minimumX", &SmoothMouseLookScript::minimumX);
    r.field("maximumX", &SmoothMouseLookScript::maximumX);
    r.field("minimumY", &SmoothMouseLookScript::minimumY);
    r.field("maximumY", &SmoothMouseLookScript::maximumY);
    r.field("frameCounter", &SmoothMouseLookScript::frameCounter);
}

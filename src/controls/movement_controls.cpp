/*
 * Copies the held stick into the player's walk axes in LateUpdate and zeroes them once when the
 * steer ends. steering_ remembers that this component wrote the axes, so release and OnDisable
 * clear only a walk it started itself.
 */
#include "controls/movement_controls.h"

#include "platform/core/game_object.h"
#include "platform/data/component_registration.h"
#include "platform/kit/input_control.h"
#include "platform/ui/joystick.h"

void MovementControls::Start()
{
    if (!stick) stick.reset(getComponent<Joystick>());
    kit();
}

InputControl* MovementControls::kit()
{
    if (!input)
        if (GameObject* player = GameObject::findWithTag("Player")) input.reset(player->getComponent<InputControl>());
    return input.get();
}

void MovementControls::LateUpdate()
{
    const Joystick* s = stick.get();
    // Uses the cached reference, not kit(), so no tag search runs in the frame loop; Start and
    // Crouch do that lookup.
    InputControl* in = input.get();
    if (!s || !in) return;
    if (s->held()) {
        const Vec2 v = s->value();
        in->moveX = v.x;
        in->moveY = v.y;
        steering_ = true;
    } else if (steering_) {
        stop();
    }
}

void MovementControls::OnDisable()
{
    if (steering_) stop();
}

void MovementControls::stop()
{
    steering_ = false;
    if (InputControl* in = input.get()) {
        in->moveX = 0.0f;
        in->moveY = 0.0f;
    }
}

void MovementControls::Crouch(bool on)
{
    if (InputControl* in = kit()) in->Crouch(on);
}

LONGSHOT_COMPONENT(MovementControls)
{
    r.field("input", &MovementControls::input);
    r.field("stick", &MovementControls::stick);
    r.op("Crouch", &MovementControls::Crouch);
}

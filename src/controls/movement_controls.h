// MovementControls: the HUD's walk stick and crouch switch. While a finger
// or a desktop key steers the stick, the player's InputControl walks by it:
// moveY forward and back, moveX sideways. Letting go stops the walk once;
// between steers it writes nothing, so the run button's forward run and its
// coast to a stop (the touch controls' runBtnPressed / runBtnUnPressed) are
// left alone. Hidden with the HUD, it lets go of the walk too.
#pragma once

#include "platform/core/component.h"

class InputControl;
class Joystick;

class MovementControls : public Component {
public:
    // Scene fields.
    Ref<InputControl> input;  // the "Player" object's when not set
    Ref<Joystick> stick;      // the one on this object when not set

    void Start() override;
    // After the run button's routines, so a held stick wins over a run's coast-down.
    void LateUpdate() override;
    void OnDisable() override;

    // The crouch switch: crouched while on.
    void Crouch(bool on);

private:
    InputControl* kit();
    void stop();

    bool steering_ = false;
};

// InputControl: the player's input state for the current frame. The touch
// controls write it; the weapon kit and the look controller read it. Pulses
// (reloadPress, selectNextPress ...) stay set until whoever set them clears them.
#pragma once

#include "platform/core/component.h"

class InputControl : public Component {
public:
    bool fireHold = false;         // the current weapon fires while set
    bool reloadPress = false;      // a reload starts when the weapon sees it
    bool crouchHold = false;
    bool sprintHold = false;
    bool zoomHold = false;         // aim down the scope while set
    bool useHold = false;
    bool usePress = false;
    bool grenadeHold = false;      // the selected grenade is thrown while set
    bool selectNextPress = false;  // switch to the next owned weapon
    bool selectGrenPress = false;  // cycle the grenade type
    float deadzone = 0.25f;
    float moveY = 0.0f;            // forward movement, 0 to 1
    float lookX = 0.0f;            // look axes of this frame
    float lookY = 0.0f;
    bool AutoShoot = false;

    // One-argument setters bound to HUD controls.
    void SwitchWeapon(bool value) { selectNextPress = value; }
    void SelectGrenade(bool value) { grenadeHold = value; }
    void Zoom(bool value) { zoomHold = value; }
    void Reload(bool value) { reloadPress = value; }
    void Crouch(bool value) { crouchHold = value; }
};

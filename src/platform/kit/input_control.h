// InputControl: the player's input state for the current frame. The touch
// controls write it; the weapon kit and the look controller read it. Pulses
// (reloadPress, selectNextPress ...) stay set until whoever set them clears them.
// It also carries a few buttons of its own: auto-shoot, the pick-up button
// and walking the player to the next firing point on the navmesh.
#pragma once

#include "platform/core/component.h"

#include <string>

class NavMeshAgent;
class PlayerBody;
class Text;

class InputControl : public Component {
public:
    bool fireHold = false;         // the current weapon fires while set
    bool reloadPress = false;      // a reload starts when the weapon sees it
    bool crouchHold = false;
    bool sprintHold = false;
    bool zoomHold = false;         // aim down the scope while set
    bool useHold = false;
    bool usePress = false;
    bool grenadeHold = false;      // the selected grenade is thrown on the press
    bool selectNextPress = false;  // switch to the next owned weapon
    bool selectGrenPress = false;  // cycle the grenade type
    float deadzone = 0.25f;
    float moveY = 0.0f;            // forward movement, 0 to 1 (below 0 walks back)
    float moveX = 0.0f;            // sideways movement, -1 left to 1 right
    float lookX = 0.0f;            // look axes of this frame
    float lookY = 0.0f;
    Ref<Transform> DestPoint, tempTransform;  // the firing point the player was last sent to
    bool AutoShoot = false;
    Ref<GameObject> ShootButton;   // the HUD fire button, hidden while auto-shoot is on
    Ref<GameObject> PickButton;
    Ref<Text> PickUpName;

    void Start() override;
    // Without a living player body nothing fires.
    void Update() override;

    // One-argument setters bound to HUD controls.
    void SwitchWeapon(bool value) { selectNextPress = value; }
    void SelectGrenade(bool value) { grenadeHold = value; }
    void Zoom(bool value) { zoomHold = value; }
    void Reload(bool value) { reloadPress = value; }
    void Crouch(bool value) { crouchHold = value; }
    // The pick-up button: sets both use flags; a press refreshes the ammunition display 1 s later.
    void PickWeapon(bool value);
    void UpdateAmo();
    // Auto-shoot on or off; the fire button shows only while it is off.
    void WeaponOperateState(bool value);
    // Shows the pick-up button with the item's name, or hides it; showing it
    // again while it is shown changes nothing.
    void ShowPickUpButton(bool value, const std::string& data);
    // Walks the player to a firing point (the same point twice does nothing).
    void MoveToNextPos(Transform* point);

    NavMeshAgent* navigationAgent() const { return agent_.get(); }

private:
    Ref<NavMeshAgent> agent_;
    Ref<PlayerBody> body_;
};

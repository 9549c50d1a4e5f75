// MobleInputController: the gameplay scene's touch controls. The HUD buttons
// call its handlers, which write the player's InputControl for the weapon kit
// to read; a finger dragged on free screen space (or the mouse, which is one
// finger on a desktop) becomes the look axes. It also checks and spends the
// grenade, flash-bang and air-strike stock the mission controller keeps.
// On a desktop, holding the right mouse button zooms and drags the view.
#pragma once

#include "mission/touch_controls.h"
#include "platform/core/math.h"

#include <string>

class InputControl;
class Throwables;

class MobleInputController : public TouchControls {
public:
    // Scene fields.
    Ref<InputControl> input;             // the player's input state (the "Player" object's when not set)
    float sensitivity = 1.0f;            // touch-look factor, re-read from the store at start
    Ref<Transform> airStrikePosition;    // where a called-in strike is placed and how it is turned
    std::string airStrike;               // the air-strike template
    bool isRunPress = false;

    // Look speed per pixel of drag: lookX = pixels x kLookFactor x sensitivity.
    static constexpr float kLookFactor = 0.08f;
    // A drag of this many pixels or less in a frame does not turn the view.
    static constexpr float kDeadPixels = 0.1f;
    // A look finger that has not moved for this long has stopped, and so has
    // the turn. Shorter rests keep the last look speed: touch reports can come
    // slower than frames, and a moving finger's frame without one must not jerk
    // the view. 50 ms is three frames at 60 fps and well under a deliberate hold.
    static constexpr float kStillFingerSeconds = 0.05f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Buttons.
    void onFireBtnDown();
    void onFireBtnUp();
    void zoomBtnOnClick() override;
    void reloadWeapon();
    void stopReload();
    void walkBtnPreseed();
    void walkBtnUnPressed() override;
    void runBtnPressed(bool isRunning);
    void runBtnUnPressed() override;
    void selectGrenade();
    void deselectGrenade() override;
    void selectNextGrenade();
    void disableSelectGrenade();
    // 1 throws a grenade, 2 a flash-bang, each if there is one left.
    void selectBomb(int index);
    void AirStrike();
    void SwitchWeapon(bool isSwitch);
    void updateSensitivity();

    // Turns a frame's drag (pixels) into one look axis value.
    float lookAxis(float pixels) const;

private:
    InputControl* kit();
    void touchLook();
    void mouseZoomLook();
    void releaseAll();
    Routine runRelease();
    Routine throwSequence();
    Routine strikeSequence();

    Ref<Throwables> throwables_;
    bool throwing_ = false;      // a throw sequence holds grenadeHold
    bool mouseZooming_ = false;  // the right mouse button holds the scope
    bool mouseRaisedScope_ = false;  // and it raised it (the scope button had not)
    bool released_ = false;      // the mission ended and the inputs were let go
};

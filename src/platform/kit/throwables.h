// Throwables: the player's grenades and flash-bangs. A throw copies the
// slot's template in front of the throwing camera and gives its rigid body an
// impulse along the view; its Explosive's fuse does the rest. Slot 0 is the
// grenade, slot 1 the flash-bang. grenadeHold on the player's input throws
// the selected slot once per press; selectGrenPress cycles the slot. The
// game keeps the stock: it sets the counts here (negative: no limit in the kit).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

#include <string>

class Camera;
class GameObject;
class InputControl;
class PlayerBody;

class Throwables : public Component {
public:
    static constexpr int kGrenadeSlot = 0;
    static constexpr int kFlashSlot = 1;

    // Scene fields.
    std::string grenadeTemplate = "kit_grenade";
    std::string flashTemplate = "kit_flash_bang";
    int grenadeCount = -1;
    int flashCount = -1;
    int currentSlot = kGrenadeSlot;
    float throwImpulse = 6.0f;    // along the view (newton seconds)
    float upwardAngle = 10.0f;    // degrees above the view
    float throwOffset = 0.6f;     // metres in front of the camera, clear of the player's capsule
    float throwInterval = 0.8f;   // seconds between two throws
    Ref<Camera> throwCamera;      // the camera in the parents (else the main camera) when not set

    void Start() override;
    void Update() override;

    // False (and nothing thrown) when the kind is out, the last throw was too
    // recent or the player is dead.
    bool throwGrenade() { return throwSlot(kGrenadeSlot); }
    bool throwFlash() { return throwSlot(kFlashSlot); }
    bool throwSelected() { return throwSlot(currentSlot); }
    bool throwSlot(int slot);
    void selectSlot(int slot);
    void selectNext();
    int count(int slot) const { return slot == kFlashSlot ? flashCount : grenadeCount; }

    // The object of the last throw (empty once it went off).
    GameObject* lastThrown() const { return lastThrown_.get(); }
    int throwsMade() const { return throws_; }

    // Scene wiring.
    void throwGrenadeOp() { throwGrenade(); }
    void throwFlashOp() { throwFlash(); }

private:
    void aim(Vec3& origin, Vec3& direction) const;

    Ref<InputControl> input_;
    Ref<PlayerBody> body_;
    Ref<GameObject> lastThrown_;
    double nextThrowTime_ = 0.0;
    int throws_ = 0;
    bool holdWas_ = false;
    bool selectWas_ = false;
};

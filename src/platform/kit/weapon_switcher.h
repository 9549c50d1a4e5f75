// WeaponSwitcher: the player's guns in their weapon order, which of them the
// player owns, and the one in hand. Weapon numbers are the guns' own numbers
// (Weapon::weaponNumber); slots are positions in the weapon order. Only the
// gun in hand is active. selectNextPress on the player's input cycles to the
// next owned gun.
#pragma once

#include "platform/core/component.h"

#include <vector>

class InputControl;
class Weapon;

class WeaponSwitcher : public Component {
public:
    // Scene fields.
    std::vector<Ref<GameObject>> weaponOrder;
    std::vector<int> ownedSlots;  // slots owned from the start
    int firstWeapon = 1;          // weapon number taken in hand at the start
    float switchTime = 0.3f;      // seconds between putting one gun away and the next in hand

    // Weapon number in hand; 0 while none is (before the start or mid-switch).
    int currentWeapon = 0;

    // Game slot, set and read by the game only.
    Ref<Component> gc;

    void Awake() override;
    void Start() override;
    void Update() override;

    bool isOwned(int slot) const;
    void setOwned(int slot, bool owned);
    // The first gun; when the switcher already started, it is taken in hand now.
    void setFirstWeapon(int weaponNumber);
    // Starts the switch; false (and a log line) for an unknown or unowned gun.
    bool selectWeapon(int weaponNumber);
    void selectWeaponOp(int weaponNumber) { selectWeapon(weaponNumber); }
    void selectNextWeapon();
    bool isSwitching() const { return switching_; }

    Weapon* currentWeaponComponent() const;
    Weapon* weaponInSlot(int slot) const;
    int slotOf(int weaponNumber) const;  // -1 when no slot holds it

private:
    Routine switchSequence(int slot);
    void takeInHand(int slot);

    std::vector<char> owned_;
    Ref<InputControl> input_;
    RoutineHandle switchRoutine_;
    bool switching_ = false;
    bool started_ = false;
    bool nextWasPressed_ = false;
};

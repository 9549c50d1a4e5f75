// WeaponSelectionController: the shop's gun carousel. Next and previous scroll
// it one entry at a time (a 0.4 s ease-out-back tween of the entries' parent);
// an entry's buy control buys the gun when the cash is strictly above its
// price, its select control chooses an owned gun. The first opening ever tries
// to buy gun 0 once.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene_instance.h"

#include <vector>

class Selectable;
class WeaponSelectionBtnController;

class WeaponSelectionController : public Component, public SceneInstance<WeaponSelectionController> {
public:
    Ref<Selectable> nextGunBtn;
    Ref<Selectable> previosGunBtn;
    Ref<GameObject> buttonsParent;
    std::vector<Ref<WeaponSelectionBtnController>> weapons;  // index = gunIndex
    Ref<GameObject> weaponsMainPopupObj;
    Ref<Component> mainMenu;  // the menu answers through MenuCash
    // The parent's position for entry i: scrollOrigin + (0, entrySpacing * i, 0).
    Vec3 scrollOrigin{-675, 0, 0};
    float entrySpacing = 470.0f;
    float scrollTime = 0.4f;

    int currentGunIndex = 0;

    void OnEnable() override;

    void nextGunOnClick();
    void previosGunOnClick();
    void selectWeapon(int index);
    void purchaseWeapon(int index);
    void doneSelection();
    void updateButtonsInfo();

private:
    WeaponSelectionBtnController* entry(int index) const;
    void scrollToCurrent();
    // Entry index shows the mark; every other owned entry its select control.
    void markChosen(int index);
};

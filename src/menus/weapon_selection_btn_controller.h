// WeaponSelectionBtnController: one gun of the shop carousel. Its controls show
// the gun's state from the store (buy while not owned, select while owned,
// the mark while chosen); its 3D model shows and turns while the entry is
// centred; its own graphic fades to 0.9 alpha when centred, 0.5 otherwise.
#pragma once

#include "platform/core/component.h"

class Graphic;

class WeaponSelectionBtnController : public Component {
public:
    std::string weaponName;
    int gunIndex = 0;
    int gunPrice = 0;
    Ref<GameObject> selectButton;
    Ref<GameObject> selectedText;
    Ref<GameObject> buyObj;
    Ref<GameObject> gun3D;
    float modelTurnSpeed = 45.0f;  // degrees per second while centred

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The carousel centred entry `index`.
    void setUpNewIndex(int index);
    // Bound by old scene data; the carousel's purchaseWeapon/selectWeapon do the work.
    void purchaseGun() {}
    void selectGun() {}

    void showBuy();
    void showChosen();
    void showSelectable();
    bool ownedShown() const;  // the buy control is hidden

    float alpha() const;
    bool centred() const { return centred_; }

private:
    Ref<Graphic> graphic_;
    float fadeTarget_ = 0.5f;
    bool fading_ = false;
    bool centred_ = false;
};

// UIEffects: the cash, gold and energy bursts of the menus. Cash and gold
// play for a second; energy plays until the next enable.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

#include <string>

class UIEffects : public Component {
public:
    Ref<GameObject> CashEffect, GoldEffect, EnergyEffect;
    bool isCashEffect = false, isGoldEffect = false;
    float timerCash = 0.0f, timerGold = 0.0f;

    void OnEnable() override;
    void Update() override;
    void Show(const std::string& typeOfEffect);
};

class TimeScaleSetter : public Component {
public:
    // A scene entered from a paused or slowed one starts at normal speed.
    void Start() override;
};

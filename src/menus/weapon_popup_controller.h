// WeaponPopupController: the loadout before a mission. It shows the chosen
// gun's icon (icon 0 and a warning while none is chosen, the start button
// disabled then), the grenade and flash-bang stock with a buy button for each
// (600 apiece; short cash opens the not-enough-cash panel).
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene_instance.h"

#include <vector>

class Selectable;
class Text;

class WeaponPopupController : public Component, public SceneInstance<WeaponPopupController> {
public:
    Ref<Selectable> startButton;
    Ref<GameObject> gunsWarningSign;
    std::vector<Ref<GameObject>> gunsIcons;  // 0: no gun; k + 1: gun k
    Ref<GameObject> gunsSlector;
    Ref<GameObject> grenadesUnlockBlock;
    Ref<GameObject> grandesLockedBlock;
    Ref<Text> grenadeQuanityText;
    Ref<Text> flashbangQuantityText;
    Ref<Component> mainMenu;  // the menu answers through MenuCash
    Ref<GameObject> noCashPanel;
    Ref<GameObject> noVideoEffect;

    // The chosen gun as shown: -1 when none is, or when the stored one has no icon.
    int selectedGunIndex = -1;

    void OnEnable() override;

    void openGunSelector();
    void startMissionOnClick();
    void backOnClick();
    void checkGunStats();
    void buyGrenadeOnClick() { buyThrowable(false); }
    void buyFlashbangOnClick() { buyThrowable(true); }
    void AddGrenade(bool isFlash, int amount);
    void WatchVideo(bool) {}
    void OffEffect();

private:
    void buyThrowable(bool flashBang);
    void showStock();
};

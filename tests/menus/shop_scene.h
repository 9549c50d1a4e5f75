// The gun shop as the main menu hosts it: the real MainMenu scene with its
// shop screen and loadout pop-up, opened by activating their objects as the
// menu's screen switching does.
#pragma once

#include "test_world.h"

#include <string_view>

class GameObject;
class WeaponPopupController;
class WeaponSelectionBtnController;
class WeaponSelectionController;

// Any object of the scene by name, active or not.
GameObject* objectNamed(std::string_view name);

struct ShopScene {
    TestWorld world;

    // Loads MainMenu; the store is set up by the caller before open*().
    ShopScene();
    WeaponSelectionController& openShop();
    WeaponPopupController& openPopup();
    void closeAll();
    // Presses and releases a widget by name, then steps a frame.
    bool press(std::string_view widget);
    bool visible(std::string_view name) const;
    WeaponSelectionBtnController& entry(int gun) const;
};

/*
 * Drives the shop and the loadout pop-up of the MainMenu scene by object and widget name. The
 * constructor loads the scene, and each method that changes a screen or sends input then steps a
 * frame, so callers see the result on return. The controllers returned are references into the
 * scene and must not be used after the ShopScene is gone.
 */
#include "shop_scene.h"

#include "menus/weapon_popup_controller.h"
#include "menus/weapon_selection_btn_controller.h"
#include "menus/weapon_selection_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/widget_hooks.h"

#include <gtest/gtest.h>

GameObject* objectNamed(std::string_view name)
{
    for (GameObject* o : Engine::get().objects())
        if (o->name == name) return o;
    return nullptr;
}

ShopScene::ShopScene()
{
    EXPECT_TRUE(world.engine().scenes().loadSceneNow("MainMenu"));
    world.step();
}

WeaponSelectionController& ShopScene::openShop()
{
    GameObject* shop = objectNamed("Weapon Shop");
    EXPECT_TRUE(shop);
    shop->setActive(true);
    world.step();
    return *shop->getComponent<WeaponSelectionController>();
}

WeaponPopupController& ShopScene::openPopup()
{
    GameObject* popup = objectNamed("Weapon Popup");
    EXPECT_TRUE(popup);
    popup->setActive(true);
    world.step();
    return *popup->getComponent<WeaponPopupController>();
}

void ShopScene::closeAll()
{
    objectNamed("Weapon Shop")->setActive(false);
    objectNamed("Weapon Popup")->setActive(false);
    world.step();
}

bool ShopScene::press(std::string_view widget)
{
    // The release is sent even if the press was refused; both must succeed for a true result.
    const bool down = widgetHooks().press(widget, true);
    const bool up = widgetHooks().press(widget, false);
    world.step();
    return down && up;
}

bool ShopScene::visible(std::string_view name) const
{
    const GameObject* o = objectNamed(name);
    // An object under an inactive parent counts as hidden, and so does a missing name.
    return o && o->activeInHierarchy();
}

WeaponSelectionBtnController& ShopScene::entry(int gun) const
{
    GameObject* shop = objectNamed("Weapon Shop");
    return *shop->getComponent<WeaponSelectionController>()->weapons.at(static_cast<std::size_t>(gun)).get();
}

/*
 * Redraws the loadout pop-up from stored values and turns its buttons into menu events.
 * checkGunStats reads the chosen gun and the cleared levels and sets icons, warning, start button
 * and throwable blocks; OnEnable runs it after writing first-run values. Purchases go through the
 * shop functions, and showStock then reads the stock back, so no count is kept here.
 */
#include "menus/weapon_popup_controller.h"

#include "menus/load_scene_on_click.h"
#include "menus/menu_cash.h"
#include "menus/shop_purchase.h"
#include "mission/progress_store.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/data/component_registration.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

#include <string>

namespace {

// An unset reference is skipped, so a scene may leave out an object shown this way.
void show(const Ref<GameObject>& object, bool visible)
{
    if (GameObject* o = object.get()) o->setActive(visible);
}

}  // namespace

void WeaponPopupController::OnEnable()
{
    registerInstance(*this);
    for (const Ref<GameObject>& icon : gunsIcons) show(icon, false);
    if (!PlayerPrefs::HasKey(keys::FirstTime)) {
        PlayerPrefs::SetInt(keys::FirstTime, defaults::FirstTime);
        PlayerPrefs::SetInt(keys::SelectedGunIndex, 0);  // gun 0 counts as chosen, owned or not
    }
    // Runs after the first-run values are written, so it already finds gun 0 stored as chosen.
    checkGunStats();
}

void WeaponPopupController::openGunSelector()
{
    MenuCash::clicked.invoke();
    gameObject().setActive(false);
    show(gunsSlector, true);
}

void WeaponPopupController::startMissionOnClick()
{
    // A listener takes over the start entirely; the return keeps the button's own loader from
    // running as well.
    if (LoadoutButtons::startPressed.size() > 0) {
        LoadoutButtons::startPressed.invoke();
        return;
    }
    // No menu hosts the pop-up: the button's own loader starts the mission.
    if (const Selectable* start = startButton.get())
        if (LoadSceneOnClick* loader = start->getComponent<LoadSceneOnClick>()) loader->loadScene();
}

void WeaponPopupController::backOnClick()
{
    MenuCash::clicked.invoke();
    LoadoutButtons::backPressed.invoke();
}

void WeaponPopupController::checkGunStats()
{
    selectedGunIndex = shop::chosenGun();
    // A gun the list no longer has (it shrank) reads as none chosen.
    const int guns = static_cast<int>(gunsIcons.size()) - 1;
    // One icon stands for no gun, so five icons mean guns 0 to 3 and a stored 4 becomes -1. With
    // no icons at all guns is -1 and the result is -1 too.
    if (selectedGunIndex < 0 || selectedGunIndex >= guns) selectedGunIndex = -1;
    for (const Ref<GameObject>& icon : gunsIcons) show(icon, false);
    const bool chosen = selectedGunIndex != -1;
    // Shifted by one: -1 shows icon 0, gun 2 shows icon 3.
    if (!gunsIcons.empty()) show(gunsIcons[static_cast<std::size_t>(selectedGunIndex + 1)], true);
    if (Selectable* start = startButton.get()) start->interactable = chosen;
    show(gunsWarningSign, !chosen);

    // A stored 0 already unlocks the throwables; a negative value keeps them locked, and the stock
    // texts are then left as they were.
    if (PlayerPrefs::GetInt(keys::LevelsCleared, defaults::LevelsCleared) >= 0) {
        show(grandesLockedBlock, false);
        show(grenadesUnlockBlock, true);
        showStock();
    } else {
        show(grandesLockedBlock, true);
        show(grenadesUnlockBlock, false);
    }
}

void WeaponPopupController::showStock()
{
    if (Text* t = grenadeQuanityText.get()) t->text = std::to_string(shop::throwableStock(false));
    if (Text* t = flashbangQuantityText.get()) t->text = std::to_string(shop::throwableStock(true));
}

// A failed purchase opens the panel and leaves the stock texts alone; MenuCash::spent is called
// after a success only.
void WeaponPopupController::buyThrowable(bool flashBang)
{
    MenuCash::clicked.invoke();
    if (!shop::buyThrowable(flashBang)) {
        show(noCashPanel, true);
        return;
    }
    MenuCash::spent();
    showStock();
}

// Adds stock without a price, bypassing buyThrowable, and raises currencySpent directly. It is not
// among the operations registered below, so it is meant for calls from code.
void WeaponPopupController::AddGrenade(bool isFlash, int amount)
{
    Log::info("bool is : ", isFlash ? "True" : "False", "amount is : ", amount);
    MenuCash::currencySpent.invoke();
    shop::addThrowables(isFlash, amount);
    showStock();
}

void WeaponPopupController::OffEffect() { show(noVideoEffect, false); }

LONGSHOT_COMPONENT(WeaponPopupController)
{
    r.field("startButton", &WeaponPopupController::startButton);
    r.field("gunsWarningSign", &WeaponPopupController::gunsWarningSign);
    r.field("gunsIcons", &WeaponPopupController::gunsIcons);
    r.field("gunsSlector", &WeaponPopupController::gunsSlector);
    r.field("grenadesUnlockBlock", &WeaponPopupController::grenadesUnlockBlock);
    r.field("grandesLockedBlock", &WeaponPopupController::grandesLockedBlock);
    r.field("grenadeQuanityText", &WeaponPopupController::grenadeQuanityText);
    r.field("flashbangQuantityText", &WeaponPopupController::flashbangQuantityText);
    r.field("mainMenu", &WeaponPopupController::mainMenu);
    r.field("noCashPanel", &WeaponPopupController::noCashPanel);
    r.field("noVideoEffect", &WeaponPopupController::noVideoEffect);
    r.op("openGunSelector", &WeaponPopupController::openGunSelector);
    r.op("startMissionOnClick", &WeaponPopupController::startMissionOnClick);
    r.op("backOnClick", &WeaponPopupController::backOnClick);
    r.op("checkGunStats", &WeaponPopupController::checkGunStats);
    r.op("buyGrenadeOnClick", &WeaponPopupController::buyGrenadeOnClick);
    r.op("buyFlashbangOnClick", &WeaponPopupController::buyFlashbangOnClick);
    r.op("OffEffect", &WeaponPopupController::OffEffect);
}

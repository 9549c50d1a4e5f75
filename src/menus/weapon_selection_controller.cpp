/*
 * Moves a carousel by keeping currentGunIndex and redrawing around it. The click handlers change
 * the index, scrollToCurrent starts the tween, and updateButtonsInfo sets the arrow buttons and
 * tells the entries which index is centred. Choosing and buying go to the shop functions first,
 * then markChosen updates the entries' controls. Positions in weapons are used as gun numbers, so
 * the list order must match each entry's gunIndex.
 */
#include "menus/weapon_selection_controller.h"

#include "menus/menu_cash.h"
#include "menus/shop_purchase.h"
#include "menus/weapon_selection_btn_controller.h"
#include "mission/progress_store.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/data/component_registration.h"
#include "platform/motion/tween.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/selectable.h"

void WeaponSelectionController::OnEnable()
{
    registerInstance(*this);
    updateButtonsInfo();
    if (!PlayerPrefs::HasKey(keys::UserFirstTime)) {
        // Stored before the purchase, so the attempt is not repeated even if it fails.
        PlayerPrefs::SetInt(keys::UserFirstTime, defaults::UserFirstTime);
        purchaseWeapon(0);
    }
}

// Null for an index outside the list as well as for an empty reference, so callers need one test.
WeaponSelectionBtnController* WeaponSelectionController::entry(int index) const
{
    if (index < 0 || index >= static_cast<int>(weapons.size())) return nullptr;
    return weapons[static_cast<std::size_t>(index)].get();
}

void WeaponSelectionController::updateButtonsInfo()
{
    // The arrows hold the index in range, as the click handlers change it without a test: with six
    // entries next is disabled at 5 and previous at 0.
    if (Selectable* previous = previosGunBtn.get()) previous->interactable = currentGunIndex != 0;
    if (Selectable* next = nextGunBtn.get())
        next->interactable = currentGunIndex != static_cast<int>(weapons.size()) - 1;
    for (const Ref<WeaponSelectionBtnController>& w : weapons)
        if (WeaponSelectionBtnController* e = w.get()) e->setUpNewIndex(currentGunIndex);
}

void WeaponSelectionController::scrollToCurrent()
{
    if (GameObject* parent = buttonsParent.get()) {
        // Worked out from the origin, not from where the parent is now, so clicks during a tween
        // add no drift to the target. With the defaults index 2 gives (-675, 940, 0).
        const Vec3 to = scrollOrigin + Vec3{0, entrySpacing * static_cast<float>(currentGunIndex), 0};
        Tween::moveLocal(parent->transform(), to, scrollTime)->setEase(Ease::OutBack);
    }
    updateButtonsInfo();
}

void WeaponSelectionController::nextGunOnClick()
{
    MenuCash::clicked.invoke();
    ++currentGunIndex;
    Log::info(currentGunIndex);
    scrollToCurrent();
}

void WeaponSelectionController::previosGunOnClick()
{
    MenuCash::clicked.invoke();
    Log::info("clicked");
    --currentGunIndex;
    scrollToCurrent();
}

void WeaponSelectionController::markChosen(int index)
{
    for (const Ref<WeaponSelectionBtnController>& w : weapons) {
        WeaponSelectionBtnController* e = w.get();
        if (!e) continue;
        // The chosen entry is handled first because a gun just bought still shows its buy control,
        // so ownedShown is false for it. Other entries not owned match neither branch and keep
        // their buy control.
        if (e == entry(index))
            e->showChosen();
        else if (e->ownedShown())
            e->showSelectable();
    }
}

void WeaponSelectionController::selectWeapon(int index)
{
    if (!entry(index)) return;  // a stale binding or a shrunk list
    MenuCash::clicked.invoke();
    shop::chooseGun(index);
    markChosen(index);
}

void WeaponSelectionController::purchaseWeapon(int index)
{
    const WeaponSelectionBtnController* gun = entry(index);
    if (!gun) return;
    if (!shop::buyGun(index, gun->gunPrice)) return;  // cash at or below the price: ignored
    MenuCash::clicked.invoke();
    MenuCash::spent();
    // A bought gun is marked as chosen at once; a refused purchase does not get this far.
    markChosen(index);
}

void WeaponSelectionController::doneSelection()
{
    MenuCash::clicked.invoke();
    gameObject().setActive(false);
    if (GameObject* popup = weaponsMainPopupObj.get()) popup->setActive(true);
}

LONGSHOT_COMPONENT(WeaponSelectionController)
{
    r.field("nextGunBtn", &WeaponSelectionController::nextGunBtn);
    r.field("previosGunBtn", &WeaponSelectionController::previosGunBtn);
    r.field("buttonsParent", &WeaponSelectionController::buttonsParent);
    r.field("weapons", &WeaponSelectionController::weapons);
    r.field("weaponsMainPopupObj", &WeaponSelectionController::weaponsMainPopupObj);
    r.field("mainMenu", &WeaponSelectionController::mainMenu);
    r.field("scrollOrigin", &WeaponSelectionController::scrollOrigin);
    r.field("entrySpacing", &WeaponSelectionController::entrySpacing);
    r.field("scrollTime", &WeaponSelectionController::scrollTime);
    r.op("nextGunOnClick", &WeaponSelectionController::nextGunOnClick);
    r.op("previosGunOnClick", &WeaponSelectionController::previosGunOnClick);
    r.op("selectWeapon", &WeaponSelectionController::selectWeapon);
    r.op("purchaseWeapon", &WeaponSelectionController::purchaseWeapon);
    r.op("doneSelection", &WeaponSelectionController::doneSelection);
    r.op("updateButtonsInfo", &WeaponSelectionController::updateButtonsInfo);
}

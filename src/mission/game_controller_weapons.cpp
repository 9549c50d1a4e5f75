// The player's guns and throwables as the mission hands them out and the HUD
// shows them.
#include "mission/game_controller.h"

#include "mission/gameplay_hud.h"
#include "mission/progress_store.h"
#include "mission/soldier_reactions.h"
#include "mission/touch_controls.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/kit/input_control.h"
#include "platform/kit/weapon.h"
#include "platform/kit/weapon_switcher.h"
#include "platform/store/player_prefs.h"

// ---- Weapons and throwables --------------------------------------------------

void GameController::SetInitialGun(int idNotIndex)
{
    // The gun is marked as owned before it is made the first weapon. Without a switcher only the
    // warning is logged, and the ammo update below returns at once.
    if (WeaponSwitcher* switcher = playerWeapons.get()) {
        switcher->setOwned(idNotIndex, true);
        switcher->setFirstWeapon(idNotIndex);
    } else {
        Log::warning("GameController: no weapon switcher to give gun ", idNotIndex);
    }
    updateAmmoInfo();
}

// Puts away a selected grenade first, then picks the gun. The switcher is given mainGunIndex plus
// one: index 1 selects weapon 2.
void GameController::selectMainGun()
{
    if (TouchControls* controls = input.get()) controls->deselectGrenade();
    if (WeaponSwitcher* switcher = playerWeapons.get()) switcher->selectWeapon(mainGunIndex + 1);
}

void GameController::reloadWeapon()
{
    clickSound();
    if (kitInput_) kitInput_->reloadPress = true;
    invoke("stopReload", 0.2f);
}

void GameController::stopReload()
{
    if (kitInput_) kitInput_->reloadPress = false;
}

void GameController::Zoom()
{
    if (TouchControls* controls = input.get()) controls->zoomBtnOnClick();
}

// Translates the switcher's weapon number into an entry of `weapons` and shows that gun's bullets.
// Without a switcher or HUD it does nothing.
void GameController::updateAmmoInfo()
{
    const WeaponSwitcher* switcher = playerWeapons.get();
    if (!switcher || !ui) return;
    const int n = switcher->currentWeapon;
    // The shop's guns (numbers above 8) are not in `weapons`: the gun in hand answers.
    const int index = n == 8 ? 5 : (n >= 1 && n <= 7 ? n - 1 : -1);
    if (index < 0 && n <= 8) return;
    // The size check keeps a short `weapons` list from being read past its end; such a number ends
    // up in the warning below.
    const Weapon* weapon = n > 8 ? switcher->currentWeaponComponent()
                           : index < static_cast<int>(weapons.size()) ? weapons[static_cast<std::size_t>(index)].get()
                                                                      : nullptr;
    if (!weapon) {
        // Called every frame the trigger is held: say it once.
        if (!ammoWarned_) Log::warning("GameController: no entry ", index, " in weapons for weapon number ", n);
        ammoWarned_ = true;
        return;
    }
    ui->updateAmmoInfo(weapon->bulletsLeft, weapon->bulletsPerReload);
}

// Shows the overlay to the player and flashes each SoldierReactions found in the scene, at
// whatever distance. The sound comes last because it is optional.
void GameController::CustomFlashBang()
{
    showFlashEffect();
    for (SoldierReactions* soldier : findObjectsOfType<SoldierReactions>()) soldier->MakeEnemyFlash();
    // An empty list has to leave here: there would be no clip for the random index to name.
    if (flashSound.empty()) return;
    const int pick = Random::range(0, static_cast<int>(flashSound.size()));
    if (AudioSource* m = music.get()) m->PlayOneShot(flashSound[static_cast<std::size_t>(pick)]);
}

void GameController::showFlashEffect()
{
    if (GameObject* overlay = falseEffectObj.get()) overlay->setActive(true);
}

// Goes through three numberings: the saved shop index, the weapon number that shopGuns holds for
// it, and the switcher's slot for that number. Ownership is given by slot, and the gun in hand is
// not changed.
void GameController::giveChosenShopGun()
{
    const int chosen = PlayerPrefs::GetInt(keys::SelectedGunIndex, defaults::SelectedGunIndex);
    // The saved index may not fit the list; it is checked before it is used as a subscript.
    if (chosen < 0 || chosen >= static_cast<int>(shopGuns.size())) return;
    // Gun 0 counts as chosen before it is bought; only a paid gun is carried.
    if (PlayerPrefs::GetInt(keys::gunBought(chosen), defaults::GunBought) == 0) return;
    const int number = shopGuns[static_cast<std::size_t>(chosen)];
    WeaponSwitcher* switcher = playerWeapons.get();
    // A missing switcher also gives -1, so it ends in the same warning as a gun the player's set
    // lacks.
    const int slot = switcher ? switcher->slotOf(number) : -1;
    if (slot < 0) {
        Log::warning("GameController: shop gun ", chosen, " (weapon ", number, ") is not among the player's guns");
        return;
    }
    switcher->setOwned(slot, true);
    Log::info("Shop gun ", chosen, " carried as weapon ", number);
}

void GameController::SetHaveWeapon(int n)
{
    // Accepts 1 to 3 and turns them into slots 0 to 2; other numbers are ignored.
    if (n < 1 || n > 3) return;
    if (WeaponSwitcher* switcher = playerWeapons.get()) switcher->setOwned(n - 1, true);
}

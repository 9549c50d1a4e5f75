/*
 * Keeps the player's guns in slots and lets one at a time be active. Requests name a weapon
 * number, which slotOf turns into a slot by asking the guns themselves; selectWeapon then refuses
 * unowned slots and starts switchSequence as a routine. That routine puts the held gun away,
 * waits, and hands over to takeInHand, with currentWeapon at 0 in between. Start skips the wait
 * and takes the first gun in hand directly.
 */
#include "platform/kit/weapon_switcher.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/data/component_registration.h"
#include "platform/kit/input_control.h"
#include "platform/kit/weapon.h"

void WeaponSwitcher::Awake()
{
    // The game may have marked guns owned before this creation call ran.
    owned_.resize(weaponOrder.size(), 0);
    // Adds to the marks already made, since the resize above keeps existing entries.
    for (int slot : ownedSlots) setOwned(slot, true);
}

void WeaponSwitcher::Start()
{
    input_.reset(gameObject().getComponentInParent<InputControl>());
    if (!input_) input_.reset(gameObject().getComponentInChildren<InputControl>());
    for (const auto& w : weaponOrder)
        if (w) w->setActive(false);
    // Set before the early return below, so that a later setFirstWeapon still selects a gun when
    // this first number is unknown.
    started_ = true;
    const int slot = slotOf(firstWeapon);
    if (slot < 0) {
        Log::warning("WeaponSwitcher: no gun with weapon number ", firstWeapon, " to start with");
        return;
    }
    // The first gun counts as owned even when ownedSlots leaves it out.
    setOwned(slot, true);
    takeInHand(slot);
}

void WeaponSwitcher::Update()
{
    // Acts on the change from released to pressed, so a flag that stays set for several frames
    // moves on by one gun.
    const bool pressed = input_ && input_->selectNextPress;
    if (pressed && !nextWasPressed_) selectNextWeapon();
    nextWasPressed_ = pressed;
}

bool WeaponSwitcher::isOwned(int slot) const
{
    return slot >= 0 && slot < static_cast<int>(owned_.size()) && owned_[static_cast<std::size_t>(slot)];
}

void WeaponSwitcher::setOwned(int slot, bool owned)
{
    if (owned_.size() < weaponOrder.size()) owned_.resize(weaponOrder.size(), 0);
    if (slot < 0 || slot >= static_cast<int>(owned_.size())) {
        Log::warning("WeaponSwitcher: no slot ", slot, " in the weapon order (", owned_.size(), " slots)");
        return;
    }
    owned_[static_cast<std::size_t>(slot)] = owned ? 1 : 0;
}

void WeaponSwitcher::setFirstWeapon(int weaponNumber)
{
    firstWeapon = weaponNumber;
    if (started_) selectWeapon(weaponNumber);
}

bool WeaponSwitcher::selectWeapon(int weaponNumber)
{
    const int slot = slotOf(weaponNumber);
    if (slot < 0) {
        Log::warning("WeaponSwitcher: no gun with weapon number ", weaponNumber);
        return false;
    }
    if (!isOwned(slot)) {
        Log::info("WeaponSwitcher: gun ", weaponNumber, " is not owned");
        return false;
    }
    // Fails during a switch, so a new request then stops the running routine and the last one
    // wins.
    if (weaponNumber == currentWeapon && !switching_) return true;
    if (switchRoutine_) stopRoutine(switchRoutine_);
    switchRoutine_ = startRoutine(switchSequence(slot));
    return true;
}

void WeaponSwitcher::selectNextWeapon()
{
    const int count = static_cast<int>(weaponOrder.size());
    const int from = slotOf(currentWeapon);
    for (int step = 1; step <= count; ++step) {
        // Wraps past the end: with 3 slots and slot 2 in hand, the steps try 0, 1, then 2 itself.
        // With nothing in hand the search begins at slot 0.
        const int slot = ((from < 0 ? -1 : from) + step) % count;
        if (isOwned(slot) && weaponInSlot(slot)) {
            selectWeapon(weaponInSlot(slot)->weaponNumber);
            return;
        }
    }
}

Routine WeaponSwitcher::switchSequence(int slot)
{
    switching_ = true;
    if (Weapon* held = currentWeaponComponent()) held->gameObject().setActive(false);
    currentWeapon = 0;
    if (switchTime > 0.0f) co_await WaitForSeconds(switchTime);
    takeInHand(slot);
    switching_ = false;
}

// The slot must be within weaponOrder, as it is used unchecked. A gun object that is gone by now
// leaves currentWeapon at 0.
void WeaponSwitcher::takeInHand(int slot)
{
    for (std::size_t i = 0; i < weaponOrder.size(); ++i)
        if (weaponOrder[i] && static_cast<int>(i) != slot) weaponOrder[i]->setActive(false);
    if (const auto& w = weaponOrder[static_cast<std::size_t>(slot)]) w->setActive(true);
    Weapon* weapon = weaponInSlot(slot);
    currentWeapon = weapon ? weapon->weaponNumber : 0;
}

Weapon* WeaponSwitcher::currentWeaponComponent() const
{
    return currentWeapon > 0 ? weaponInSlot(slotOf(currentWeapon)) : nullptr;
}

Weapon* WeaponSwitcher::weaponInSlot(int slot) const
{
    if (slot < 0 || slot >= static_cast<int>(weaponOrder.size())) return nullptr;
    const auto& w = weaponOrder[static_cast<std::size_t>(slot)];
    // Guns put away are inactive, so the search has to include inactive objects.
    return w ? w->getComponentInChildren<Weapon>(true) : nullptr;
}

// The lowest slot wins when two guns share a number.
int WeaponSwitcher::slotOf(int weaponNumber) const
{
    for (int slot = 0; slot < static_cast<int>(weaponOrder.size()); ++slot)
        if (const Weapon* w = weaponInSlot(slot); w && w->weaponNumber == weaponNumber) return slot;
    return -1;
}

LONGSHOT_COMPONENT(WeaponSwitcher)
{
    r.field("weaponOrder", &WeaponSwitcher::weaponOrder);
    r.field("ownedSlots", &WeaponSwitcher::ownedSlots);
    r.field("firstWeapon", &WeaponSwitcher::firstWeapon);
    r.field("switchTime", &WeaponSwitcher::switchTime);
    r.op("selectWeapon", &WeaponSwitcher::selectWeaponOp);
    r.op("selectNextWeapon", &WeaponSwitcher::selectNextWeapon);
}

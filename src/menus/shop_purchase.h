// The shop's store rules: what a gun or a throwable costs the player and what
// is written for it. Each purchase writes all its keys in one store
// transaction, so after a crash the store shows the purchase whole or not at
// all, never a gun without its payment.
#pragma once

#include <string>

namespace shop {

inline constexpr int ThrowablePrice = 600;

// Gun i is owned ("Gun" + i + "Bought" is not 0).
bool isGunOwned(int gun);
// "SelectedGunIndex", default -1 (none).
int chosenGun();

// Buys and chooses gun i when the cash is strictly above the price (cash equal
// to the price is refused). True when bought.
bool buyGun(int gun, int price);
// Chooses gun i ("SelectedGunIndex"); the gun's ownership is not checked.
void chooseGun(int gun);
// One grenade ("Grenades") or flash-bang ("Flashbang") for 600 when the cash
// is at least 600. True when bought.
bool buyThrowable(bool flashBang);
// Adds amount grenades or flash-bangs without payment; returns the new stock.
int addThrowables(bool flashBang, int amount);
// The pop-up's reading of a stock (grenades default to 0 here).
int throwableStock(bool flashBang);

}  // namespace shop

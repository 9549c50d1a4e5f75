/*
 * Reads and writes the player's cash, guns and throwables in PlayerPrefs, with no state of its
 * own. The two buying functions check the cash and write inside one atomic call, and a refusal
 * returns before anything is written. Grenades and flash-bangs share the same code, with a flag
 * choosing the key and its default.
 */
#include "menus/shop_purchase.h"

#include "mission/progress_store.h"
#include "platform/store/player_prefs.h"

namespace shop {

namespace {

const char* stockKey(bool flashBang) { return flashBang ? keys::Flashbang : keys::Grenades; }
int stockDefault(bool flashBang) { return flashBang ? defaults::Flashbang : defaults::GrenadesInWeaponPopup; }

}  // namespace

bool isGunOwned(int gun) { return PlayerPrefs::GetInt(keys::gunBought(gun), defaults::GunBought) != 0; }

int chosenGun() { return PlayerPrefs::GetInt(keys::SelectedGunIndex, defaults::SelectedGunIndex); }

bool buyGun(int gun, int price)
{
    return PlayerPrefs::atomically([&] {
        // Read inside the transaction, so the check and the subtraction use the same amount.
        const int cash = PlayerPrefs::GetInt(keys::Dollars, defaults::Dollars);
        if (cash <= price) return false;
        PlayerPrefs::SetInt(keys::SelectedGunIndex, gun);
        PlayerPrefs::SetInt(keys::gunBought(gun), 1);
        PlayerPrefs::SetInt(keys::Dollars, cash - price);
        return true;
    });
}

void chooseGun(int gun) { PlayerPrefs::SetInt(keys::SelectedGunIndex, gun); }

bool buyThrowable(bool flashBang)
{
    return PlayerPrefs::atomically([&] {
        const int cash = PlayerPrefs::GetInt(keys::Dollars, defaults::Dollars);
        // Unlike buyGun, exact cash is enough: with 600 and a stock of 2, the player ends with 0
        // and 3.
        if (cash < ThrowablePrice) return false;
        PlayerPrefs::SetInt(keys::Dollars, cash - ThrowablePrice);
        PlayerPrefs::SetInt(stockKey(flashBang), throwableStock(flashBang) + 1);
        return true;
    });
}

int addThrowables(bool flashBang, int amount)
{
    const int stock = throwableStock(flashBang) + amount;
    PlayerPrefs::SetInt(stockKey(flashBang), stock);
    return stock;
}

int throwableStock(bool flashBang) { return PlayerPrefs::GetInt(stockKey(flashBang), stockDefault(flashBang)); }

}  // namespace shop

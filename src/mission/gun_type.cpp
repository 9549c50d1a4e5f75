/*
 * Maps gun values from level data to kit weapon numbers and to names; the switches and both
 * registered name lists spell out the same values, so a new gun needs an entry in each.
 */
#include "mission/gun_type.h"

#include "platform/data/component_registration.h"

int kitWeaponNumber(int gunValue, int previousId)
{
    switch (gunValue) {
    case 0:
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    default: return previousId;
    }
}

const char* gunName(int gunValue)
{
    switch (gunValue) {
    case 0: return "none";
    case 1: return "M1911";
    case 2: return "M4";
    case 3: return "Sniper";
    default: return "";
    }
}

LONGSHOT_ENUM_NAMES(GunType, {{"none", 0}, {"M1911", 1}, {"M4", 2}, {"Sniper", 3}});
LONGSHOT_ENUM_NAMES(InitialGun, {{"none", 0}, {"M1911", 1}, {"M4", 2}, {"Sniper", 3}});

// The guns a level can name: the special gun of the special-gun task and the
// gun the player starts with. Both map to the kit's weapon numbers.
#pragma once

enum class GunType { none = 0, M1911 = 1, M4 = 2, Sniper = 3 };
enum class InitialGun { none = 0, M1911 = 1, M4 = 2, Sniper = 3 };

// Kit weapon number of a gun value: none and M1911 are the pistol (1), M4 is 2,
// Sniper is 3. A value outside 0..3 leaves previousId as it is.
int kitWeaponNumber(int gunValue, int previousId);
inline int kitWeaponNumber(GunType gun, int previousId) { return kitWeaponNumber(static_cast<int>(gun), previousId); }
inline int kitWeaponNumber(InitialGun gun, int previousId)
{
    return kitWeaponNumber(static_cast<int>(gun), previousId);
}

// "none", "M1911", "M4" or "Sniper"; "" for a value outside the enum.
const char* gunName(int gunValue);

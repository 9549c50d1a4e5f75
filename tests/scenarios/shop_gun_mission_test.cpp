// The gun bought and chosen in the shop goes into the mission: it is one more
// gun of the player's switcher, beside the level's own, and it fires.
#include "gameplay_scenario.h"

#include "mission/progress_store.h"
#include "platform/core/game_object.h"
#include "platform/kit/weapon.h"
#include "platform/kit/weapon_switcher.h"
#include "platform/store/player_prefs.h"

#include <gtest/gtest.h>

namespace {

WeaponSwitcher& switcher() { return *GameObject::find("Weapons")->getComponent<WeaponSwitcher>(); }

}  // namespace

TEST(ShopGunInMission, TheChosenBoughtGunJoinsTheLevelsGuns)
{
    struct Case {
        int chosen;
        bool bought;
        int carried;  // kit weapon number owned besides the level's, 0: none
    };
    const Case cases[] = {
        {2, true, 11},
        {2, false, 0},   // chosen but never paid for: gun 0 counts as chosen on a fresh install
        {0, false, 0},
        {4, true, 13},
        {9, true, 0},    // past the shop's list
        {-1, true, 0},
    };
    int levelsGun = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE("chosen " + std::to_string(c.chosen) + (c.bought ? " bought" : " not bought"));
        GameplayScenario s(2, [&] {
            PlayerPrefs::SetInt(keys::SelectedGunIndex, c.chosen);
            if (c.bought) PlayerPrefs::SetInt(keys::gunBought(c.chosen), 1);
        });
        s.startMission();
        s.world().stepSeconds(1.0f);
        WeaponSwitcher& guns = switcher();
        if (levelsGun < 0) levelsGun = guns.currentWeapon;
        EXPECT_EQ(guns.currentWeapon, levelsGun);  // the gun in hand stays the level's
        for (int number = 9; number <= 13; ++number)
            EXPECT_EQ(guns.isOwned(guns.slotOf(number)), number == c.carried) << number;
    }
}

TEST(ShopGunInMission, TheCarriedGunFiresAndKills)
{
    GameplayScenario s(2, [] {
        PlayerPrefs::SetInt(keys::SelectedGunIndex, 2);
        PlayerPrefs::SetInt(keys::gunBought(2), 1);
    });
    s.startMission();
    s.selectWeapon(11);  // the marksman rifle
    ASSERT_EQ(switcher().currentWeapon, 11);
    s.input().zoomHold = true;
    const int kills = s.shootSoldiers("Head", 40.0f, 2);
    const Weapon* marksman = switcher().weaponInSlot(switcher().slotOf(11));
    EXPECT_GT(marksman->shotsFired(), 0);
    EXPECT_EQ(kills, 2);
}

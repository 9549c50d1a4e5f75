// A player's way through the shop: the built-in player wins mission 1 in the
// executable, then, on the store that run left, the menu's shop buys and
// chooses a gun, the loadout starts mission 2 and the bought gun fires there.
#include "longshot_run.h"
#include "test_world.h"

#include "mission/game_controller.h"
#include "mission/progress_store.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/widget_hooks.h"
#include "platform/kit/input_control.h"
#include "platform/kit/weapon.h"
#include "platform/kit/weapon_switcher.h"
#include "platform/store/player_prefs.h"
#include "platform/store/sqlite_store.h"
#include "platform/ui/selectable.h"

#include <gtest/gtest.h>

namespace {

constexpr int kShotgunPrice = 450;

GameObject* objectNamed(std::string_view name)
{
    for (GameObject* o : Engine::get().objects())
        if (o->name == name) return o;
    return nullptr;
}

bool press(TestWorld& w, std::string_view widget)
{
    const bool down = widgetHooks().press(widget, true);
    w.step();
    const bool up = widgetHooks().press(widget, false);
    w.step();
    return down && up;
}

}  // namespace

TEST(ShopScenario, WinMissionOneBuyAGunAndFireItInMissionTwo)
{
    TestWorld runFolder;
    const LongshotRun won = runLongshot("--headless --scene Gameplay --level 1 --autoplay --seed 1", runFolder.dataDir());
    ASSERT_EQ(won.status, 0);
    ASSERT_EQ(won.report.value("result", ""), "complete");
    const int reward = won.report["store"].value("Dollars", 0);
    ASSERT_GT(reward, kShotgunPrice) << "mission 1 pays for the shotgun";

    SqliteStore store(runFolder.dataDir() / "data" / "progress.db");
    ASSERT_TRUE(store.persistent());
    TestWorld w;
    PlayerPrefs::setBackend(&store);
    Globals::reset();
    ASSERT_TRUE(w.engine().scenes().loadSceneNow("MainMenu"));
    w.step();

    // After the level choice the menu opens the gun-selection screen: the
    // loadout pop-up, which hands over to the carousel at once (openGunSelector).
    // The carousel's first opening gives the carbine.
    objectNamed("Weapon Popup")->setActive(true);
    w.step();
    ASSERT_TRUE(press(w, "Change Gun"));
    ASSERT_TRUE(objectNamed("Weapon Shop")->activeInHierarchy());
    EXPECT_EQ(PlayerPrefs::GetInt(keys::gunBought(0), 0), 1);
    ASSERT_TRUE(press(w, "Next Gun"));
    w.stepSeconds(0.5f);
    ASSERT_TRUE(press(w, "Buy Shotgun"));
    EXPECT_EQ(PlayerPrefs::GetInt(keys::gunBought(1), 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Dollars, 0), reward - kShotgunPrice);
    ASSERT_TRUE(press(w, "Previous Gun"));
    w.stepSeconds(0.5f);
    ASSERT_TRUE(press(w, "Select Carbine"));
    EXPECT_EQ(PlayerPrefs::GetInt(keys::SelectedGunIndex, -1), 0);
    ASSERT_TRUE(press(w, "Next Gun"));
    w.stepSeconds(0.5f);
    ASSERT_TRUE(press(w, "Select Shotgun"));
    EXPECT_EQ(PlayerPrefs::GetInt(keys::SelectedGunIndex, -1), 1);
    ASSERT_TRUE(press(w, "Shop Done"));
    ASSERT_TRUE(objectNamed("Weapon Popup")->activeInHierarchy());
    EXPECT_TRUE(objectNamed("Shotgun Icon")->activeInHierarchy());

    Globals::currentLevelNumber = 2;  // the level selection's choice
    ASSERT_TRUE(press(w, "Start Mission"));
    ASSERT_TRUE(w.stepUntil([&] { return w.engine().scenes().activeSceneName() == "Gameplay"; }, 600));
    w.step(2);
    ASSERT_TRUE(GameController::Instance);
    GameController::Instance->startMissionOnClick();
    w.stepSeconds(1.0f);
    EXPECT_TRUE(w.log().contains("Shop gun 1 carried as weapon 10"));

    // The HUD's GUN button cycles to it.
    WeaponSwitcher& guns = *objectNamed("Weapons")->getComponent<WeaponSwitcher>();
    for (int i = 0; i < 8 && guns.currentWeapon != 10; ++i) {
        ASSERT_TRUE(press(w, "Switch"));
        w.stepSeconds(0.6f);
    }
    ASSERT_EQ(guns.currentWeapon, 10);
    InputControl& kit = *objectNamed("Player")->getComponent<InputControl>();
    for (int i = 0; i < 4; ++i) {
        kit.fireHold = true;
        w.stepSeconds(0.1f);
        kit.fireHold = false;
        w.stepSeconds(0.9f);
    }
    EXPECT_GE(guns.currentWeaponComponent()->shotsFired(), 3);
    EXPECT_EQ(Globals::currentLevelNumber, 2);
    PlayerPrefs::setBackend(nullptr);
}

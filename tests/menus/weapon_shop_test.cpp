// The gun shop and the loadout pop-up in the real menu scene: what a purchase
// costs and writes, the first openings, the carousel, and stored values or
// bindings that point past the gun list.
#include "shop_scene.h"

#include "menus/menu_cash.h"
#include "menus/weapon_popup_controller.h"
#include "menus/weapon_selection_btn_controller.h"
#include "menus/weapon_selection_controller.h"
#include "mission/progress_store.h"
#include "platform/core/game_object.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A player who has opened the shop before and owns gun 0.
void returningPlayer(int cash)
{
    // Call this after the ShopScene is built, since each world has a store of its own, and before
    // a screen is opened, since the screens read these keys on opening.
    PlayerPrefs::SetInt(keys::UserFirstTime, 0);
    PlayerPrefs::SetInt(keys::FirstTime, 0);
    PlayerPrefs::SetInt(keys::gunBought(0), 1);
    PlayerPrefs::SetInt(keys::SelectedGunIndex, 0);
    PlayerPrefs::SetInt(keys::Dollars, cash);
}

// The default of -1 keeps a missing key apart from a player with no cash.
int dollars() { return PlayerPrefs::GetInt(keys::Dollars, -1); }

}  // namespace

// Each case runs in a new scene, presses the real buttons and then checks the cash, every key the
// purchase may write, the panel and the number of notifications.
TEST(WeaponShop, APurchaseCostsWhatTheRulesSayAndWritesEveryKeyOrNone)
{
    enum class Item { Shotgun, Grenade, Flashbang };
    struct Case {
        Item item;
        int cash;
        int cashAfter;
        bool owned;     // the shotgun
        int chosen;     // "SelectedGunIndex"
        int stock;      // of the throwable bought
        bool panel;     // the not-enough-cash panel opened
    };
    const int price = 450;  // the shotgun, gun 1
    // Each item is tried just below, at and just above its price. The gun needs more cash than its
    // price, so 450 is refused and 451 leaves 1; a throwable needs at least 600, so 600 leaves 0.
    // Only a refused throwable opens the panel.
    const Case cases[] = {
        {Item::Shotgun, price - 1, price - 1, false, 0, 0, false},
        {Item::Shotgun, price, price, false, 0, 0, false},  // equal is refused, silently
        {Item::Shotgun, price + 1, 1, true, 1, 0, false},
        {Item::Grenade, 599, 599, false, 0, 0, true},
        {Item::Grenade, 600, 0, false, 0, 1, false},  // exactly 600 is enough
        {Item::Grenade, 601, 1, false, 0, 1, false},
        {Item::Flashbang, 599, 599, false, 0, 0, true},
        {Item::Flashbang, 600, 0, false, 0, 1, false},
        {Item::Flashbang, 601, 1, false, 0, 1, false},
    };
    for (const Case& c : cases) {
        const char* name = c.item == Item::Shotgun ? "shotgun" : c.item == Item::Grenade ? "grenade" : "flash-bang";
        SCOPED_TRACE(std::string(name) + " with cash " + std::to_string(c.cash));
        ShopScene menu;
        returningPlayer(c.cash);
        int spent = 0;
        // The callback holds a reference to the local counter, so it must be removed before this
        // round of the loop ends.
        MenuCash::currencySpent.subscribe(nullptr, [&] { ++spent; });
        if (c.item == Item::Shotgun) {
            menu.openShop();
            ASSERT_TRUE(menu.press("Next Gun"));
            // Lets the carousel finish its move to the shotgun before the buy button is pressed.
            menu.world.stepSeconds(0.5f);
            ASSERT_TRUE(menu.press("Buy Shotgun"));
        } else {
            menu.openPopup();
            ASSERT_TRUE(menu.press(c.item == Item::Grenade ? "Buy Grenade" : "Buy Flashbang"));
        }
        EXPECT_EQ(dollars(), c.cashAfter);
        EXPECT_EQ(PlayerPrefs::GetInt(keys::gunBought(1), 0) != 0, c.owned);
        EXPECT_EQ(PlayerPrefs::GetInt(keys::SelectedGunIndex, -1), c.chosen);
        const char* stockKey = c.item == Item::Flashbang ? keys::Flashbang : keys::Grenades;
        EXPECT_EQ(PlayerPrefs::GetInt(stockKey, 0), c.stock);
        EXPECT_EQ(menu.visible("NoCahPanel"), c.panel);
        // A purchase is announced exactly once and a refusal not at all; a change in cash tells
        // which of the two the case expects.
        EXPECT_EQ(spent, c.cashAfter != c.cash ? 1 : 0);
        if (c.item != Item::Shotgun) {
            // Both rows have a child named Count, so it is looked up under its own row and not by
            // name across the scene.
            const Text* count = objectNamed(c.item == Item::Grenade ? "Grenade Row" : "Flashbang Row")
                                    ->transform().find("Count")->gameObject().getComponent<Text>();
            EXPECT_EQ(count->text, std::to_string(c.stock));
        }
        if (c.panel) {
            ASSERT_TRUE(menu.press("No Cash Back"));
            EXPECT_FALSE(menu.visible("NoCahPanel"));
        }
        // Subscribers are static and would outlive this round, leaving a callback that writes to a
        // counter that no longer exists.
        MenuCash::currencySpent.clear();
    }
}

TEST(WeaponShop, BuyingAGunChoosesItAndTurnsTheOldMarkIntoASelectControl)
{
    ShopScene menu;
    returningPlayer(10000);
    WeaponSelectionController& shop = menu.openShop();
    EXPECT_TRUE(menu.visible("Selected") || menu.entry(0).ownedShown());
    // Called directly by index, so the carousel does not have to be at gun 2. Its price is 1600,
    // which leaves 8400.
    shop.purchaseWeapon(2);
    EXPECT_EQ(dollars(), 10000 - 1600);
    EXPECT_TRUE(menu.entry(2).ownedShown());
    // An entry shows one of three controls: buyObj while for sale, selectButton when owned but not
    // chosen, and selectedText when chosen. Buying gun 2 must move gun 0 from the third to the
    // second.
    EXPECT_TRUE(menu.entry(2).selectedText->activeSelf());
    EXPECT_FALSE(menu.entry(0).selectedText->activeSelf());
    EXPECT_TRUE(menu.entry(0).selectButton->activeSelf());
    EXPECT_TRUE(menu.entry(1).buyObj->activeSelf());  // never bought: still for sale

    // Choosing an owned gun swaps the two marks back and stores the index.
    shop.selectWeapon(0);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::SelectedGunIndex, -1), 0);
    EXPECT_TRUE(menu.entry(0).selectedText->activeSelf());
    EXPECT_TRUE(menu.entry(2).selectButton->activeSelf());

    // A fresh opening reads the same states back from the store.
    menu.closeAll();
    menu.openShop();
    EXPECT_TRUE(menu.entry(0).selectedText->activeSelf());
    EXPECT_TRUE(menu.entry(2).selectButton->activeSelf());
    EXPECT_TRUE(menu.entry(3).buyObj->activeSelf());
}

TEST(WeaponShop, TheFirstOpeningsBuyGunZeroOnceAndChooseIt)
{
    {
        ShopScene menu;  // a fresh installation: no cash yet
        menu.openShop();
        // The key is written even though the purchase failed, which is why the later opening with
        // 500 in cash does not try again.
        EXPECT_TRUE(PlayerPrefs::HasKey(keys::UserFirstTime));
        EXPECT_EQ(PlayerPrefs::GetInt(keys::gunBought(0), 0), 0);  // 0 is not above its price 0
        menu.closeAll();
        WeaponPopupController& popup = menu.openPopup();
        EXPECT_EQ(popup.selectedGunIndex, 0);  // chosen, though not owned
        EXPECT_TRUE(popup.startButton->interactable);
        EXPECT_FALSE(menu.visible("Warning"));
        EXPECT_TRUE(menu.visible("Carbine Icon"));
        EXPECT_EQ(objectNamed("Grenade Row")->transform().find("Count")->gameObject().getComponent<Text>()->text, "0");

        // Not tried again, even with cash now.
        PlayerPrefs::SetInt(keys::Dollars, 500);
        menu.closeAll();
        menu.openShop();
        EXPECT_EQ(PlayerPrefs::GetInt(keys::gunBought(0), 0), 0);
    }
    {
        ShopScene menu;
        // The cash is there before the first opening this time: 500 is above the price of 0, so
        // gun 0 is bought and chosen.
        PlayerPrefs::SetInt(keys::Dollars, 500);
        menu.openShop();
        EXPECT_EQ(PlayerPrefs::GetInt(keys::gunBought(0), 0), 1);
        EXPECT_EQ(PlayerPrefs::GetInt(keys::SelectedGunIndex, -1), 0);
        EXPECT_EQ(dollars(), 500);  // gun 0 is free
        EXPECT_TRUE(menu.entry(0).selectedText->activeSelf());
    }
}

TEST(WeaponShop, TheCarouselScrollsOneGunAtATimeWithinTheList)
{
    ShopScene menu;
    returningPlayer(0);
    WeaponSelectionController& shop = menu.openShop();
    const auto* previous = shop.previosGunBtn.get();
    const auto* next = shop.nextGunBtn.get();
    // At either end of the list the button that would leave it is disabled, so the index cannot
    // run past the list.
    EXPECT_FALSE(previous->interactable);
    EXPECT_TRUE(next->interactable);
    EXPECT_TRUE(menu.entry(0).gun3D->activeSelf());

    const int last = static_cast<int>(shop.weapons.size()) - 1;
    for (int i = 1; i <= last; ++i) {
        ASSERT_TRUE(menu.press("Next Gun"));
        // The fade needs 0.4 seconds, so 0.45 is just enough; a slower fade or scroll would fail
        // the checks below.
        menu.world.stepSeconds(0.45f);
        EXPECT_EQ(shop.currentGunIndex, i);
        const Vec3 at = shop.buttonsParent->transform().localPosition();
        // The list's parent moves up by one spacing per gun, so gun 3 sits at three times
        // entrySpacing, while x stays where it was.
        EXPECT_NEAR(at.y, shop.entrySpacing * static_cast<float>(i), 0.01f);
        EXPECT_NEAR(at.x, shop.scrollOrigin.x, 0.01f);
        EXPECT_TRUE(menu.entry(i).gun3D->activeSelf());
        EXPECT_FALSE(menu.entry(i - 1).gun3D->activeSelf());
        EXPECT_NEAR(menu.entry(i).alpha(), 0.9f, 1e-4f);  // 0.4 of alpha at 1 a second
        // The entry left behind fades back to 0.5 as the new one rises to 0.9.
        EXPECT_NEAR(menu.entry(i - 1).alpha(), 0.5f, 1e-4f);
    }
    EXPECT_FALSE(next->interactable);
    EXPECT_TRUE(previous->interactable);

    // The centred model turns; the others are hidden.
    const Quat before = menu.entry(last).gun3D->transform().localRotation();
    menu.world.stepSeconds(0.5f);
    // A model that stands still would give a difference of 0; the small margin asks only for
    // visible turning, not for a certain speed.
    EXPECT_GT(glm::length(menu.entry(last).gun3D->transform().localRotation() - before), 0.05f);

    // One step back from the last gun must make the next button usable again.
    ASSERT_TRUE(menu.press("Previous Gun"));
    menu.world.stepSeconds(0.45f);
    EXPECT_EQ(shop.currentGunIndex, last - 1);
    EXPECT_TRUE(next->interactable);

    // Done hands over to the loadout pop-up.
    ASSERT_TRUE(menu.press("Shop Done"));
    EXPECT_FALSE(menu.visible("Weapon Shop"));
    EXPECT_TRUE(menu.visible("Weapon Popup"));
    // The way back works too: the pop-up closes and the shop returns, so the two are not shown
    // together.
    ASSERT_TRUE(menu.press("Change Gun"));
    EXPECT_TRUE(menu.visible("Weapon Shop"));
    EXPECT_FALSE(menu.visible("Weapon Popup"));
}

TEST(WeaponShop, AChosenGunPastTheListReadsAsNoGunChosen)
{
    // The shop has five guns, 0 to 4, so 5 is the first index past the end. Negative values are
    // covered too, and -7 has to come out as -1 like the rest.
    for (const int stored : {5, 42, -7, -1}) {
        SCOPED_TRACE(stored);
        ShopScene menu;
        returningPlayer(0);
        PlayerPrefs::SetInt(keys::SelectedGunIndex, stored);
        WeaponPopupController& popup = menu.openPopup();
        EXPECT_EQ(popup.selectedGunIndex, -1);
        EXPECT_TRUE(menu.visible("No Gun Icon"));
        // With no valid gun the mission cannot be started, and the warning goes with the disabled
        // button.
        EXPECT_FALSE(popup.startButton->interactable);
        EXPECT_TRUE(menu.visible("Warning"));
        for (const char* icon : {"Carbine Icon", "Light Machine Gun Icon"}) EXPECT_FALSE(menu.visible(icon));
    }
    ShopScene menu;
    returningPlayer(0);
    PlayerPrefs::SetInt(keys::SelectedGunIndex, 2);
    WeaponPopupController& popup = menu.openPopup();
    // The icons run one ahead of the guns here: gun 2 shows icon 3.
    EXPECT_TRUE(menu.visible("Marksman Rifle Icon"));  // gunsIcons[3]
    EXPECT_TRUE(popup.startButton->interactable);
}

TEST(WeaponShop, BuyingOrChoosingAGunPastTheListIsIgnored)
{
    ShopScene menu;
    // There is cash for any gun, so a refusal can only come from the index.
    returningPlayer(100000);
    WeaponSelectionController& shop = menu.openShop();
    for (const int index : {5, 6, -1, 1000}) {
        shop.purchaseWeapon(index);
        shop.selectWeapon(index);
    }
    EXPECT_EQ(dollars(), 100000);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::SelectedGunIndex, -1), 0);
    // Asks for the key itself, because a stored 0 would read the same as a key that was not
    // written.
    for (const int index : {5, 6, -1}) EXPECT_FALSE(PlayerPrefs::HasKey(keys::gunBought(index)));
}

// The controller stands alone with no guns and no bindings, and the cash of 900 would cover a free
// gun 0. The first opening is still recorded, but nothing is bought or chosen.
TEST(WeaponShop, AFirstOpeningWithAnEmptyGunListBuysNothing)
{
    TestWorld w;
    PlayerPrefs::SetInt(keys::Dollars, 900);
    ASSERT_TRUE(w.loadSceneJson(R"({"objects": [
        {"name": "Shop", "components": [{"type": "WeaponSelectionController"}]}]})"));
    w.step();
    EXPECT_TRUE(PlayerPrefs::HasKey(keys::UserFirstTime));
    EXPECT_FALSE(PlayerPrefs::HasKey(keys::gunBought(0)));
    EXPECT_FALSE(PlayerPrefs::HasKey(keys::SelectedGunIndex));
    EXPECT_EQ(dollars(), 900);
}

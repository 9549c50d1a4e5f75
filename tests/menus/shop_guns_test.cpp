// The shop's guns are the kit's: every card shows the figures of the player's
// weapon of its number, the mission maps shop index to that number, and each
// gun differs from the others in figures, model and sound.
#include "test_world.h"

#include "menus/gun_stats_card.h"
#include "menus/weapon_selection_btn_controller.h"
#include "platform/core/game_object.h"
#include "platform/data/scene_loader.h"
#include "platform/kit/weapon.h"
#include "platform/render/mesh_renderer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <tuple>

namespace {

// One weapon of the player's kit, reduced to what the tests compare. The sound is a bare name,
// later used as a file stem under the sounds folder, and modelParts counts the mesh renderers
// found under the weapon's object.
struct KitGun {
    GunStats stats;
    std::string sound;
    int modelParts = 0;
};

// gunIndex and price are -1 when the object holding the stats card has no
// WeaponSelectionBtnController, so a card without one fails the index and price checks instead of
// dereferencing null.
struct Card {
    int gunIndex, price, weaponNumber;
    GunStats stats;
};

// Values are copied out inside the callback, so the returned map does not depend on the inspected
// objects. The map is keyed by weapon number: if two weapons share one, the later visited replaces
// the earlier.
std::map<int, KitGun> kitGuns()
{
    std::map<int, KitGun> guns;
    SceneLoader::inspect("player_rig", [&](const GameObject& root) {
        std::vector<Weapon*> weapons;
        root.getComponentsInChildren(weapons, true);
        for (const Weapon* w : weapons) {
            std::vector<MeshRenderer*> parts;
            w->gameObject().getComponentsInChildren(parts, true);
            // Damage is counted per shot, not per pellet: 8 pellets of 10 damage would give 80.
            // The six values are positional, so their order has to stay the one GunStats expects.
            guns[w->weaponNumber] = {{static_cast<float>(w->damage * w->pelletsPerShot), w->fireRate,
                                      static_cast<float>(w->bulletsPerReload), w->reloadTime, w->zoomFieldOfView,
                                      w->spread},
                                     w->fireSound.name(), static_cast<int>(parts.size())};
        }
    });
    return guns;
}

// The order in which the cards are found matters: the first test takes the position in this list
// as the shop index.
std::vector<Card> shopCards()
{
    std::vector<Card> cards;
    SceneLoader::inspect("weapon_shop", [&](const GameObject& root) {
        std::vector<GunStatsCard*> stats;
        root.getComponentsInChildren(stats, true);
        for (const GunStatsCard* s : stats) {
            const auto* entry = s->gameObject().getComponent<WeaponSelectionBtnController>();
            cards.push_back({entry ? entry->gunIndex : -1, entry ? entry->gunPrice : -1, s->weaponNumber, s->stats()});
        }
    });
    return cards;
}

// Reads the mission scene as plain JSON without loading it, and returns the list of the first
// GameController found. With no such component, or no shopGuns in it, the result is empty and the
// size check in the test fails.
std::vector<int> missionShopGuns()
{
    std::ifstream in(TestWorld::dataPath("scenes/Gameplay.json"));
    const nlohmann::json scene = nlohmann::json::parse(in);
    for (const auto& object : scene["objects"])
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component.value("type", "") == "GameController") return component.value("shopGuns", std::vector<int>{});
    return {};
}

// Tuples compare member by member with exact float equality, so a card has to carry the very
// values of its weapon, not merely close ones.
auto figures(const GunStats& s)
{
    return std::tuple(s.damage, s.fireRate, s.bulletsPerReload, s.reloadTime, s.zoomFieldOfView, s.spread);
}

}  // namespace

TEST(ShopGuns, EveryCardShowsTheFiguresOfItsKitWeapon)
{
    TestWorld w;
    const auto kit = kitGuns();
    const auto cards = shopCards();
    const auto mission = missionShopGuns();
    ASSERT_GE(cards.size(), 5u);
    // Asserted rather than expected, because the loop indexes mission by card position without a
    // range check.
    ASSERT_EQ(mission.size(), cards.size());
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const Card& card = cards[i];
        SCOPED_TRACE("card " + std::to_string(i) + ", weapon " + std::to_string(card.weaponNumber));
        EXPECT_EQ(card.gunIndex, static_cast<int>(i));
        EXPECT_GE(card.price, 0);
        EXPECT_EQ(mission[i], card.weaponNumber);  // what the mission hands out is what the card shows
        // Stops here for a number the kit lacks, since kit.at on the next line would throw.
        ASSERT_TRUE(kit.contains(card.weaponNumber));
        EXPECT_EQ(figures(card.stats), figures(kit.at(card.weaponNumber).stats));
        EXPECT_GT(card.weaponNumber, 8);  // not one of the level's own guns
    }
}

TEST(ShopGuns, EachGunHasItsOwnFiguresModelAndSound)
{
    TestWorld w;
    const auto kit = kitGuns();
    const auto cards = shopCards();
    std::set<std::string> sounds;
    // Two guns with the same six bars collapse into one element, so the set is as large as the
    // card list only when all the guns differ. The set of sounds works the same way.
    std::set<std::tuple<float, float, float, float, float, float>> bars;
    for (const Card& card : cards) {
        SCOPED_TRACE(card.weaponNumber);
        const KitGun& gun = kit.at(card.weaponNumber);
        EXPECT_GE(gun.modelParts, 3);
        EXPECT_TRUE(std::filesystem::exists(TestWorld::dataPath("sounds/" + gun.sound + ".json"))) << gun.sound;
        sounds.insert(gun.sound);
        const GunStatBars b = GunStatBars::of(card.stats);
        // A bar is a share of its full length: even the worst gun must show something, and the
        // best may reach exactly 1.
        for (float v : {b.damage, b.fireRate, b.magazine, b.reload, b.zoom, b.accuracy}) {
            EXPECT_GT(v, 0.0f);
            EXPECT_LE(v, 1.0f);
        }
        bars.insert({b.damage, b.fireRate, b.magazine, b.reload, b.zoom, b.accuracy});
    }
    EXPECT_EQ(sounds.size(), cards.size());
    EXPECT_FALSE(sounds.contains("gunshot"));  // the level rifle's
    EXPECT_EQ(bars.size(), cards.size());

    // Every bar tells the guns apart: each figure has a best and a worst gun.
    auto spread = [&](auto pick) {
        // The start values are the opposite ends of the bar range, so the first card sets both.
        // Bars of 0.2, 0.9 and 0.5 give a spread of 0.7; an empty list gives -1 and fails.
        float lo = 1, hi = 0;
        for (const Card& card : cards) {
            const float v = pick(GunStatBars::of(card.stats));
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return hi - lo;
    };
    EXPECT_GT(spread([](const GunStatBars& b) { return b.damage; }), 0.3f);
    EXPECT_GT(spread([](const GunStatBars& b) { return b.fireRate; }), 0.3f);
    EXPECT_GT(spread([](const GunStatBars& b) { return b.magazine; }), 0.3f);
    EXPECT_GT(spread([](const GunStatBars& b) { return b.reload; }), 0.3f);
    EXPECT_GT(spread([](const GunStatBars& b) { return b.zoom; }), 0.3f);
    EXPECT_GT(spread([](const GunStatBars& b) { return b.accuracy; }), 0.3f);
}

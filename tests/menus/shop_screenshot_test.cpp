// Pictures of the gun shop and the loadout pop-up in the MainMenu scene
// through offscreen GL, at the two landscape sizes the layout must fit. They
// land in <build>/render_out (or $LONGSHOT_RENDER_OUT); with no GL context
// the test is skipped.
#include "menus/weapon_popup_controller.h"
#include "menus/weapon_selection_controller.h"
#include "mission/progress_store.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/data/scene_loader.h"
#include "platform/render/render_service.h"
#include "platform/runtime/runtime.h"
#include "platform/store/player_prefs.h"

#include "offscreen_shots.h"

#include <gtest/gtest.h>

#include <string>

namespace {

GameObject* objectNamed(const std::string& name)
{
    for (GameObject* o : Engine::get().objects())
        if (o->name == name) return o;
    return nullptr;
}

class ShopScreenshots : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(ShopScreenshots, ShopAndLoadout)
{
    const int width = GetParam().first;
    const int height = GetParam().second;
    OffscreenShots shots(width, height, "");
    if (!shots.available()) GTEST_SKIP() << "no offscreen GL context";
    auto step = [&](float seconds) { shots.seconds(seconds); };
    auto save = [&](const std::string& screen) { return shots.save(screen); };

    // A player with some cash, the carbine and the shotgun, two grenades.
    PlayerPrefs::SetInt(keys::Dollars, 4200);
    PlayerPrefs::SetInt(keys::UserFirstTime, 0);
    PlayerPrefs::SetInt(keys::FirstTime, 0);
    PlayerPrefs::SetInt(keys::gunBought(0), 1);
    PlayerPrefs::SetInt(keys::gunBought(1), 1);
    PlayerPrefs::SetInt(keys::SelectedGunIndex, 1);
    PlayerPrefs::SetInt(keys::Grenades, 2);
    ASSERT_TRUE(shots.engine().scenes().loadSceneNow("MainMenu"));
    step(0.1f);

    // The menu's screen switching hides its own screen while the shop is up.
    objectNamed("Menu Canvas")->setActive(false);
    GameObject* shop = objectNamed("Weapon Shop");
    ASSERT_TRUE(shop);
    shop->setActive(true);
    shop->getComponent<WeaponSelectionController>()->nextGunOnClick();
    shop->getComponent<WeaponSelectionController>()->nextGunOnClick();  // the marksman rifle, for sale
    step(1.2f);
    EXPECT_TRUE(save("shop"));

    shop->getComponent<WeaponSelectionController>()->doneSelection();
    step(0.3f);
    EXPECT_TRUE(objectNamed("Weapon Popup")->activeInHierarchy());
    EXPECT_TRUE(save("loadout"));
}

INSTANTIATE_TEST_SUITE_P(Landscape, ShopScreenshots, ::testing::Values(std::pair{1280, 720}, std::pair{2400, 1080}),
                         [](const auto& p) {
                             return std::to_string(p.param.first) + "x" + std::to_string(p.param.second);
                         });

}  // namespace

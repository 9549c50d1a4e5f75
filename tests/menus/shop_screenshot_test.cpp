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

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Takes one reference to SDL's video subsystem and one to the GL library, once per process, and
// never gives them back. SDL counts both, so a matching release elsewhere does not unload the
// driver between the two picture sizes.
void keepGlLoaded()
{
    static const bool loaded = [] {
        // A driver named in the environment is kept; the offscreen one is only the default.
        if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    }();
    (void)loaded;
}

std::string outputPath(const std::string& name)
{
    const char* dir = std::getenv("LONGSHOT_RENDER_OUT");
    // A variable that is set but empty counts as unset, otherwise the pictures would land in the
    // working directory.
    const std::filesystem::path folder =
        dir && *dir ? std::filesystem::path(dir) : std::filesystem::path(LONGSHOT_BINARY_DIR) / "render_out";
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

GameObject* objectNamed(const std::string& name)
{
    for (GameObject* o : Engine::get().objects())
        if (o->name == name) return o;
    return nullptr;
}

// The parameter is the picture's width and height in pixels.
class ShopScreenshots : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(ShopScreenshots, ShopAndLoadout)
{
    const int width = GetParam().first;
    const int height = GetParam().second;
    Log::setConsole(false);
    LogCapture log;
    SceneLoader::setDataRoot(LONGSHOT_DATA_DIR);
    keepGlLoaded();
    RuntimeOptions o;
    o.headless = true;
    o.offscreen = true;
    o.memoryStore = true;
    o.width = width;
    o.height = height;
    auto runtime = std::make_unique<Runtime>(o);
    auto* renderer = runtime->engine().service<RenderService>();
    if (!renderer) GTEST_SKIP() << "no offscreen GL context";
    auto step = [&](float seconds) {
        // Adding a half rounds to the nearest frame where the cast alone would cut off: 0.1
        // seconds gives 6 frames, 0.3 gives 18 and 1.2 gives 72.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) runtime->engine().step(1.0f / 60.0f);
    };
    auto save = [&](const std::string& screen) {
        return renderer->saveScreenshot(outputPath(screen + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png"));
    };

    // A player with some cash, the carbine and the shotgun, two grenades.
    PlayerPrefs::SetInt(keys::Dollars, 4200);
    PlayerPrefs::SetInt(keys::UserFirstTime, 0);
    PlayerPrefs::SetInt(keys::FirstTime, 0);
    PlayerPrefs::SetInt(keys::gunBought(0), 1);
    PlayerPrefs::SetInt(keys::gunBought(1), 1);
    PlayerPrefs::SetInt(keys::SelectedGunIndex, 1);
    PlayerPrefs::SetInt(keys::Grenades, 2);
    // The store is filled before this load, so code that reads it while the scene starts finds the
    // player's values.
    ASSERT_TRUE(runtime->engine().scenes().loadSceneNow("MainMenu"));
    step(0.1f);

    // The menu's screen switching hides its own screen while the shop is up.
    objectNamed("Menu Canvas")->setActive(false);
    GameObject* shop = objectNamed("Weapon Shop");
    ASSERT_TRUE(shop);
    shop->setActive(true);
    // Both moves are made before any frame runs; the 1.2 seconds that follow let the carousel
    // settle before the picture is taken.
    shop->getComponent<WeaponSelectionController>()->nextGunOnClick();
    shop->getComponent<WeaponSelectionController>()->nextGunOnClick();  // the marksman rifle, for sale
    step(1.2f);
    EXPECT_TRUE(save("shop"));

    // Closes the shop in favour of the pop-up, which is why the second picture needs no activation
    // of its own.
    shop->getComponent<WeaponSelectionController>()->doneSelection();
    step(0.3f);
    EXPECT_TRUE(objectNamed("Weapon Popup")->activeInHierarchy());
    EXPECT_TRUE(save("loadout"));
    runtime.reset();
    // The time scale is static and outlives the runtime, so it is put back to 1 for the tests that
    // run after this one.
    Time::setTimeScale(1.0f);
}

INSTANTIATE_TEST_SUITE_P(Landscape, ShopScreenshots, ::testing::Values(std::pair{1280, 720}, std::pair{2400, 1080}),
                         [](const auto& p) {
                             // Test names may hold only letters, digits and underscores, hence the
                             // plain x in 1280x720.
                             return std::to_string(p.param.first) + "x" + std::to_string(p.param.second);
                         });

}  // namespace

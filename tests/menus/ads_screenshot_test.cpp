// Pictures of the remote-content and ad screens through offscreen GL at
// 1280x720 and 2400x1080: the splash part way through its downloads (status
// line and bars), the consent form of a first launch over the start scene, a
// house interstitial with its close button, and the main menu with a house
// banner and the more-games icons downloaded from a loopback server. They
// land in <build>/render_out (or $LONGSHOT_RENDER_OUT); with no GL context the
// test is skipped.
#include "menus/ad_manager.h"
#include "menus/admob_banner.h"
#include "menus/ads_manager.h"
#include "menus/load_assets.h"
#include "menus/main_menu_controller.h"
#include "mission/progress_store.h"
#include "platform/ads/house_ads.h"
#include "platform/core/game_object.h"
#include "platform/core/text_file.h"
#include "platform/input/widget_hooks.h"
#include "platform/store/player_prefs.h"
#include "platform/system/app_paths.h"
#include "platform/ui/text.h"

#include "loopback_server.h"
#include "offscreen_shots.h"
#include "test_world.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

class AdShots : public OffscreenShots {
public:
    AdShots(int width, int height) : OffscreenShots(width, height, "ads_") {}
    ~AdShots()
    {
        close();
        Globals::reset();
        AppPaths::setContentHost("");
    }
    // Frames at the game's step with real time passing too, for the transfers on their own thread.
    bool stepWithTime(const std::function<bool()>& done, int maxFrames = 600)
    {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    void press(const char* widget)
    {
        ASSERT_TRUE(widgetHooks().press(widget, true)) << widget;
        seconds(0.05f);
        widgetHooks().press(widget, false);
        seconds(0.3f);
    }
};

void serveRemote(const LoopbackServer& server)
{
    for (const char* name : {"Tasks.xml", "PlayerLevels.xml", "Tips.xml"})
        server.serve(name, readTextFile(TestWorld::dataPath(std::string("remote/") + name)).text);
    server.serve("MoreGames.xml", readTextFile(TestWorld::dataPath("remote/feed/MoreGames.xml")).text);
    for (const char* icon : {"featured.png", "game1.png", "game2.png", "game3.png"})
        server.serve(icon, readTextFile(TestWorld::dataPath(std::string("remote/icons/") + icon)).text);
}

class AdsScreenshots : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(AdsScreenshots, SplashConsentInterstitialAndBanner)
{
    const auto [width, height] = GetParam();
    LoopbackServer server;
    ASSERT_TRUE(server.running());
    serveRemote(server);
    AdShots shots(width, height);
    if (!shots.available()) GTEST_SKIP() << "no offscreen GL context";
    Globals::reset();

    // The splash on its second file: the status line and both bars part way.
    AppPaths::setContentHost(server.address("/slow/"));
    ASSERT_TRUE(shots.engine().scenes().loadSceneNow("Splash"));
    const GameObject* status = GameObject::find("Status");
    ASSERT_TRUE(status);
    ASSERT_TRUE(shots.stepWithTime([&] { return status->getComponent<Text>()->text.rfind("[2/3]", 0) == 0; }, 2000));
    shots.stepWithTime([] { return false; }, 60);
    EXPECT_TRUE(shots.save("splash"));

    // A first launch: the consent form over the start scene's title.
    AppPaths::setContentHost("");
    HouseAdSettings settings = HouseAdSettings::load(TestWorld::dataPath("ads/house_ads.json"));
    AdService::install(std::make_unique<HouseAdService>(settings));
    ASSERT_TRUE(shots.engine().scenes().loadSceneNow("Start"));
    shots.seconds(0.5f);
    ASSERT_TRUE(GameObject::find("Ad Consent"));
    EXPECT_TRUE(shots.save("consent"));
    shots.press("Allow Ads");
    EXPECT_EQ(PlayerPrefs::GetInt("AdConsent", -1), 1);

    // A house interstitial once its close button shows.
    shots.seconds(7.0f);
    AdManager* manager = AdManager::Instance();
    ASSERT_TRUE(manager);
    if (GameObject::find("House App Open")) {  // the first app-open ad shows as soon as it loads
        shots.seconds(3.1f);
        shots.press("Close Ad");
        shots.seconds(1.5f);
    }
    ASSERT_TRUE(manager->HasInterstitialAvailable());
    manager->ShowInterstitial();
    shots.seconds(3.2f);
    ASSERT_TRUE(GameObject::find("House Ad"));
    EXPECT_TRUE(shots.save("interstitial"));
    shots.press("Close Ad");

    // The main menu: its banner at the bottom and the more-games icons from the server.
    AppPaths::setContentHost(server.address("/files/"));
    PlayerPrefs::SetInt(keys::StartCashAwarded, 1);
    PlayerPrefs::SetInt(keys::welcomeMsgObj, 0);
    PlayerPrefs::SetInt(keys::Dollars, 2150);
    ASSERT_TRUE(shots.engine().scenes().loadSceneNow("MainMenu"));
    shots.seconds(2.5f);  // the main menu shows after its 2 s wait
    GameObject* panel = GameObject::find("More Games");
    ASSERT_TRUE(panel);
    LoadAssets* more = panel->getComponent<LoadAssets>();
    ASSERT_TRUE(shots.stepWithTime([&] {
        if (more->Tex.size() != 3 || more->FeatureTex.width == 0) return false;
        for (const PixelImage& icon : more->Tex)
            if (icon.width == 0) return false;
        return GameObject::find("Banner house-banner-high") != nullptr;
    }));
    shots.seconds(1.0f);
    EXPECT_TRUE(shots.save("banner"));
    AdService::install(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Landscape, AdsScreenshots, ::testing::Values(std::pair{1280, 720}, std::pair{2400, 1080}),
                         [](const auto& p) { return std::to_string(p.param.first) + "x" + std::to_string(p.param.second); });

}  // namespace

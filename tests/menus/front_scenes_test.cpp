// The pieces around the menu: the seasons of a scene, the loaders of the
// front scenes, and the addresses the menu opens.
#include "menu_world.h"

#include "menus/scene_loading_bar.h"
#include "mission/progress_store.h"
#include "menus/scene_manager1.h"
#include "platform/render/directional_light.h"
#include "platform/store/player_prefs.h"
#include "platform/system/address_opener.h"

#include <gtest/gtest.h>

namespace {

// The light starts white at intensity 1, so a case that expects 1 and an empty season shows the
// scene's own look left alone.
const char* kSeasonScene = R"({"objects": [
  {"id": "sun", "name": "Sun", "components": [{"type": "DirectionalLight", "color": [1, 1, 1], "intensity": 1}]},
  {"id": "snowFx", "name": "Snow"},
  {"name": "Seasons", "components": [{"type": "SceneManager1", "directionalLightObj": {"ref": "sun"}, "SnowEffect": {"ref": "snowFx"},
    "DirectionLightColor_SnowDay": [0.8, 0.85, 1], "DirectionLightColor_AutumnDust": [1, 0.5, 0.2]}]}]})";

TEST(Seasons, TheStoredSeasonPicksTheLookAndAnythingElseKeepsTheScenesOwn)
{
    struct Case {
        const char* stored;
        const char* applied;
        float intensity;
        bool snow;
    };
    // The stored name is matched with its capital: "Autumn" gives "autumn_dusk" at 5.16, while
    // "autumn" matches nothing and the light stays at 1. Only "Snow" leaves the snow object to be
    // found.
    for (const Case c : {Case{"Spring", "spring", 1.0f, false}, Case{"Snow", "snow", 0.6f, true},
                         Case{"Autumn", "autumn_dusk", 5.16f, false}, Case{"autumn", "", 1.0f, false}, Case{"", "", 1.0f, false}}) {
        TestWorld w;
        // Stored before the scene loads, because the component picks the season from it as the
        // scene starts.
        PlayerPrefs::SetString("GPSeason", c.stored);
        ASSERT_TRUE(w.loadSceneJson(kSeasonScene));
        w.step();
        auto* seasons = GameObject::find("Seasons")->getComponent<SceneManager1>();
        EXPECT_EQ(seasons->mySeason, c.applied) << c.stored;
        EXPECT_FLOAT_EQ(GameObject::find("Sun")->getComponent<DirectionalLight>()->intensity, c.intensity) << c.stored;
        EXPECT_EQ(GameObject::find("Snow") != nullptr, c.snow) << c.stored;
    }
}

TEST(Seasons, ASeasonNumberOutsideTheTableIsLoggedAndIgnored)
{
    TestWorld w;
    PlayerPrefs::SetString("GPSeason", "Snow");
    ASSERT_TRUE(w.loadSceneJson(kSeasonScene));
    w.step();
    auto* seasons = GameObject::find("Seasons")->getComponent<SceneManager1>();
    // 6 is the first number past the table, whose last entry is 5; 42 lies far outside and -1
    // below it.
    for (int bad : {6, 42, -1}) {
        // Cleared on each pass so that the message found below comes from this call and not from
        // an earlier one.
        w.log().clear();
        // The call returns true although the season is refused: the result says that the operation
        // ran, not that the number was good.
        ASSERT_TRUE(seasons->callOperation("changeSeason", bad));
        EXPECT_EQ(seasons->mySeason, "snow") << bad;
        EXPECT_TRUE(w.log().contains("SceneManager1: no season " + std::to_string(bad))) << bad;
    }
    // The upper edge of the range: 5 is still accepted, and the refused numbers before it have not
    // blocked later changes.
    seasons->changeSeason(5);
    EXPECT_EQ(seasons->mySeason, "autumn_dusk");
}

TEST(FrontLoaders, StartGameLoadsTheMainSceneUnderItsOtherName)
{
    TestWorld w;
    ASSERT_TRUE(w.loadSceneJson(R"({"objects": [{"name": "Loader", "components": [{"type": "StartGame"}]}]})"));
    // The loader needs no call from outside; stepping the world is enough for it to ask for the
    // scene.
    ASSERT_TRUE(w.stepUntil([&] { return w.engine().scenes().activeSceneName() == "MainMenu"; }, 20));
}

TEST(FrontLoaders, BothSpellingsOfTheGameplaySceneLoadIt)
{
    for (const char* name : {"Gameplay", "GamePlay"}) {
        TestWorld w;
        // Globals are static, so each spelling starts from fresh values, and the reset after the
        // loop keeps them from the next test.
        Globals::reset();
        // loadScene only asks for the load; the step after it carries it out.
        w.engine().scenes().loadScene(name);
        w.step();
        // The active scene reports the one name "Gameplay" whichever spelling asked for it.
        EXPECT_EQ(w.engine().scenes().activeSceneName(), "Gameplay") << name;
    }
    Globals::reset();
}

TEST(FrontLoaders, LoadingByABuildIndexOutsideTheListIsLogged)
{
    TestWorld w;
    ASSERT_TRUE(w.loadSceneJson(R"({"objects": [{"name": "Loader", "components": [{"type": "_Loading"}]}]})"));
    w.step();
    // The component registered as "_Loading" is the class SceneLoadingBar, and the log message
    // uses the registered name.
    GameObject::find("Loader")->getComponent<SceneLoadingBar>()->levelNameByIndex(9);
    EXPECT_TRUE(w.log().contains("_Loading: scene build index 9 is out of range"));
}

// ---- Addresses -----------------------------------------------------------------

TEST(Addresses, TheDesktopOpenerGetsTheAddressAsOneArgumentNeverAShellLine)
{
    // The characters ; & and $( ) would each mean something to a shell. As a single argument they
    // reach the opener unchanged, which the exact count of two and the equality below check.
    const std::string address = "https://longshot-game.example/p?a=1;touch /tmp/owned&b=$(id)";
    const std::vector<std::string> argv = AddressOpener::desktopCommand(address);
    ASSERT_EQ(argv.size(), 2u);
    EXPECT_EQ(argv[0], "xdg-open");
    EXPECT_EQ(argv[1], address);
}

TEST(Addresses, AHeadlessRunOnlyLogsTheAddressesTheMenuOpens)
{
    MenuWorld m;  // headless
    m.openMenu();
    m.menu().rateUsOnClick();
    m.menu().onPrivacyPolicyBtn();
    m.menu().onMoreGamesBtn();
    EXPECT_TRUE(m.world().log().contains("Open address: https://longshot-game.example/store/details?id=org.longshot.game"));
    EXPECT_TRUE(m.world().log().contains("Open address: https://longshot-game.example/privacy"));
    EXPECT_TRUE(m.world().log().contains("Open address: https://longshot-game.example/more-games"));
    // An empty address takes another path: the log says there is nothing to open, and no "Open
    // address" line is expected for it.
    m.menu().privacyPolicyAddress.clear();
    m.menu().onPrivacyPolicyBtn();
    EXPECT_TRUE(m.world().log().contains("No address to open"));
}

}  // namespace

// Pictures of the HUD and its screens through offscreen GL, at the two
// landscape sizes the layout must fit: the briefing, play, the counted
// mission-complete screen, the pause menu and game over. They land in <build>/render_out
// (or $LONGSHOT_RENDER_OUT) for a person to look at; with no GL context the
// test is skipped.
#include "hud_scene.h"

#include "mission/progress_store.h"
#include "platform/core/time.h"
#include "platform/data/scene_loader.h"
#include "platform/render/render_service.h"
#include "platform/runtime/runtime.h"
#include "platform/store/player_prefs.h"

#include "offscreen_shots.h"

#include <vector>

namespace {

// A lit yard with soldiers behind the HUD.
const char* kBackdrop = R"(
  {"name": "Main Camera", "tag": "MainCamera", "position": [1.5, 2.2, -7.5], "rotation": [9, -8, 0],
   "components": [{"type": "Camera", "fieldOfView": 55, "nearClipPlane": 0.1, "farClipPlane": 400}]},
  {"name": "Sun", "rotation": [48, -35, 0], "components": [{"type": "DirectionalLight", "color": [1.0, 0.95, 0.85], "intensity": 1.05}]},
  {"name": "Render Settings", "components": [{"type": "RenderSettings", "ambientColor": [0.36, 0.4, 0.48], "fog": true,
    "fogColor": [0.72, 0.77, 0.83], "fogStart": 15, "fogEnd": 110, "skyTopColor": [0.15, 0.35, 0.75], "skyHorizonColor": [0.72, 0.8, 0.9]}]},
  {"name": "Ground", "scale": [20, 1, 20], "components": [{"type": "MeshRenderer", "mesh": "plane",
    "material": {"color": "#7c8a5a", "texture": "checker", "textureScale": 2}}]},
  {"name": "Wall", "position": [-1, 1.5, 9], "scale": [10, 3, 0.5], "components": [{"type": "MeshRenderer", "mesh": "box",
    "material": {"color": "#a0522d", "texture": "brick", "textureScale": 0.6}}]},
  {"name": "Crate", "position": [-3.2, 0.6, 2], "rotation": [0, 15, 0], "scale": [1.2, 1.2, 1.2], "components": [{"type": "MeshRenderer",
    "mesh": "box", "material": {"color": "#a07840", "texture": "stripes", "textureScale": 0.3}}]},
  {"name": "Soldier A", "template": "DemoSoldier", "position": [0.3, 0, 3], "rotation": [0, 200, 0]},
  {"name": "Soldier B", "template": "DemoSoldier", "position": [-1.6, 0, 6.5], "rotation": [0, 160, 0]},
  {"name": "Soldier C", "template": "DemoSoldier", "position": [4.5, 0, 10], "rotation": [0, 230, 0]})";

// Loads a HUD scene into an offscreen renderer and steps it by frames. It stands in for HudTest,
// whose world and helpers these parameterised tests do not inherit.
class Shots : public OffscreenShots {
public:
    Shots(int width, int height) : OffscreenShots(width, height, "hud_") {}

    bool load(const HudSceneSpec& layout)
    {
        std::vector<GameObject*> created;
        // Building only fills the list of objects; they start to run when the engine brings them
        // to life. A failed build returns before that, and the caller prints the loader's error.
        if (!SceneLoader::build(hudSceneJson(layout), "hud_screens.json", created)) return false;
        engine().bringToLife(created);
        // The first frame runs here, so the controllers' Instance references can be used as soon
        // as load returns.
        step(1);
        return true;
    }
    template <class F> bool until(F condition, int frames = 3000)
    {
        // The condition is tested before each step, so one that already holds costs no frame. The
        // test after the loop catches one that comes true on the very last frame.
        for (int i = 0; i < frames && !condition(); ++i) step(1);
        return condition();
    }
};

// A null reference counts as not shown, so waiting on a missing widget ends in a failed wait and
// not a crash.
bool shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

const char* kConditions = R"("isKillEnemies": true, "totalEnemies": 6, "isKillWithHeadShot": true, "headShotCount": 2)";

// The parameter is the picture's width and height in pixels.
class HudScreenshots : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(HudScreenshots, BriefingPlayAndMissionComplete)
{
    const auto [width, height] = GetParam();
    Shots shots(width, height);
    // The skip returns from the test before any scene is loaded. It has to wait for Shots to be
    // built, which is what finds out whether there is a context.
    if (!shots.available()) GTEST_SKIP() << "no offscreen GL context";
    // No fixture clears the shared state for these tests, so each clears it before loading.
    Globals::reset();
    PlayerPrefs::SetString(keys::PlayerName, "Mira");
    PlayerPrefs::SetInt(keys::Flashbang, 2);  // so the flash-bang button is in the picture
    HudSceneSpec layout = withConditions(kConditions);
    layout.extraObjects = kBackdrop;
    layout.levelFields = R"("missionDetails": "Enemy soldiers hold the old depot. Take them out from the ridge before they call for help.")";
    ASSERT_TRUE(shots.load(layout)) << SceneLoader::lastError();
    // The references are taken after load, since the instances they point at come with the scene.
    UIController& ui = *UIController::Instance.get();
    GameController& gc = *GameController::Instance.get();

    ASSERT_TRUE(shots.until([&] { return shown(ui.startMissionBtn); }));
    // The button pops up from nothing and overshoots; half a second lets it settle at full size
    // before the picture.
    shots.seconds(0.5f);
    EXPECT_TRUE(shots.save("briefing"));

    gc.startMissionOnClick();
    shots.seconds(1.0f);
    gc.takePlayerDamage(18.6f);
    // The head shot and the kill are reported separately, as in HudTest::kill. With the body kill
    // after it the count is 2 of 6 kills and 1 of 2 head shots, so the mission is still running in
    // the picture.
    gc.AddHeadShot();
    gc.currentLevel->EnemyKilled(nullptr, "Head", 0, false);
    gc.currentLevel->EnemyKilled(nullptr, "Body", 0, false);
    // No shot is fired in this test, so the ammunition display is refreshed by hand.
    gc.updateAmmoInfo();
    shots.seconds(0.2f);
    EXPECT_TRUE(shots.save("play"));

    // Three head kills bring the level to 5 of 6 kills and 4 head shots, past the 2 needed. The
    // body kill after the loop is the sixth and completes it.
    for (int i = 0; i < 3; ++i) {
        gc.AddHeadShot();
        gc.currentLevel->EnemyKilled(nullptr, "Head", 0, false);
    }
    gc.currentLevel->EnemyKilled(nullptr, "Body", 0, false);
    // Waits until the reward is paid, so the picture holds the finished totals and not a count
    // still under way.
    ASSERT_TRUE(shots.until([&] { return ui.rewardPaid(); }, 2000));
    shots.seconds(0.5f);
    EXPECT_TRUE(shots.save("mission_complete"));
}

TEST_P(HudScreenshots, PauseMenuAndGameOver)
{
    const auto [width, height] = GetParam();
    Shots shots(width, height);
    if (!shots.available()) GTEST_SKIP() << "no offscreen GL context";
    Globals::reset();
    // With no kill made, the two-second countdown ends the mission by itself once play resumes.
    HudSceneSpec layout = withTimer(2.0f);
    layout.extraObjects = kBackdrop;
    ASSERT_TRUE(shots.load(layout)) << SceneLoader::lastError();
    UIController& ui = *UIController::Instance.get();
    ASSERT_TRUE(shots.until([&] { return shown(ui.startMissionBtn); }));
    GameController::Instance->startMissionOnClick();
    GameController::Instance->pauseGameOnClick();
    // Frames are still drawn while the time scale is zero, so the menu is stepped by frames.
    shots.step(2);
    EXPECT_TRUE(shots.save("pause"));
    // The countdown stands still during the pause; without the resume the game-over screen would
    // never come.
    GameController::Instance->resumeGameOnclick();
    ASSERT_TRUE(shots.until([&] { return shown(ui.gameOverParent); }));
    shots.seconds(0.5f);
    EXPECT_TRUE(shots.save("game_over"));
}

INSTANTIATE_TEST_SUITE_P(Landscape, HudScreenshots,
                         ::testing::Values(std::pair{1280, 720}, std::pair{2400, 1080}),
                         [](const auto& p) {
                             // Names each run after its size, such as 1280x720, in place of the
                             // bare index. GoogleTest allows letters, digits and underscores here,
                             // so a space or a dash would not do.
                             return std::to_string(p.param.first) + "x" + std::to_string(p.param.second);
                         });

}  // namespace

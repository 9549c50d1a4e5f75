// The screens around play: the briefing's timings and task list, pause with
// its sound and sensitivity settings, game over and its messages, and the
// ways out of the scene.
#include "hud_scene.h"

#include "mission/progress_store.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/data/component_registration.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

// Stands for the camera's look controller: counts sensitivity refreshes.
class LookProbe : public Component {
public:
    int refreshes = 0;
    void updateSensitivity() { ++refreshes; }
};
// Registering the type lets scene JSON name it as a component, and the listed operation can be
// called by its name.
LONGSHOT_COMPONENT(LookProbe) { r.op("updateSensitivity", &LookProbe::updateSensitivity); }

namespace {

// ---- Briefing ----------------------------------------------------------------

TEST_F(HudTest, BriefingShowsAfterOneAndAHalfSecondsAndItsButtonPopsUpTwoAndAHalfLater)
{
    w();  // the world's fresh store first
    // Stored after the world exists and before the scene loads, because the greeting checked below
    // is made from it.
    PlayerPrefs::SetString(keys::PlayerName, "Mira");
    load(withConditions(R"("isKillEnemies": true, "totalEnemies": 12, "isKillWithHeadShot": true, "headShotCount": 4)"));
    EXPECT_EQ(text(ui().missionDetailText), "Clear the compound.");
    EXPECT_FALSE(shown(ui().levelStartParent));
    EXPECT_FALSE(shown(ui().hudParent));

    // The two steps bracket the delay: 1.45 s is still short of 1.5 s, and 0.1 s more makes 1.55
    // s.
    w().stepSeconds(1.45f);
    EXPECT_FALSE(shown(ui().levelStartParent));
    w().stepSeconds(0.1f);
    ASSERT_TRUE(shown(ui().levelStartParent));
    w().step();  // the task list fills itself on its first frame
    EXPECT_EQ(text(Ref<Text>(object("Title")->getComponent<Text>())), "Hey Agent, Mira");
    EXPECT_EQ(GameObject::find("Enemies")->transform().find("Text")->gameObject().getComponent<Text>()->text,
              "kill 12 enemies.");
    EXPECT_EQ(GameObject::find("HeadShots")->transform().find("Text")->gameObject().getComponent<Text>()->text,
              "kill 4 with headShot.");
    EXPECT_FALSE(GameObject::find("Bombs"));  // rows of tasks the level does not have stay hidden

    // About 3.87 s have now passed, short of the 1.5 + 2.5 = 4 s at which the button is due. The
    // 20 frames allowed next, a third of a second, cover the rest.
    w().stepSeconds(2.3f);
    EXPECT_FALSE(shown(ui().startMissionBtn));
    ASSERT_TRUE(w().stepUntil([&] { return shown(ui().startMissionBtn); }, 20));
    // It grows from nothing, overshoots a little and settles at full size.
    const Transform& button = ui().startMissionBtn->transform();
    // Measured on the very frame the button appears, while the growth has hardly begun.
    EXPECT_LT(button.localScale().x, 0.5f);
    // The peak is collected over half a second of frames, so the test need not know on which frame
    // the overshoot happens.
    float largest = 0;
    for (int i = 0; i < 30; ++i) {
        w().step();
        largest = std::max(largest, button.localScale().x);
    }
    EXPECT_GT(largest, 1.0f);
    EXPECT_FLOAT_EQ(button.localScale().x, 1.0f);
}

TEST_F(HudTest, StartShowsTheHudAndTheLiveTaskPanelCountsFromZero)
{
    load(withConditions(R"("isKillEnemies": true, "totalEnemies": 12, "isKillWithHeadShot": true, "headShotCount": 4)"));
    startMission();
    EXPECT_FALSE(shown(ui().levelStartParent));
    EXPECT_TRUE(shown(ui().hudParent));
    EXPECT_TRUE(shown(ui().grenadeBtn));
    EXPECT_TRUE(level().isLevelTimer);
    // The task panel needs a frame after the start before its rows can be looked up.
    w().step();
    GameObject* rows = GameObject::find("Rows");
    ASSERT_TRUE(rows) << "the panel slides in";
    EXPECT_EQ(GameObject::find("Enemies")->transform().find("Progress")->gameObject().getComponent<Text>()->text, "0/12");

    // No frame is stepped between the kill and the check, so the row's text has to change within
    // the kill call itself.
    kill(1, "Head");
    EXPECT_EQ(GameObject::find("HeadShots")->transform().find("Progress")->gameObject().getComponent<Text>()->text, "1/4");
}

TEST_F(HudTest, AFinishedTaskTicksAndLeavesThePanelTwoSecondsLater)
{
    load(withConditions(R"("isKillEnemies": true, "totalEnemies": 2, "isKillWithHeadShot": true, "headShotCount": 3)"));
    startMission();
    w().step();
    kill(2);  // the kill quota is done; the head-shot task is not, so the level fails later
    // The pointer is taken while the row is still showing. A later lookup by name could not tell a
    // hidden row from a missing one.
    GameObject* row = GameObject::find("Enemies");
    ASSERT_TRUE(row);
    w().stepSeconds(0.6f);
    EXPECT_TRUE(row->transform().find("Done")->gameObject().activeSelf());
    EXPECT_TRUE(row->activeSelf());
    // 0.6 + 1.5 = 2.1 s after the kill, just past the two seconds for which the finished row
    // stays.
    w().stepSeconds(1.5f);
    EXPECT_FALSE(row->activeSelf());
    EXPECT_TRUE(w().log().contains("Level COmplete 4"));
}

// ---- Pause and settings ------------------------------------------------------

TEST_F(HudTest, PauseStopsTheCountdownAndResumeRestartsIt)
{
    load(withTimer(30.0f));
    startMission();
    w().stepSeconds(2.0f);
    // Sent by name to the canvas, the way the scene's button binding reaches it, so the binding's
    // name is tested too.
    object("HUD Canvas")->sendOperation("pauseGameOnClick");
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(shown(ui().pauseMenuParent));
    EXPECT_FALSE(shown(ui().hudParent));
    // Both values are read after the pause, so the comparisons below can be exact: a countdown
    // that moved by a single frame would fail them.
    const float left = level().levelTimer;
    const std::string shownText = text(ui().timerTxt);
    w().step(600);  // ten seconds of frames
    EXPECT_EQ(level().levelTimer, left);
    EXPECT_EQ(text(ui().timerTxt), shownText);

    object("HUD Canvas")->sendOperation("resumeGameOnclick");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(shown(ui().pauseMenuParent));
    EXPECT_TRUE(shown(ui().hudParent));
    w().stepSeconds(1.0f);
    // The tolerance of 0.05 s is three frames at 60 a second, room for the rounding of a second
    // into whole steps.
    EXPECT_NEAR(level().levelTimer, left - 1.0f, 0.05f);
    // The display cuts the fraction off and does not round: 26.98 s left reads "26".
    EXPECT_EQ(text(ui().timerTxt), std::to_string(static_cast<int>(level().levelTimer)));
}

TEST_F(HudTest, SoundButtonFlipsTheStoredSettingTheSpriteAndTheListener)
{
    load();
    startMission();
    gc().pauseGameOnClick();
    Image* sound = ui().soundsImg.get();
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->sprite, ui().soundsOn);
    EXPECT_EQ(AudioListener::volume(), 1.0f);

    ui().soundsBtnOnClick();
    // The fallback is the opposite of the expected value, here 1 where 0 is expected and the
    // reverse below, so a key that was never written fails the check.
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Sound, 1), 0);
    EXPECT_EQ(sound->sprite, ui().soundsOff);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    ui().soundsBtnOnClick();
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Sound, 0), 1);
    EXPECT_EQ(sound->sprite, ui().soundsOn);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(HudTest, SensitivitySliderStoresBothKeysAndOpensAtTheStoredValue)
{
    w();
    // Written before load, so the 0.8 the slider shows later can have come only from the store.
    PlayerPrefs::SetFloat(keys::Sensitivity, 0.8f);
    HudSceneSpec layout;
    // The probe sits on the object tagged MainCamera, in the place of the real look controller.
    layout.extraObjects = R"({"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "LookProbe"}]})";
    load(layout);
    startMission();
    gc().pauseGameOnClick();
    Slider* slider = ui().sensitivityslider.get();
    ASSERT_TRUE(slider);
    EXPECT_FLOAT_EQ(slider->value, 0.8f);
    slider->setValue(0.25f);  // as a drag does: the scene binding hears it
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(keys::Sensitivity), 0.25f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(keys::MySliderValue), 0.25f);
    // A count of exactly one also shows that loading the scene and opening the menu at the stored
    // value cause no refresh of their own.
    EXPECT_EQ(object("Main Camera")->getComponent<LookProbe>()->refreshes, 1) << "the look re-reads it";
}

// ---- Game over ---------------------------------------------------------------

TEST_F(HudTest, GameOverShowsTheCivilianMessageWhenACivilianDied)
{
    load();
    startMission();
    // The flag has to be up before the game over, which chooses the message and decides whether
    // the dead body is shown first.
    level().isCivilianKill = true;
    gc().setGameOver();
    w().stepSeconds(1.2f);  // no dead-body view after a civilian kill
    ASSERT_TRUE(shown(ui().gameOverParent));
    // Index 5 holds the civilian message; 0 to 4 are the ordinary ones.
    EXPECT_EQ(text(ui().levelFailedText), ui().levelFailedMessage.at(5));
    EXPECT_FALSE(shown(ui().hudParent));
    EXPECT_EQ(ads().interstitialRequests, 1);
    // Time freezes 1.5 s after the screen shows (scaled time stops with it).
    EXPECT_TRUE(w().stepUntil([] { return Time::timeScale() == 0.0f; }, 120));
}

TEST_F(HudTest, GameOverWithoutACivilianNeverShowsTheCivilianMessage)
{
    // The message is drawn at random, so a single run could miss the civilian one by luck. Twelve
    // seeds give twelve draws that repeat from run to run.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        TestWorld& world = freshWorld();
        // Seeded after the new world is made and before the scene loads, so everything the scene
        // draws follows from the seed.
        Random::seed(seed);
        load(withTimer(1.5f));  // time runs out
        startMission();
        ASSERT_TRUE(world.stepUntil([&] { return shown(ui().gameOverParent); }, 1000));
        const std::string shownMessage = text(ui().levelFailedText);
        const auto& messages = ui().levelFailedMessage;
        EXPECT_NE(shownMessage, messages.at(5));
        // The end of the search range, begin + 5, is exclusive and doubles as the "not found"
        // result, so the text has to be one of entries 0 to 4.
        EXPECT_NE(std::find(messages.begin(), messages.begin() + 5, shownMessage), messages.begin() + 5) << shownMessage;
    }
}

TEST_F(HudTest, ShortMessageListsAreLoggedAndSkipped)
{
    // Each list is too short for its case: one entry or none for an ordinary failure, and two for
    // a civilian death, which needs index 5.
    struct Case {
        std::string messages;
        bool civilian;
    } cases[] = {{R"(["only one"])", false}, {"[]", false}, {R"(["a", "b"])", true}};
    for (const Case& c : cases) {
        freshWorld();
        load(withHudOverrides(R"("UIController": {"levelFailedMessage": )" + c.messages + "}"));
        startMission();
        level().isCivilianKill = c.civilian;
        gc().setGameOver();
        ASSERT_TRUE(w().stepUntil([&] { return shown(ui().gameOverParent); }, 1000)) << c.messages;
        // The label stays empty, yet the screen still opens: a bad list costs the message and not
        // the game over.
        EXPECT_EQ(text(ui().levelFailedText), "") << c.messages;
        EXPECT_TRUE(w().log().contains("failure message")) << c.messages;
    }
}

// ---- Leaving -----------------------------------------------------------------

TEST_F(HudTest, ResultButtonsLeaveForTheMenuOrPlayTheLevelAgain)
{
    load();
    startMission();
    ui().NextMission();
    // The flag lives in Globals because it has to outlast this scene; the menu opens on its
    // missions after the change.
    EXPECT_TRUE(Globals::isNextClicked);
    EXPECT_TRUE(shown(ui().loadingScreen));
    // The first frame swaps the scene, and the second lets the menu run and open its page. After
    // the swap the old ui() must not be used.
    w().step();
    EXPECT_EQ(w().engine().scenes().activeSceneName(), "MainMenu");
    w().step();
    EXPECT_TRUE(GameObject::find("Level Selection")) << "the menu opens on the missions";
}

}  // namespace

// The menu scene as a player meets it: the first start (gun keys, the main
// menu at 2 s, the welcome pop-up at 4 s and its start cash paid once), the
// screens and the keys that move between them, the level buttons, and the
// start of a mission with its loading bar.
#include "menu_world.h"
#include "gameplay_levels.h"

#include "menus/level_btn_controller.h"
#include "mission/progress_store.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

namespace {

// The amount as the label shows it, which is checked apart from the stored "Dollars".
std::string dollarsShown(MainMenuController& menu) { return menu.totalDollarsText->text; }

TEST(MainMenuFirstStart, GunKeysThenMenuAtTwoSecondsThenTheWelcomeThatPaysOnce)
{
    MenuWorld m;
    m.openMenu();
    // The default of -1 tells a key that was stored as 0 from one that was not stored at all.
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentGun", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Gun0", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Gun1", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Gun2", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Gun0VideoCounter", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Gun1VideoCounter", -1), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Gun2VideoCounter", -1), 5);
    // Stored before the pop-up shows.
    EXPECT_EQ(PlayerPrefs::GetInt("welcomeMsgObj", 1), 0);
    EXPECT_EQ(m.screen(), "none");

    // 1.9 s and then 2.1 s in all: the two checks close in on the 2 s mark from both sides.
    m.world().stepSeconds(1.9f);
    EXPECT_EQ(m.screen(), "none");
    m.world().stepSeconds(0.2f);
    EXPECT_EQ(m.screen(), "mainMenu");
    EXPECT_FALSE(m.shows("Welcome"));
    // 4.1 s since the menu opened, just past the 4 s mark of the pop-up.
    m.world().stepSeconds(2.0f);
    ASSERT_TRUE(m.shows("Welcome"));
    EXPECT_EQ(dollarsShown(m.menu()), "0");

    m.menu().inputFieldText->setText("Raven");
    ASSERT_TRUE(m.press("Take Cash"));
    EXPECT_FALSE(m.shows("Welcome"));
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), "Raven");
    // The award is marked as paid on the press, while the 300 arrive only when the label lands
    // about half a second later.
    EXPECT_EQ(PlayerPrefs::GetInt("StartCashAwarded"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Dollars"), 0) << "the cash lands after the label's flight";
    m.world().stepSeconds(0.55f);
    EXPECT_EQ(PlayerPrefs::GetInt("Dollars"), 300);
    EXPECT_EQ(dollarsShown(m.menu()), "300");

    // The next visit: no pop-up, no second payment.
    m.world().engine().scenes().loadSceneNow("MainMenu");
    // Six seconds pass both the 2 s and the 4 s marks, so a second pop-up would have had time to
    // show.
    m.world().stepSeconds(6.0f);
    EXPECT_FALSE(m.shows("Welcome"));
    EXPECT_EQ(PlayerPrefs::GetInt("Dollars"), 300);
    EXPECT_EQ(dollarsShown(m.menu()), "300");
}

TEST(MainMenuFirstStart, DevelopmentSwitchesAreOffInTheShippedScene)
{
    MenuWorld m;
    PlayerPrefs::SetInt("Dollars", 1234);
    m.openMenu();
    EXPECT_FALSE(m.menu().isUnlockAll);
    EXPECT_FALSE(m.menu().isClearProgress);
    EXPECT_EQ(PlayerPrefs::GetInt("Dollars"), 1234);
    // Still the default: opening the menu has stored no progress.
    EXPECT_EQ(PlayerPrefs::GetInt("LevelsCleared", -1), -1);
}

// ---- Level buttons -------------------------------------------------------------

// The levels of the Gameplay scene, counted from its GameController.
int gameplayLevelCount() { return gameplay_levels::count(TestWorld::dataPath("scenes/Gameplay.json")); }

TEST(LevelButtons, OneButtonPerLevelOfTheGameplayScene)
{
    MenuWorld m;
    m.openMenu();
    // Without this a scene that gave no levels would match a menu with no buttons, 0 == 0, and
    // pass.
    ASSERT_GT(gameplayLevelCount(), 0);
    EXPECT_EQ(static_cast<int>(m.menu().levelBtns.size()), gameplayLevelCount())
        << "run python3 scripts/menus/menu_scenes.py after the levels change";
    // The button at index i carries level i + 1; the tests below rely on this when they index with
    // level - 1.
    for (std::size_t i = 0; i < m.menu().levelBtns.size(); ++i)
        EXPECT_EQ(m.menu().levelBtns[i]->levelNumber, static_cast<int>(i) + 1);
}

TEST(LevelButtons, OpenUpToTheNextLevelWhichIsPreselected)
{
    const int n = gameplayLevelCount();
    struct Case {
        int cleared;
        int lastOpen;
        int preselected;  // 0: none
    };
    // The next level is cleared + 1, held to n: 3 cleared opens 1 to 4 and selects 4. With n or n
    // + 5 cleared all levels are open and none is left to select.
    for (const Case c : {Case{0, 1, 1}, Case{3, 4, 4}, Case{n - 1, n, n}, Case{n, n, 0}, Case{n + 5, n, 0}}) {
        MenuWorld m;
        PlayerPrefs::SetInt("LevelsCleared", c.cleared);
        // A value to recognise later: when no level is preselected, the menu must leave this 5 as
        // it was.
        Globals::currentLevelNumber = 5;
        m.openMenu();
        // Called directly, so the level selection opens without the 2 s wait for the main menu.
        m.menu().nextFromMainMenu();
        m.world().step();
        // Fatal on purpose, since the loop below indexes the list up to n - 1.
        ASSERT_EQ(static_cast<int>(m.menu().levelBtns.size()), n);
        for (int level = 1; level <= n; ++level) {
            LevelBtnController& b = *m.menu().levelBtns[static_cast<std::size_t>(level - 1)].get();
            const bool open = level <= c.lastOpen;
            EXPECT_EQ(b.getComponent<Selectable>()->interactable, open) << c.cleared << " " << level;
            EXPECT_EQ(b.lockImage->activeSelf(), !open) << "the lock shows on locked levels";
            EXPECT_EQ(b.selectedCircle->activeSelf(), level == c.preselected) << c.cleared << " " << level;
        }
        EXPECT_EQ(Globals::currentLevelNumber, c.preselected ? c.preselected : 5) << c.cleared;
    }
}

TEST(LevelButtons, PressingAnOpenLevelMovesTheRingAndALockedOneDoesNothing)
{
    MenuWorld m;
    PlayerPrefs::SetInt("LevelsCleared", 3);
    m.openMenu();
    m.menu().nextFromMainMenu();
    m.world().step();
    // Three levels cleared, so the menu has already chosen level 4. The press on level 2 must move
    // the choice away from it.
    EXPECT_EQ(Globals::currentLevelNumber, 4);
    ASSERT_TRUE(m.press("Level 2"));
    EXPECT_EQ(Globals::currentLevelNumber, 2);
    EXPECT_TRUE(m.menu().levelBtns[1]->selectedCircle->activeSelf());
    EXPECT_FALSE(m.menu().levelBtns[3]->selectedCircle->activeSelf());

    EXPECT_FALSE(m.press("Level 6")) << "a locked button takes no press";
    // This call goes past the widget and its locked state, so levelSelected has to check the lock
    // itself.
    m.menu().levelSelected(6);  // bound from elsewhere: still ignored
    EXPECT_EQ(Globals::currentLevelNumber, 2);
    EXPECT_TRUE(m.menu().levelBtns[1]->selectedCircle->activeSelf());
}

TEST(LevelButtons, EachShowsItsNumberPlaceAndObjective)
{
    MenuWorld m;
    m.openMenu();
    m.menu().nextFromMainMenu();
    m.world().step();
    const GameObject* two = GameObject::find("Level 2");
    ASSERT_TRUE(two);
    std::vector<Text*> texts;
    two->getComponentsInChildren<Text>(texts, true);
    // The bar between the texts keeps a match from running across two labels, and the joined text
    // is printed when a check fails.
    std::string all;
    for (const Text* t : texts) all += t->text + "|";
    EXPECT_NE(all.find("ROOFTOPS"), std::string::npos) << all;
    EXPECT_NE(all.find("2 head shots"), std::string::npos) << all;
}

// ---- Screens and keys ----------------------------------------------------------

TEST(MenuScreens, ButtonsAndKeysMoveBetweenTheScreens)
{
    MenuWorld m;
    // 0 marks the welcome as shown, so the pop-up does not come up over the screens being tested.
    PlayerPrefs::SetInt("welcomeMsgObj", 0);
    m.openMenu();
    m.world().stepSeconds(2.1f);
    struct Step {
        const char* widgetOrKey;
        bool isKey;
        const char* screen;
    };
    // One continuous walk: each row starts on the screen the row before it left, so rows cannot be
    // moved alone. Escape goes back one screen, except on the main menu, where it opens the exit
    // question; a second Escape closes that again.
    const Step steps[] = {
        {"Play", false, "levelSelection"}, {"Back", false, "mainMenu"},    {"Settings", false, "settings"},
        {"Back", false, "mainMenu"},       {"Exit", false, "exit"},        {"No", false, "mainMenu"},
        {"Play", false, "levelSelection"}, {"Next", false, "gunSelection"}, {"Back", false, "levelSelection"},
        {"Next", false, "gunSelection"},   {"Escape", true, "levelSelection"}, {"Escape", true, "mainMenu"},
        {"Settings", false, "settings"},   {"Escape", true, "mainMenu"},    {"Escape", true, "exit"},
        {"Escape", true, "mainMenu"},
    };
    for (const Step& s : steps) {
        if (s.isKey) m.key(s.widgetOrKey);
        else ASSERT_TRUE(m.press(s.widgetOrKey)) << s.widgetOrKey << " from " << m.screen();
        // One frame for the change of screen to take effect before it is read.
        m.world().step();
        EXPECT_EQ(m.screen(), s.screen) << "after " << s.widgetOrKey;
    }
    ASSERT_TRUE(m.press("Exit"));
    ASSERT_TRUE(m.press("Yes"));
    // Only the request is checked; the engine keeps running so that the test can end normally.
    EXPECT_TRUE(m.world().engine().quitRequested());
}

TEST(MenuScreens, EnterOnTheLevelSelectionStartsTheSelectedLevel)
{
    MenuWorld m;
    PlayerPrefs::SetInt("welcomeMsgObj", 0);
    // One level cleared makes level 2 the preselected one, which is the level the mission must
    // start with at the end.
    PlayerPrefs::SetInt("LevelsCleared", 1);
    m.openMenu();
    m.world().stepSeconds(2.1f);
    // Pressed on the main menu first: the key must depend on the screen shown, not merely on a
    // level being selected.
    m.key("Return");
    EXPECT_FALSE(m.menu().missionLoadPending()) << "the main menu has no selected level";
    ASSERT_TRUE(m.press("Play"));
    m.key("Return");
    EXPECT_TRUE(m.menu().missionLoadPending());
    EXPECT_EQ(m.screen(), "loading");
    // Longer than the 5 s wait before the mission loads, with a second left for the load itself.
    m.world().stepSeconds(6.0f);
    EXPECT_EQ(m.world().engine().scenes().activeSceneName(), "Gameplay");
    EXPECT_EQ(Globals::currentLevelNumber, 2);
}

// ---- Faults kept out -----------------------------------------------------------

TEST(MenuFaults, TheDelayedMainMenuShowDoesNotCoverTheLevelSelection)
{
    // Back from a mission's Next: the menu opens on the level selection at once.
    MenuWorld m;
    PlayerPrefs::SetInt("welcomeMsgObj", 0);
    // Set before the menu opens, because the menu reads it at its start to decide which screen to
    // show first.
    Globals::isNextClicked = true;
    m.openMenu(true);
    m.world().step();
    EXPECT_EQ(m.screen(), "levelSelection");
    EXPECT_EQ(CountingAds::interstitials, 1);
    // Runs past the 2 s at which the main menu would normally appear; the delayed show must notice
    // that another screen is already up.
    m.world().stepSeconds(3.0f);
    EXPECT_FALSE(m.shows("Main Menu")) << "two screens at once";
    EXPECT_TRUE(m.shows("Level Selection"));
    EXPECT_EQ(m.menu().topBar->anchoredPosition.y, 130.0f) << "the top bar stays out";
}

TEST(MenuFaults, PressingStartAgainDuringTheWaitStartsOneLoadAndOneAd)
{
    MenuWorld m;
    PlayerPrefs::SetInt("welcomeMsgObj", 0);
    m.openMenu(true);
    m.world().stepSeconds(2.1f);
    ASSERT_TRUE(m.press("Play"));
    ASSERT_TRUE(m.press("Next"));
    // Counted only now, so that an ad shown on the way to the gun selection does not enter the
    // comparison.
    const int before = CountingAds::interstitials;
    m.menu().nextFromGunSelection();
    m.world().stepSeconds(1.0f);
    // Two more starts one second into the wait, when the first has shown its ad but has not loaded
    // the mission yet.
    m.menu().nextFromGunSelection();
    m.menu().nextFromGunSelection();
    EXPECT_EQ(CountingAds::interstitials, before + 1);
    const int loadsBefore = m.world().engine().scenes().loadsCompleted();
    // 5.5 s after the first start, so the first load is done.
    m.world().stepSeconds(4.5f);
    EXPECT_EQ(m.world().engine().scenes().activeSceneName(), "Gameplay");
    // A load started by the later calls would be due about 6 s after the first start. Waiting
    // until 11.5 s gives it time to show up in the count.
    m.world().stepSeconds(6.0f);
    EXPECT_EQ(m.world().engine().scenes().loadsCompleted(), loadsBefore + 1) << "one load of the mission";
}

// ---- The mission start -------------------------------------------------------

TEST(MissionStart, LoadsGameplayFiveSecondsAfterThePressWithTheBarFollowingTheLoad)
{
    MenuWorld m;
    PlayerPrefs::SetInt("welcomeMsgObj", 0);
    m.openMenu();
    m.world().stepSeconds(2.1f);
    ASSERT_TRUE(m.press("Play"));
    ASSERT_TRUE(m.press("Next"));
    ASSERT_TRUE(m.press("Start Mission"));
    EXPECT_EQ(m.screen(), "loading");
    // Just short of the 5 s wait: the menu must still be the active scene.
    m.world().stepSeconds(4.9f);
    EXPECT_EQ(m.world().engine().scenes().activeSceneName(), "MainMenu");

    Image* bar = GameObject::find("Loading")->transform().find("Mission Bar/Mission Fill")->gameObject().getComponent<Image>();
    std::vector<float> fills;
    std::vector<std::string> stages;
    // Steps one frame at a time to record the bar while the load runs. The limit of 60 ends the
    // loop if the scene does not change.
    for (int frame = 0; frame < 60 && m.world().engine().scenes().activeSceneName() == "MainMenu"; ++frame) {
        m.world().step();
        // The step may have replaced the scene, and then `bar` belongs to an object that is gone.
        // The loop must leave before reading it.
        if (m.world().engine().scenes().activeSceneName() != "MainMenu") break;
        fills.push_back(bar->fillAmount);
        if (Text* t = GameObject::find("Stage") ? GameObject::find("Stage")->getComponent<Text>() : nullptr) stages.push_back(t->text);
    }
    EXPECT_EQ(m.world().engine().scenes().activeSceneName(), "Gameplay");
    ASSERT_GE(fills.size(), 3u) << "the load takes more than one frame of work";
    // The bar may stand still between two frames but must not go back; the check after the loop
    // makes sure that it has moved at all.
    for (std::size_t i = 1; i < fills.size(); ++i) EXPECT_GE(fills[i], fills[i - 1]);
    EXPECT_GT(fills.back(), fills.front());
    EXPECT_NE(stages.front(), stages.back()) << "the caption says what is being loaded";
}

// ---- Settings ------------------------------------------------------------------

TEST(MenuSettings, SoundSwitchStoresAndApplies)
{
    struct Case {
        int stored;
        float volumeAtStart;
        int afterPress;
        float volumeAfter;
    };
    // Only a stored 1 counts as on. The 5 starts silent like 0, and a press turns it into 1, so an
    // odd value ends up as a proper one.
    for (const Case c : {Case{1, 1.0f, 0, 0.0f}, Case{0, 0.0f, 1, 1.0f}, Case{5, 0.0f, 1, 1.0f}}) {
        MenuWorld m;
        PlayerPrefs::SetInt("welcomeMsgObj", 0);
        PlayerPrefs::SetInt("Sound", c.stored);
        m.openMenu();
        // The stored setting is applied when the menu opens, before any screen shows.
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.volumeAtStart) << c.stored;
        m.world().stepSeconds(2.1f);
        ASSERT_TRUE(m.press("Sound"));
        EXPECT_EQ(PlayerPrefs::GetInt("Sound"), c.afterPress) << c.stored;
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.volumeAfter) << c.stored;
        EXPECT_EQ(m.menu().soundsImg->sprite, c.afterPress == 1 ? m.menu().soundsOn : m.menu().soundsOff);
        ASSERT_TRUE(m.menu().soundsText);
        EXPECT_EQ(m.menu().soundsText->text, c.afterPress == 1 ? "SOUND ON" : "SOUND OFF") << "the switch says what it is";
    }
    // The listener's volume is static and outlasts each world, so it is put back for the tests
    // that follow.
    AudioListener::setVolume(1.0f);
}

TEST(MenuSettings, GenderTogglesAndTheSliderStoreTheirValues)
{
    MenuWorld m;
    PlayerPrefs::SetInt("welcomeMsgObj", 0);
    PlayerPrefs::SetInt("male", 1);
    PlayerPrefs::SetFloat("Sensitivity", 0.8f);
    m.openMenu();
    EXPECT_TRUE(m.menu().m->isOn);
    EXPECT_FALSE(m.menu().f->isOn);
    m.world().stepSeconds(2.1f);
    ASSERT_TRUE(m.press("Settings"));
    // The slider takes the stored value, so opening the settings does not overwrite it with a
    // default.
    EXPECT_FLOAT_EQ(m.menu().sensitivitySlider->value, 0.8f);
    ASSERT_TRUE(m.press("Female"));
    EXPECT_TRUE(m.menu().f->isOn);
    EXPECT_FALSE(m.menu().m->isOn);
    EXPECT_EQ(PlayerPrefs::GetInt("male", -1), 0);
    // The value is stored within the call itself: no frame is stepped before it is read back.
    m.menu().sensitivitySlider->setValue(0.25f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Sensitivity"), 0.25f);
}

TEST(MenuSettings, MusicFadesInOverTwoSecondsAndOutWhenTheMissionStarts)
{
    MenuWorld m;
    PlayerPrefs::SetInt("welcomeMsgObj", 0);
    m.openMenu();
    std::vector<AudioSource*> sources;
    m.menu().gameObject().getComponents<AudioSource>(sources);
    // The order of the sources on the menu object matters: the third one is the music, and the
    // index below is good only with all three there.
    ASSERT_EQ(sources.size(), 3u);
    AudioSource& music = *sources[2];
    EXPECT_TRUE(music.isPlaying());
    m.world().stepSeconds(1.0f);
    // Half way through the 2 s fade the volume is 0.5. The tolerance of 0.02 allows for 0.04 s of
    // it, a frame or two of rounding.
    EXPECT_NEAR(music.volume, 0.5f, 0.02f);
    m.world().stepSeconds(1.1f);
    // 2.1 s in all: the fade has ended and stays at exactly 1 without running over.
    EXPECT_FLOAT_EQ(music.volume, 1.0f);
    m.menu().nextFromGunSelection();
    m.world().stepSeconds(1.0f);
    // One second into the mission start the music is down to half again, well before the scene
    // changes at 5 s.
    EXPECT_NEAR(music.volume, 0.5f, 0.02f);
}

}  // namespace

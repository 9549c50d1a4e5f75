// The keypad lock, played through its keys: what the display and the tries
// show after a sequence of presses, the one result it publishes, the two
// skips, the hints and the sounds.
#include "lock_panel_world.h"

#include "controls/code_panel.h"
#include "mission/ad_requests.h"
#include "mission/null_ad_requests.h"
#include "mission/progress_store.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr char kCode[] = "4071";
// Spells out the same code as kCode; the two must change together, because the hint test compares
// against kCode while the panel uses this one.
const std::string kOverrides = R"("CodePanel": {"mainCode": "4071"})";

class CodePanelTest : public ::testing::Test {
protected:
    // Each call destroys the previous lock before building the next, so references taken from
    // lock() or panel() earlier are dead afterwards. It must be called before either of them,
    // since the world is empty until then.
    LockPanelWorld& open(TestWorld::Options options = {}, bool nullAds = true)
    {
        world_.reset();
        world_.emplace("lock_keypad", CodePanel::OnCodeOverCallBack, kOverrides, options, nullAds);
        return *world_;
    }
    LockPanelWorld& lock() { return *world_; }
    CodePanel& panel() { return *lock().panel().getComponent<CodePanel>(); }

    // A press script: a digit key, '<' back, 'E' enter, '~' a pause of 1.6 s (a wrong verdict has cleared).
    void play(const std::string& script)
    {
        for (char c : script) {
            // The 1.6 s are about half a second until the check judges and one second with the
            // verdict on display, plus a small margin.
            if (c == '~') lock().seconds(1.6f);
            else if (c == '<') EXPECT_TRUE(lock().tap("Keypad Back"));
            else if (c == 'E') EXPECT_TRUE(lock().tap("Keypad Enter"));
            else EXPECT_TRUE(lock().tap(std::string("Keypad ") + c)) << c;
        }
    }

private:
    std::optional<LockPanelWorld> world_;
};

// One row of the press table. An empty results list means that nothing may be published, neither
// success nor failure.
struct KeyCase {
    const char* what;
    const char* script;
    const char* display;  // 0.6 s after the script: the check has judged
    const char* tries;
    std::vector<bool> results;
    bool closesAfterVerdict;
};

// Every row starts on a new lock. In the row "<409<71" the first back finds nothing to remove;
// then 409 is cut to 40 and completed to 4071.
TEST_F(CodePanelTest, PressSequencesShowTheirVerdictAndPublishOnce)
{
    const KeyCase cases[] = {
        {"the right code", "4071E", "Access Granted", "TRY : 3", {true}, true},
        {"typing only, no enter", "40", "40", "TRY : 3", {}, false},
        {"a fifth digit is ignored", "40719", "4071", "TRY : 3", {}, false},
        {"back on an empty display, then fixing a digit", "<409<71", "4071", "TRY : 3", {}, false},
        {"a wrong code", "1234E", "Access Denied", "TRY : 2", {}, false},
        {"three digits are a wrong try", "407E", "Access Denied", "TRY : 2", {}, false},
        {"enter twice before the verdict costs one try", "1234EE", "Access Denied", "TRY : 2", {}, false},
        {"the display clears a second after a wrong verdict", "1234E~", "", "TRY : 2", {}, false},
        {"the right code after a wrong one", "1234E~4071E", "Access Granted", "TRY : 2", {true}, true},
        {"three wrong tries raise the alert", "1234E~5555E~9999E", "INTRUDER ALERT", "TRY : 0", {false}, true},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        play(c.script);
        lock().seconds(0.6f);
        EXPECT_EQ(lock().text("Keypad Screen"), c.display);
        EXPECT_EQ(lock().text("Keypad Tries"), c.tries);
        EXPECT_EQ(lock().results(), c.results);
        // Now 1.6 s after the script: a final verdict has closed the panel, while an open puzzle
        // must still be there.
        lock().seconds(1.0f);
        EXPECT_EQ(!lock().panel().activeSelf(), c.closesAfterVerdict) << "the panel closes 1 s after a final verdict";
        // Two further seconds would bring out a second publication, by a check left pending or by
        // the closing itself.
        lock().seconds(2.0f);
        EXPECT_EQ(lock().results(), c.results) << "published once";
    }
}

TEST_F(CodePanelTest, AWrongVerdictBlocksTheKeysForASecondThenTheDisplayClears)
{
    open();
    play("1234E");
    lock().seconds(0.6f);
    // Pressed while the verdict is still up, so the digit must neither replace the message nor
    // wait to appear after the clearing.
    play("5");
    EXPECT_EQ(lock().text("Keypad Screen"), "Access Denied");
    lock().seconds(1.0f);
    EXPECT_EQ(lock().text("Keypad Screen"), "");
    EXPECT_FALSE(panel().Access);
    play("5");
    EXPECT_EQ(lock().text("Keypad Screen"), "5");
}

TEST_F(CodePanelTest, EnterTurnsGreenOnlyWithFourDigits)
{
    open();
    auto enterGreen = [&] { return panel().enterText->color == Color(0, 1, 0, 1); };
    play("407");
    EXPECT_FALSE(enterGreen());
    play("1");
    EXPECT_TRUE(enterGreen());
    // Going back to three digits must take the green away again, so the colour follows the current
    // length and is not set once.
    play("<");
    EXPECT_FALSE(enterGreen());
}

TEST_F(CodePanelTest, TheRealCodeIsOneOfTheFirstTwoHintsAmongFourDigitDecoys)
{
    bool seenSlot[2] = {false, false};
    // The hint slots depend on the random seed. Twelve fixed seeds make the run repeatable and
    // give both slots a chance to hold the code.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        open({.fileStore = false, .seed = seed});
        const std::string hints[2] = {lock().text("Keypad Hint 1"), lock().text("Keypad Hint 2")};
        // Index of the slot with the real code, or -1 when neither has it; 1 - real is then the
        // slot of the decoy.
        const int real = hints[0] == kCode ? 0 : hints[1] == kCode ? 1 : -1;
        ASSERT_NE(real, -1) << hints[0] << " " << hints[1];
        seenSlot[real] = true;
        const int decoy = std::stoi(hints[1 - real]);
        EXPECT_GE(decoy, 1111);
        EXPECT_LE(decoy, 9998);
    }
    EXPECT_TRUE(seenSlot[0] && seenSlot[1]) << "either slot holds the code";
}

TEST_F(CodePanelTest, ReopeningStartsAFreshPuzzle)
{
    open();
    // Uses up one try, so the "TRY : 3" after reopening can only come from a fresh start.
    play("1234E");
    lock().seconds(0.6f);
    lock().panel().setActive(false);
    // Switching the same panel off and on stands for closing and reopening it; the world and its
    // listener stay the same.
    lock().panel().setActive(true);
    EXPECT_EQ(lock().text("Keypad Tries"), "TRY : 3");
    EXPECT_EQ(lock().text("Keypad Screen"), "");
    play("4071E");
    lock().seconds(0.6f);
    EXPECT_EQ(lock().results(), std::vector<bool>{true});
}

struct PayCase {
    const char* what;
    int cash;
    int payTaps;
    int cashAfter;
    std::vector<bool> results;
    const char* message;
};

// The price is 500, as the rows show: 500 falls to 0, 499 is refused and left alone, and three
// taps on 1500 take it only once, leaving 1000.
TEST_F(CodePanelTest, PayingOpensTheLockOnceOrSaysThereIsNotEnough)
{
    const PayCase cases[] = {
        {"exactly the price", 500, 1, 0, {true}, ""},
        {"one short", 499, 1, 499, {}, "NOT ENOUGH COINS!"},
        {"a second tap while the panel closes is not charged", 1500, 3, 1000, {true}, ""},
    };
    for (const PayCase& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        PlayerPrefs::SetInt(keys::Cash, c.cash);
        // A second balance large enough to pay from, so a charge to the wrong one would show.
        PlayerPrefs::SetInt(keys::Dollars, 7000);
        for (int i = 0; i < c.payTaps; ++i) lock().tap("Keypad Pay");
        EXPECT_EQ(PlayerPrefs::GetInt(keys::Cash), c.cashAfter);
        EXPECT_EQ(PlayerPrefs::GetInt(keys::Dollars), 7000) << "the puzzles' balance is their own";
        EXPECT_EQ(lock().text("Keypad Message"), c.message);
        EXPECT_EQ(lock().results(), c.results);
        lock().seconds(1.1f);
        // The panel stays open exactly when nothing was published; 1.1 s is just past the one
        // second it takes to close.
        EXPECT_EQ(lock().panel().activeSelf(), c.results.empty());
    }
}

TEST_F(CodePanelTest, PayingDuringACheckDropsTheCheck)
{
    open();
    PlayerPrefs::SetInt(keys::Cash, 500);
    play("1234E");
    // The payment falls between the enter key and its verdict, while the wrong code is still
    // waiting to be judged.
    lock().tap("Keypad Pay");
    // Past the time of that verdict: a check still running would have cost a try and changed the
    // count.
    lock().seconds(0.6f);
    EXPECT_EQ(lock().text("Keypad Tries"), "TRY : 3");
    EXPECT_EQ(lock().results(), std::vector<bool>{true});
}

TEST_F(CodePanelTest, WithoutAVideoTheVideoSkipDoesNothing)
{
    open();
    lock().tap("Keypad Video");
    lock().seconds(1.5f);
    EXPECT_TRUE(lock().panel().activeSelf());
    EXPECT_TRUE(lock().results().empty());
    // The cast holds because open() was asked for the null facade by default. The count of 1 shows
    // that a video was requested, though none could be shown.
    EXPECT_EQ(AdRequests::instance() ? static_cast<NullAdRequests*>(AdRequests::instance())->rewardedRequests : 0, 1);
    EXPECT_TRUE(lock().world().log().contains("No Video Available!"));
}

// A facade whose video is always watched to the end at once.
class WatchedVideoAds : public AdRequests {
public:
    int shown = 0;
    void ShowInterstitial() override {}
    bool ShowRewardedVideo(Component*, std::function<void()> onWatched) override
    {
        ++shown;
        // Runs the callback before returning, so the lock is already opened while the tap that
        // asked for the video is still being handled.
        onWatched();
        return true;
    }
};

TEST_F(CodePanelTest, AWatchedVideoOpensTheLockOnce)
{
    // Opened without the null facade, so the one registered below is the one the panel asks.
    open({}, false);
    // The component belongs to an object of this world, so the pointer is good only until the next
    // open().
    auto* ads = lock().world().create("Ads")->addComponent<WatchedVideoAds>();
    AdRequests::registerInstance(*ads);
    lock().tap("Keypad Video");
    lock().tap("Keypad Video");
    EXPECT_EQ(ads->shown, 1) << "no second video while the panel closes";
    EXPECT_EQ(lock().results(), std::vector<bool>{true});
    lock().seconds(1.1f);
    EXPECT_FALSE(lock().panel().activeSelf());
}

// soundsHeard gives only what was played since it was last called, so each check covers the
// presses just made. The fourth digit adds code_ready after its click, and enter gives a beep
// before the verdict's own sound.
TEST_F(CodePanelTest, EachStepHasItsSound)
{
    open();
    play("407");
    EXPECT_EQ(lock().soundsHeard(), (std::vector<std::string>{"click", "click", "click"}));
    play("1");
    EXPECT_EQ(lock().soundsHeard(), (std::vector<std::string>{"click", "code_ready"}));
    play("E");
    EXPECT_EQ(lock().soundsHeard(), std::vector<std::string>{"beep"});
    lock().seconds(0.6f);
    EXPECT_EQ(lock().soundsHeard(), std::vector<std::string>{"access_granted"});

    open();
    play("1234E");
    lock().seconds(0.6f);
    EXPECT_EQ(lock().soundsHeard().back(), "access_denied");
    // The leading pause lets the first denial clear; two more wrong codes then use up the
    // remaining tries, so the last sound is the alarm.
    play("~1234E~1234E");
    lock().seconds(0.6f);
    EXPECT_EQ(lock().soundsHeard().back(), "intruder_alarm");

    open();
    // Set after opening and before the first key, so the whole run, the verdict included, must
    // stay silent.
    panel().playSound = false;
    play("4071E");
    lock().seconds(0.6f);
    EXPECT_TRUE(lock().soundsHeard().empty());
}

}  // namespace

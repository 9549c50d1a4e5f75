// A level whose second wave waits behind a lock: the lock's panel opens when
// the player reaches it, its result reaches the level, a solved lock releases
// the wave behind the door and brings the HUD back, a failed one fails the
// mission. Played with each of the three lock panels through their buttons.
#include "mission_scene.h"

#include "autoplay/auto_player.h"
#include "controls/code_panel.h"
#include "controls/computer_hack.h"
#include "controls/laser_hack.h"
#include "controls/lock_panel_trigger.h"
#include "mission/progress_store.h"
#include "platform/core/time.h"
#include "platform/input/input_service.h"
#include "platform/input/widget_hooks.h"
#include "platform/store/player_prefs.h"

#include <functional>

namespace {

constexpr char kWaves[] = R"({"id": "w0", "name": "Wave0", "active": false},
    {"id": "w1", "name": "Wave1", "active": false})";
// The second wave is due at two kills, so after kill(2) it is the lock alone that keeps it hidden.
constexpr char kLevelFields[] =
    R"("waves": [{"ref": "w0"}, {"ref": "w1"}], "wavesSpawningIndex": [0, 2], "isLock": true, "isWavesMeta": true)";

// Describes a level of four enemies in two waves, with a trigger at z = 20 that opens the given
// panel and a door that a solved lock removes. The panel starts hidden, and its overrides are the
// inside of a JSON object, without the braces.
SceneSpec lockedLevel(const std::string& panelTemplate, const std::string& panelOverrides = "")
{
    SceneSpec layout;
    layout.levels.push_back({});
    LevelSpec& level = layout.levels[0];
    level.conditions = R"("isKillEnemies": true, "totalEnemies": 4)";
    level.controller = kLevelFields;
    const std::string over = panelOverrides.empty() ? "" : R"(, "overrides": {)" + panelOverrides + "}";
    level.children = std::string(kWaves) + R"(,
        {"name": "Door Lock", "position": [0, 1, 20],
         "components": [{"type": "BoxCollider", "isTrigger": true, "size": [3, 3, 3]}, {"type": "LockSystem"},
                        {"type": "LockPanelTrigger", "panel": {"ref": "lockPanel"}, "door": {"ref": "shutDoor"}}]},
        {"id": "shutDoor", "name": "Shut Door"},
        {"id": "lockPanel", "name": "Lock Panel", "active": false, "template": ")" + panelTemplate + "\"" + over + "}";
    // The walker's body is kinematic, so it stays where a test puts it, and its Player tag is what
    // marks it as the player.
    layout.extraObjects = R"({"name": "Walker", "tag": "Player", "position": [0, 1, 0],
        "components": [{"type": "SphereCollider", "radius": 0.4}, {"type": "Rigidbody", "isKinematic": true}]})";
    return layout;
}

class LockMissionTest : public MissionTest {
public:
    // The cases' play functions drive the panel through these.
    using MissionTest::w;
    void start(const SceneSpec& layout)
    {
        // The callback lists are static and outlive a world, so handlers from an earlier one could
        // still be called. They are cleared before the load, because clearing afterwards would
        // also drop the handlers of the new scene.
        CodePanel::OnCodeOverCallBack.clear();
        ComputerHack::OnSystemHackCallBack.clear();
        LaserHack::OnLaserHackCallBack.clear();
        load(layout);
        gc().startMissionOnClick();
        w().step();
    }
    GameObject& panel() { return *lockTrigger().panel.get(); }
    // Looked up on each call and never kept, since a test may replace the world between two uses.
    LockPanelTrigger& lockTrigger() { return *object("Door Lock")->getComponent<LockPanelTrigger>(); }
    // Presses and releases a widget with a frame after each, so the interface sees the button held
    // and then let go. It returns false when no widget takes the press, which lets the caller name
    // the missing button.
    bool tap(const std::string& widget)
    {
        if (!widgetHooks().press(widget, true)) return false;
        w().step();
        widgetHooks().press(widget, false);
        w().step();
        return true;
    }
    void walkTo(const Vec3& where)
    {
        object("Walker")->transform().setPosition(where);
        w().stepSeconds(0.1f);
    }
};

TEST_F(LockMissionTest, WalkingIntoTheLockOpensItsPanelAndHidesTheHud)
{
    start(lockedLevel("lock_keypad"));
    // The level's fields set isLock to true, so a false value shows that the lock marker has
    // already acted on the level.
    EXPECT_FALSE(level().isLock) << "the lock marker holds the waves back";
    kill(2);
    EXPECT_FALSE(level().waves[1]->activeSelf());
    EXPECT_TRUE(hud().hudVisible);
    EXPECT_FALSE(panel().activeSelf());
    // The trigger spans z = 18.5 to 21.5 and the walker's radius is 0.4, so at z = 10 it is far
    // from touching.
    walkTo({0, 1, 10});
    EXPECT_FALSE(panel().activeSelf()) << "not yet at the door";
    walkTo({0, 1, 20});
    EXPECT_TRUE(panel().activeSelf());
    EXPECT_FALSE(hud().hudVisible);
}

// How each lock is solved or lost through its panel's buttons.
struct LockCase {
    const char* what;
    const char* panelTemplate;
    const char* overrides;
    std::function<void(LockMissionTest&)> play;
    bool unlocked;
};

TEST_F(LockMissionTest, TheLocksResultOpensTheDoorOrEndsTheMission)
{
    // The inner function keeps its own copy of the keys, because it is stored in the case table
    // and called long after this call has returned. "2580E" taps Keypad 2, 5, 8 and 0, then Keypad
    // Enter.
    const auto typeCode = [](const std::string& keys) {
        return [keys](LockMissionTest& t) {
            for (char c : keys) {
                const std::string key = c == 'E' ? "Keypad Enter" : std::string("Keypad ") + c;
                ASSERT_TRUE(t.tap(key)) << key;
                // After each entry the keypad needs time to deal with the code before it takes new
                // digits; "1111E2222E3333E" makes three such tries.
                if (c == 'E') t.w().stepSeconds(1.6f);
            }
        };
    };
    const auto payFor = [](const char* button) {
        return [button](LockMissionTest& t) {
            // Written when the case is played, so it lands in the store of that case's own world.
            PlayerPrefs::SetInt(keys::Cash, 500);
            ASSERT_TRUE(t.tap(button));
            t.w().stepSeconds(7.0f);
        };
    };
    // Taps three wires in turn, each the first that is neither marked in WireChk nor equal to
    // AL_Num or BL_Num. With those two at 1 and 3, the picks are indexes 0, 2 and 4; the buttons
    // count from one, so they are Wire 1, Wire 3 and Wire 5.
    const auto cutDarkWires = [](LockMissionTest& t) {
        LaserHack& laser = *t.panel().getComponent<LaserHack>();
        for (int i = 0; i < 3; ++i) {
            int wire = -1;
            for (int k = 0; k < 5 && wire < 0; ++k)
                if (!laser.WireChk[static_cast<std::size_t>(k)] && k != laser.AL_Num && k != laser.BL_Num) wire = k;
            ASSERT_TRUE(t.tap("Wire " + std::to_string(wire + 1)));
        }
        t.w().stepSeconds(6.5f);
    };
    const LockCase cases[] = {
        {"the keypad's code", "lock_keypad", R"("CodePanel": {"mainCode": "2580"})", typeCode("2580E"), true},
        {"the keypad's alarm", "lock_keypad", R"("CodePanel": {"mainCode": "2580"})",
         typeCode("1111E2222E3333E"), false},
        {"paying for the keypad", "lock_keypad", "", payFor("Keypad Pay"), true},
        {"paying for the computer", "lock_computer", "", payFor("Computer Pay"), true},
        {"paying for the laser wires", "lock_laser", "", payFor("Laser Pay"), true},
        {"three wrong wires", "lock_laser", "", cutDarkWires, false},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a new world: a resolved lock does not open again, and the log is counted
        // from zero below.
        freshWorld();
        start(lockedLevel(c.panelTemplate, c.overrides));
        kill(2);
        // Opens the panel directly, without the walk, which has a test of its own.
        lockTrigger().OpenLockPanel();
        ASSERT_TRUE(panel().activeSelf());
        c.play(*this);
        // The panel stays up for a moment after its result; this wait covers the closing and the
        // report to the level.
        w().stepSeconds(1.1f);
        EXPECT_FALSE(panel().activeSelf()) << "the panel has closed";
        EXPECT_TRUE(lockTrigger().resolved);
        EXPECT_EQ(w().log().count("Call BAck Outer"), 1) << "one result reaches the level";
        EXPECT_EQ(level().waves[1]->activeSelf(), c.unlocked) << "the wave behind the door";
        EXPECT_EQ(lockTrigger().door->activeSelf(), !c.unlocked) << "a solved lock's door swings away";
        EXPECT_EQ(gc().isGameover, !c.unlocked);
        if (c.unlocked) {
            EXPECT_TRUE(hud().hudVisible);
            // Two kills before the lock and two behind it make up the quota of four.
            kill(2);
            EXPECT_EQ(hud().missionCompleteScreens, 1);
        } else {
            // The dead player is shown first, then the game-over screen.
            EXPECT_TRUE(w().stepUntil([&] { return hud().gameOverScreens == 1; }, 60 * 6));
            EXPECT_EQ(hud().missionCompleteScreens, 0);
        }
        // The game-over screen may have frozen time, which would stall the next case.
        Time::setTimeScale(1.0f);
    }
}

TEST_F(LockMissionTest, TheBuiltInPlayerOpensEachLockThroughItsPanel)
{
    for (const char* panelTemplate : {"lock_keypad", "lock_computer", "lock_laser"}) {
        SCOPED_TRACE(panelTemplate);
        freshWorld();
        start(lockedLevel(panelTemplate));
        kill(2);
        walkTo({0, 1, 20});
        ASSERT_TRUE(panel().activeSelf());
        AutoPlayer player(3);
        InputService* input = w().engine().service<InputService>();
        // The input service is handed a pointer to a local object, so the source must be removed
        // before this pass of the loop ends. The check in between is an EXPECT, which does not
        // return early and so cannot skip the removal.
        input->addSource(&player);
        // Up to two minutes of frames at 60 a second.
        EXPECT_TRUE(w().stepUntil([&] { return lockTrigger().resolved; }, 60 * 120));
        input->removeSource(&player);
        EXPECT_TRUE(level().waves[1]->activeSelf());
        EXPECT_FALSE(gc().isGameover);
        // Taps were made, so the lock was opened through the panel's buttons and not by some other
        // route.
        EXPECT_GT(player.taps(), 0);
    }
}

TEST_F(LockMissionTest, ACountdownRunningOutWithThePanelUpTakesThePanelDown)
{
    SceneSpec layout = lockedLevel("lock_computer");
    // Two of the four enemies stay alive, so the countdown is what ends the mission. The 25 s
    // allowed below leave room beyond these 20.
    layout.levels[0].levelTimer = 20.0f;
    start(layout);
    kill(2);
    walkTo({0, 1, 20});
    ASSERT_TRUE(panel().activeSelf());
    EXPECT_TRUE(w().stepUntil([&] { return gc().isGameover; }, 60 * 25));
    w().step(2);
    EXPECT_FALSE(panel().activeSelf()) << "the result screens are not hidden behind the lock";
    EXPECT_TRUE(lockTrigger().resolved);
    EXPECT_TRUE(lockTrigger().door->activeSelf());
    // Whatever the panel would still say reaches nobody.
    ComputerHack::OnSystemHackCallBack.invoke(true);
    // A handler still attached would have written this line and released the second wave when the
    // callback was invoked.
    EXPECT_EQ(w().log().count("Call BAck Outer"), 0);
    EXPECT_FALSE(level().waves[1]->activeSelf());
    Time::setTimeScale(1.0f);
}

TEST_F(LockMissionTest, ASolvedLockDoesNotOpenAgain)
{
    start(lockedLevel("lock_keypad", R"("CodePanel": {"mainCode": "2580"})"));
    kill(2);
    walkTo({0, 1, 20});
    for (const char* key : {"Keypad 2", "Keypad 5", "Keypad 8", "Keypad 0", "Keypad Enter"}) ASSERT_TRUE(tap(key));
    // Long enough for the accepted code to close the panel, so the later checks see whether it
    // reopens.
    w().stepSeconds(2.0f);
    ASSERT_FALSE(panel().activeSelf());
    // Both ways of opening are tried again: a new entry into the trigger, then the direct call.
    walkTo({0, 1, 0});
    walkTo({0, 1, 20});
    lockTrigger().OpenLockPanel();
    EXPECT_FALSE(panel().activeSelf());
    EXPECT_EQ(w().log().count("Call BAck Outer"), 1);
}

}  // namespace

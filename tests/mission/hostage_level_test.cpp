// The hostage rescue level on a small fixture: the molotov and the fires lit
// one by one up to the hint panel, the pipe shot that bursts the pipe, puts
// the fires out last to first and completes the level without a reward, the
// flames that burn the player, and the failures (fire, mission time).
#include "hud_scene.h"
#include "mission_scene.h"

#include "mission/hostage_level_controller.h"
#include "mission/progress_store.h"
#include "platform/anim/animator.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/runtime/run_report.h"
#include "platform/store/player_prefs.h"

#include <string>

namespace {

// n objects named prefix0.., each after a comma.
std::string objects(const std::string& prefix, int n, bool active, const std::string& components = "")
{
    // Because of the leading comma the result can only follow another object in the list; for n =
    // 0 it is empty and the JSON stays valid. With "Fire" and 2 it gives Fire0 and Fire1, each
    // name doubling as the id that refs() points to.
    std::string s;
    for (int i = 0; i < n; ++i)
        s += std::string(R"(, {"id": ")") + prefix + std::to_string(i) + R"(", "name": ")" + prefix +
             std::to_string(i) + R"(", "active": )" + (active ? "true" : "false") +
             (components.empty() ? "" : R"(, "components": [)" + components + "]") + "}";
    return s;
}

// Builds the JSON array of references to what objects() makes from the same prefix and count; n =
// 0 gives "[]".
std::string refs(const std::string& prefix, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? ", " : "") + std::string(R"({"ref": ")") + prefix + std::to_string(i) + "\"}";
    return "[" + s + "]";
}

// How many of each piece the level gets. Fires and hostages pair up by index, and the default of
// four streams for three pipes leaves Stream3 as the main one. The cases further down fill this by
// position, so the order of the fields matters.
struct Fixture {
    int fires = 3, hostages = 3, pipes = 3, streams = 4, steam = 3;
};

// The level's hostage controller and its pieces; children of the level.
std::string hostageController(const Fixture& f)
{
    // The references resolve to the ids made by hostagePieces(), so both functions must be given
    // the same Fixture.
    return R"({"type": "HostageLevelController", "fireObjs": )" + refs("Fire", f.fires) + R"(, "molotovObj": {"ref": "Molotov"},
      "breakablePipObjs": )" + refs("Pipe", f.pipes) + R"(, "waterStreams": )" + refs("Stream", f.streams) +
           R"(, "smokeObjs": )" + refs("Steam", f.steam) + R"(, "hostages": )" + refs("Hostage", f.hostages) + "}";
}

// The molotov comes first because it has no leading comma, unlike the output of objects(). Fires,
// streams and steam start inactive, as the tests watch them being switched on; pipes and hostages
// start active.
std::string hostagePieces(const Fixture& f)
{
    return R"({"id": "Molotov", "name": "Molotov", "position": [0, 1, 0], "components": [
               {"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.1}]})" +
           objects("Fire", f.fires, false) + objects("Pipe", f.pipes, true) + objects("Stream", f.streams, false) +
           objects("Steam", f.steam, false) + objects("Hostage", f.hostages, true, R"({"type": "Animator", "controller": "civilian"})");
}

class HostageTest : public MissionTest {
protected:
    void loadHostageLevel(const Fixture& f = {}, float levelTimer = 120.0f)
    {
        SceneSpec layout;
        layout.levels.push_back({});
        layout.levels[0].levelTimer = levelTimer;
        layout.levels[0].components = hostageController(f);
        layout.levels[0].children = hostagePieces(f);
        load(layout);
        gc().startMissionOnClick();
        w().step();
    }
    HostageLevelController& hostages() { return *level().gameObject().getComponent<HostageLevelController>(); }
    // Under the level, inactive ones too.
    GameObject& part(const std::string& name) { return level().transform().find(name)->gameObject(); }
    // Reads the object's own switch, so an inactive parent does not change the answer.
    bool on(const std::string& name) { return part(name).activeSelf(); }
    float hostageSpeed(int i) { return part("Hostage" + std::to_string(i)).getComponent<Animator>()->speed; }
    // Steps until `name` switches to `state`; the simulated seconds it took.
    double secondsUntil(const std::string& name, bool state)
    {
        // Counts from the moment of the call, so calls made in a row measure the gaps between
        // events. If 2000 frames pass without the switch, the failure is recorded and the time
        // waited is still returned.
        const double from = Time::timeAsDouble();
        EXPECT_TRUE(w().stepUntil([&] { return on(name) == state; }, 2000)) << name;
        return Time::timeAsDouble() - from;
    }
};

TEST_F(HostageTest, MolotovLightsTheFiresOneByOneThenTheHintShows)
{
    loadHostageLevel();
    // The pieces give the molotov no active flag, yet it must be off once the mission has started
    // and before the throw.
    EXPECT_FALSE(on("Molotov"));
    hostages().fireMolotove();
    EXPECT_TRUE(on("Molotov"));
    EXPECT_FALSE(hud().hudVisible) << "the walk and run buttons released, the HUD hidden";
    const Rigidbody& molotov = *part("Molotov").getComponent<Rigidbody>();
    EXPECT_FALSE(molotov.isKinematic);
    w().step();
    EXPECT_LT(molotov.velocity().z, -50.0f) << "thrown towards the hostages";
    // One frame has already run since the throw, so it is taken off again to get the moment of the
    // throw itself.
    const double started = Time::timeAsDouble() - TestWorld::kFrame;
    const char* fires[] = {"Fire0", "Fire1", "Fire2"};
    // Seconds after the throw: the first fire at 1.5, then one every 0.2. The tolerance allows for
    // events that can only fall on whole frames.
    const double at[] = {1.5, 1.7, 1.9};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(w().stepUntil([&] { return on(fires[i]); }, 400));
        EXPECT_NEAR(Time::timeAsDouble() - started, at[i], 0.03) << fires[i];
        EXPECT_FLOAT_EQ(hostageSpeed(i), 1.5f) << "hostage " << i << " struggles with its fire";
        // The next hostage must still move at normal speed, which shows that each one reacts to
        // his own fire and not to the first. The last has no successor to look at.
        if (i < 2) {
            EXPECT_FLOAT_EQ(hostageSpeed(i + 1), 1.0f);
        }
    }
    EXPECT_FALSE(hud().hintShown);
    ASSERT_TRUE(w().stepUntil([&] { return hud().hintShown; }, 400));
    // One more interval of 0.2 s after the last fire at 1.9.
    EXPECT_NEAR(Time::timeAsDouble() - started, 2.1, 0.03);
}

TEST_F(HostageTest, PipeShotBurstsThePipePutsTheFiresOutLastFirstAndCompletes)
{
    loadHostageLevel();
    const int cash = PlayerPrefs::GetInt("Dollars");
    hostages().fireMolotove();
    ASSERT_TRUE(w().stepUntil([&] { return hud().hintShown; }, 400));
    // Any value other than -1 will do; it makes sure the -1 below comes from the pipe shot.
    hud().countdownSeconds = 30;
    gc().hitPipe();
    EXPECT_EQ(hud().countdownSeconds, -1) << "the countdown is hidden";
    // No step has run since hitPipe(), so the first segment must burst within the call itself,
    // while the second still waits.
    EXPECT_FALSE(on("Pipe0"));
    EXPECT_TRUE(on("Stream0"));
    EXPECT_TRUE(on("Steam0"));
    EXPECT_TRUE(on("Pipe1"));
    EXPECT_NEAR(secondsUntil("Pipe2", false), 0.2, 0.03);
    EXPECT_TRUE(on("Stream2") && on("Steam2"));
    EXPECT_NEAR(secondsUntil("Stream3", true), 0.1, 0.03) << "the main stream after the last segment";
    // Each time from here on counts from the event before it. Added up, the molotov goes out about
    // 0.2 + 0.1 + 2.5 + 3 * 0.6 = 4.6 s after the shot.
    EXPECT_NEAR(secondsUntil("Fire2", false), 2.5, 0.03);
    EXPECT_TRUE(on("Fire0") && on("Fire1"));
    EXPECT_NEAR(secondsUntil("Fire1", false), 0.6, 0.03);
    EXPECT_NEAR(secondsUntil("Fire0", false), 0.6, 0.03);
    EXPECT_NEAR(secondsUntil("Molotov", false), 0.6, 0.03);
    // The screen must not come up together with the molotov going out, but some frames later.
    EXPECT_EQ(hud().hostageCompleteScreens, 0);
    ASSERT_TRUE(w().stepUntil([&] { return hud().hostageCompleteScreens > 0; }, 200));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(gc().isMissionCompleted);
    EXPECT_EQ(PlayerPrefs::GetInt("Dollars"), cash) << "no reward";
    EXPECT_EQ(RunReport::endResult(), "complete");
}

// The level's trigger, marked hostage (and plant-bomb too: the hostage rule wins),
// throws the molotov when the player walks in, and only the player.
TEST_F(HostageTest, ThePlayerWalkingIntoTheTriggerThrowsTheMolotov)
{
    Fixture f;
    SceneSpec layout;
    layout.levels.push_back({});
    layout.levels[0].components = hostageController(f);
    // Both walkers start 20 units from the trigger's centre, well outside its 4-unit box, and have
    // the same collider and kinematic body. Only the tag differs, so the tag must decide who
    // throws.
    layout.levels[0].children = hostagePieces(f) + R"(,
      {"name": "Molotov Trigger", "position": [0, 0, 10],
       "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 4], "center": [0, 1, 0]},
                      {"type": "PlayerTriggerController", "isHostageLevel": true, "isPlantBombLevel": true}]},
      {"name": "Walker", "tag": "Player", "position": [0, 0, -10],
       "components": [{"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.4, "height": 1.8},
                      {"type": "Rigidbody", "isKinematic": true, "useGravity": false}]},
      {"name": "Stray", "tag": "Enemy", "position": [0, 0, -10],
       "components": [{"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.4, "height": 1.8},
                      {"type": "Rigidbody", "isKinematic": true, "useGravity": false}]})";
    load(layout);
    gc().startMissionOnClick();
    w().step();
    // The soldier goes in first and stays there, so the throw that follows can only come from the
    // player's entry.
    part("Stray").transform().setPosition({0, 0, 10});
    w().step(2);
    EXPECT_FALSE(on("Molotov")) << "a soldier walking in throws nothing";
    part("Walker").transform().setPosition({0, 0, 10});
    w().step(2);
    EXPECT_TRUE(on("Molotov"));
    EXPECT_TRUE(w().stepUntil([&] { return on("Fire0"); }, 400)) << "the fires follow as after any throw";
}

TEST_F(HostageTest, PipeShotBeforeTheMolotovDoesNothing)
{
    loadHostageLevel();
    gc().hitPipe();
    // Longer than the roughly 4.6 s a burst takes to put everything out, so a sequence that had
    // started anyway would show.
    w().stepSeconds(6.0f);
    EXPECT_TRUE(on("Pipe0"));
    EXPECT_FALSE(on("Stream0"));
    EXPECT_FALSE(gc().missionEnded());
}

TEST_F(HostageTest, ShortListsOfStreamsAndSteamAreSkipped)
{
    // The numbers stand in Fixture's order: fires, hostages, pipes, streams, steam. The second
    // row, for example, has four pipes but only two streams and one steam, so the last two
    // segments must burst with nothing to switch on.
    struct Case {
        Fixture f;
        const char* what;
    } cases[] = {{{2, 2, 4, 4, 4}, "four segments: the main stream twice, left on"},
                 {{2, 2, 4, 2, 1}, "two streams and one steam for four segments"},
                 {{2, 0, 2, 0, 0}, "no streams, steam or hostages at all"}};
    for (const Case& c : cases) {
        freshWorld();
        loadHostageLevel(c.f);
        hostages().fireMolotove();
        ASSERT_TRUE(w().stepUntil([&] { return hud().hintShown; }, 400)) << c.what;
        gc().hitPipe();
        ASSERT_TRUE(w().stepUntil([&] { return hud().hostageCompleteScreens > 0; }, 600)) << c.what;
        // part() uses what find() returns without a check, so Stream3 may only be asked for where
        // the fixture has it.
        if (c.f.streams >= 4) {
            EXPECT_TRUE(on("Stream3")) << c.what;
        }
        EXPECT_FALSE(on("Pipe" + std::to_string(c.f.pipes - 1))) << c.what;
        // Completion leaves the time scale at 0, and the next case needs time to run again.
        Time::setTimeScale(1.0f);
    }
}

TEST_F(HostageTest, MissionTimeStillFailsTheLevelAfterTheHint)
{
    // The hint shows about 2.1 s after the throw, so a 5 s timer runs out after it; no pipe is
    // shot, which leaves time as the only way to end.
    loadHostageLevel({}, 5.0f);
    hostages().fireMolotove();
    ASSERT_TRUE(w().stepUntil([&] { return hud().hintShown; }, 400));
    ASSERT_TRUE(w().stepUntil([&] { return gc().isGameover; }, 600));
    EXPECT_FALSE(gc().isMissionCompleted);
    EXPECT_EQ(RunReport::endResult(), "gameover");
}

TEST_F(HostageTest, FlamesBurnThePlayerInsideAndTheWarningFollowsHim)
{
    SceneSpec layout;
    layout.levels.push_back({});
    layout.extraObjects = R"({"name": "FireZone", "position": [0, 0, 0], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}, {"type": "Flames"}]},
      {"name": "Crate", "position": [0, 0, 0], "components": [{"type": "Rigidbody", "isKinematic": true},
        {"type": "SphereCollider", "radius": 0.3}]})";
    load(layout);
    gc().startMissionOnClick();
    GameObject& player = *object("Player");
    // Moved away before the collider is added, so that the player does not start inside the
    // flames, which reach 1 unit from the origin.
    player.transform().setPosition(Vec3(10, 0, 0));
    player.addComponent<SphereCollider>()->radius = 0.3f;
    player.addComponent<Rigidbody>()->isKinematic = true;
    w().step(3);
    EXPECT_FALSE(hud().flameWarning) << "the crate inside is no player";
    const float before = gc().playerHP;
    player.transform().setPosition(Vec3(0, 0, 0));
    w().stepSeconds(2.0f);
    EXPECT_TRUE(hud().flameWarning);
    // 20 health at 0.2 a step is 100 physics steps in 2 s; the tolerance of 1.5 leaves room for
    // about seven steps more or less around the entry.
    EXPECT_NEAR(before - gc().playerHP, 20.0f, 1.5f) << "0.2 a physics step";
    player.transform().setPosition(Vec3(10, 0, 0));
    w().step(3);
    EXPECT_FALSE(hud().flameWarning);
    const float after = gc().playerHP;
    w().stepSeconds(1.0f);
    // Compared exactly, since not even one further step of burning is allowed once he is out.
    EXPECT_EQ(gc().playerHP, after);
    player.transform().setPosition(Vec3(0, 0, 0));
    ASSERT_TRUE(w().stepUntil([&] { return gc().isGameover; }, 6000)) << "the flames alone kill";
}

// With the real HUD: the completion panel raises LevelsCleared.
class HostageHudTest : public HudTest {};

TEST_F(HostageHudTest, CompletionRaisesLevelsClearedWithoutAReward)
{
    HudSceneSpec layout;
    layout.conditions = "";
    // Both calls take a default Fixture, so the controller's references match the pieces.
    layout.levelComponents = hostageController({});
    layout.levelChildren = hostagePieces({});
    load(layout);
    startMission();
    // Read after the start and before the throw, so the comparison at the end covers just the
    // rescue.
    const int cash = PlayerPrefs::GetInt("Dollars");
    HostageLevelController& hostages = *level().gameObject().getComponent<HostageLevelController>();
    hostages.fireMolotove();
    ASSERT_TRUE(w().stepUntil([&] { return ui().hintMenuParent && ui().hintMenuParent->activeInHierarchy(); }, 400));
    gc().hitPipe();
    ASSERT_TRUE(w().stepUntil([&] { return gc().isMissionCompleted; }, 600));
    // The mission counts as completed before the panel has done its work, so a few frames are
    // given for LevelsCleared to be written.
    w().step(3);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelsCleared"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Dollars"), cash);
}

}  // namespace

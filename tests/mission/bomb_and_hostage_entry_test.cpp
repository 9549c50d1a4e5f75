// The mission controller's entry points for bomb and hostage levels: the plant
// button, the countdown's blast request, the lethal radius, the detonation
// that clears the level without a reward, and the hostage completion.
#include "mission_doubles.h"
#include "mission_scene.h"

#include "mission/progress_store.h"
#include "platform/core/time.h"
#include "platform/runtime/run_report.h"
#include "platform/store/player_prefs.h"

namespace {

SceneSpec plainLevel()
{
    SceneSpec layout;
    layout.levels.push_back({});
    return layout;
}

// The bomb level joins both sides of a detonation: the bomb and its blast effect belong to the
// level, the planting hands to the mission controller, and two soldiers stand by to show who is
// hurt. S2 has 250 health, so it outlives a hit of 100 and the loss can be read off.
class BombTest : public MissionTest {
protected:
    // The level's bomb model sits at the origin; the player stands at distance.
    void loadBombLevel(float playerDistance, const std::string& conditions = "")
    {
        SceneSpec layout;
        layout.levels.push_back({});
        layout.levels[0].conditions = conditions;
        layout.levels[0].controller = R"("plantedBomb": {"ref": "bomb"}, "bombParticles": {"ref": "blast"})";
        layout.levels[0].children = R"({"id": "bomb", "name": "Bomb", "active": false, "components": [{"type": "TestPlantedBomb"}]},
                                     {"id": "blast", "name": "Blast", "active": false})";
        layout.controller = R"("plantBomb": {"ref": "hands"})";
        layout.extraObjects = R"({"id": "hands", "name": "Hands", "components": [{"type": "TestBombPlanting"}]},
                               {"name": "S1", "components": [{"type": "TestSoldier"}]},
                               {"name": "S2", "components": [{"type": "TestSoldier", "Health": 250}]})";
        load(layout);
        // The player is moved after loading. With the bomb at the origin, the x coordinate is the
        // distance between the two.
        object("Player")->transform().setPosition(Vec3(playerDistance, 0, 0));
    }
    // The bomb starts inactive, so it is reached through the level's reference and not looked up
    // by name.
    GameObject& bomb() { return *level().plantedBomb; }
};

TEST_F(BombTest, PlantButtonShowsTheBombAndStartsTheCountdown)
{
    loadBombLevel(30.0f);
    // The HUD's button goes from shown (1) to usable (2) and is gone again (0) once clicked.
    gc().showBombBtn();
    EXPECT_EQ(hud().bombButton, 1);
    gc().enablePlantBomb();
    EXPECT_EQ(hud().bombButton, 2);
    gc().plantBombOnClick();
    EXPECT_EQ(hud().bombButton, 0);
    EXPECT_FALSE(hud().healthPanelVisible);
    EXPECT_TRUE(bomb().activeSelf());
    EXPECT_EQ(hud().countdownSeconds, 20);
    EXPECT_EQ(hud().countdownText, " to move away from the dead circle");

    // The bomb becomes active only with the click above, so its registration with the controller
    // can be checked only after that.
    TestPlantedBomb& planted = *bomb().getComponent<TestPlantedBomb>();
    EXPECT_EQ(gc().plantedBombBehaviour.get(), &planted) << "the bomb registered itself when shown";
    // Both calls are passed on to the registered bomb, which counts them.
    gc().PlayFastBeep();
    gc().TimeUpBalstTheBomb();
    EXPECT_EQ(planted.fastBeeps, 1);
    EXPECT_EQ(planted.blasts, 1);

    gc().EnableBombSituation(true);
    EXPECT_TRUE(object("Hands")->getComponent<TestBombPlanting>()->handsShown);
}

TEST_F(BombTest, BlastKillsThePlayerAQuarterSecondLaterOnlyWithinTheLethalRadius)
{
    // Each distance needs a new world, because a lost mission would carry over to the next round.
    // 20 is the last lethal distance; 21 is spared.
    for (float distance : {15.0f, 20.0f, 21.0f}) {
        TestWorld& world = freshWorld();
        SceneSpec layout;
        layout.levels.push_back({});
        layout.extraObjects = R"({"name": "BombSpot", "components": [{"type": "TestPlantedBomb"}]})";
        ASSERT_TRUE(world.loadSceneJson(missionSceneJson(layout)));
        GameController& controller = *GameController::Instance.get();
        GameObject::find("Player")->transform().setPosition(Vec3(distance, 0, 0));
        controller.CheckForPlayer(GameObject::find("BombSpot")->getComponent<TestPlantedBomb>());
        // 0.2 s and then 0.3 s in all bracket the quarter-second delay: nobody has died at the
        // first check, and the result is in at the second.
        world.stepSeconds(0.2f);
        EXPECT_FALSE(controller.isGameover) << distance;
        world.stepSeconds(0.1f);
        EXPECT_EQ(controller.isGameover, distance <= 20.0f) << distance;
    }
}

TEST_F(BombTest, DetonationCloseToTheBombKillsThePlayerAndSparesTheSoldiers)
{
    // Just inside the limit of 7 units, which the next test uses as the first distance that the
    // player survives.
    loadBombLevel(6.9f);
    gc().detotanteBomb();
    EXPECT_TRUE(level().bombParticles->activeSelf());
    // No frame is stepped before this check: unlike the countdown's blast, this death comes at
    // once.
    EXPECT_TRUE(gc().isGameover);
    EXPECT_EQ(object("S1")->getComponent<TestSoldier>()->hits, 0);
}

TEST_F(BombTest, DetonationAtSevenDamagesEverySoldierAndClearsTheLevelWithoutAReward)
{
    // A bomb scenario keeps the soldiers' deaths from judging the level first.
    loadBombLevel(7.0f, R"("isplantBomb": true, "totalBombCount": 1)");
    // A running countdown is set by hand, to show that the detonation takes it off the screen
    // (-1).
    hud().countdownSeconds = 12;
    gc().detotanteBomb();
    EXPECT_EQ(hud().countdownSeconds, -1);
    const TestSoldier& s1 = *object("S1")->getComponent<TestSoldier>();
    const TestSoldier& s2 = *object("S2")->getComponent<TestSoldier>();
    EXPECT_FLOAT_EQ(s1.last.damage, 100.0f);
    EXPECT_TRUE(s1.last.isExplosion);
    EXPECT_TRUE(s1.last.isPlayer);
    // 250 - 100 leaves 150, so each soldier is hit once, whatever its health.
    EXPECT_FLOAT_EQ(s2.Health, 150.0f);
    EXPECT_FALSE(gc().isGameover);

    // The clear comes 2 seconds after the detonation. 1.9 s stops just short of it, and nine more
    // frames, 0.15 s at 60 a second, pass it.
    w().stepSeconds(1.9f);
    EXPECT_EQ(hud().bombCompleteScreens, 0);
    w().step(9);  // frames, not seconds: the clear freezes time
    EXPECT_EQ(hud().bombCompleteScreens, 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    // The level counts as cleared although no money is paid.
    EXPECT_EQ(PlayerPrefs::GetInt("LevelsCleared"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Dollars"), 0);
    EXPECT_EQ(RunReport::endResult(), "complete");
}

TEST_F(BombTest, HostageLevelCompletionFreezesTimeOnceAndBurntHostagesFail)
{
    load(plainLevel());
    gc().setHostageLevelCompleted();
    // The second call must find the mission already ended and open no second screen.
    gc().setHostageLevelCompleted();
    EXPECT_EQ(hud().hostageCompleteScreens, 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    gc().hostagesBurnt();
    EXPECT_FALSE(gc().isGameover) << "the mission already ended";

    // The first mission is over and its time stands still, so the failing case needs a world of
    // its own.
    TestWorld& world = freshWorld();
    ASSERT_TRUE(world.loadSceneJson(missionSceneJson(plainLevel())));
    GameController::Instance->hostagesBurnt();
    EXPECT_TRUE(GameController::Instance->isGameover);
}

TEST_F(BombTest, FlameWarningIsShownAndHidden)
{
    load(plainLevel());
    gc().ShowFlameWarning();
    EXPECT_TRUE(hud().flameWarning);
    gc().HideFlameWarning();
    EXPECT_FALSE(hud().flameWarning);
}

}  // namespace

// Level objectives: tasks and scenarios from the conditions, kill counting,
// waves, the lock, and the judgement that completes or fails the mission.
#include "mission_doubles.h"
#include "mission_scene.h"

#include "platform/core/time.h"

namespace {

// Wraps the given fragments in a scene with a single level. Each is JSON text without outer
// braces, and an empty one leaves that part at the scene's defaults.
SceneSpec oneLevel(const std::string& conditions, const std::string& controller = "", const std::string& children = "")
{
    SceneSpec layout;
    layout.levels.push_back({});
    layout.levels[0].conditions = conditions;
    layout.levels[0].controller = controller;
    layout.levels[0].children = children;
    return layout;
}

// The ids here are the ones kWaveFields refers to, so the two constants are used together. All
// waves start inactive, which lets a test read a release from activeSelf().
constexpr char kWaves[] = R"({"id": "w0", "name": "Wave0", "active": false},
    {"id": "w1", "name": "Wave1", "active": false}, {"id": "w2", "name": "Wave2", "active": false})";
// Each number is the kill count at which the wave in the same position is due: wave 1 at 2 kills,
// wave 2 at 4.
constexpr char kWaveFields[] = R"("waves": [{"ref": "w0"}, {"ref": "w1"}, {"ref": "w2"}], "wavesSpawningIndex": [0, 2, 4])";

struct TaskCase {
    const char* conditions;
    const char* meta;
    int tasks, scenarios, specialGunId;
};

TEST_F(MissionTest, TasksAndScenariosComeFromTheConditions)
{
    // A scenario is a goal of its own, killing or planting bombs, and counts as a task too. Head
    // shots, a special gun and grenades add tasks to a kill scenario but no scenario. The fourth
    // row shows it: one kill quota plus three qualities gives 4 tasks and 1 scenario. The gun id
    // follows from gunType, 3 for Sniper and 1 for M1911, and stays 0 when no gun is asked for.
    const TaskCase cases[] = {
        {"", "", 0, 0, 0},
        {R"("isKillEnemies": true, "totalEnemies": 5)", "", 1, 1, 0},
        {R"("isKillWithHeadShot": true, "isKillWithGrenade": true)", "", 0, 0, 0},  // qualities need a quota
        {R"("isKillEnemies": true, "isKillWithHeadShot": true, "isKillWithSpecificGun": true, "isKillWithGrenade": true)",
         R"("gunType": "Sniper")", 4, 1, 3},
        {R"("isKillEnemies": true, "isKillWithSpecificGun": true)", R"("gunType": "M1911")", 2, 1, 1},
        {R"("isplantBomb": true, "totalBombCount": 3, "isKillEnemies": true)", "", 2, 2, 0},
    };
    for (const TaskCase& c : cases) {
        TestWorld& world = freshWorld();
        SceneSpec layout = oneLevel(c.conditions);
        layout.levels[0].meta = c.meta;
        ASSERT_TRUE(world.loadSceneJson(missionSceneJson(layout)));
        const LevelController& l = *GameController::Instance->currentLevel.get();
        EXPECT_EQ(l.totaltask, c.tasks) << c.conditions;
        EXPECT_EQ(l.totalScenerio, c.scenarios) << c.conditions;
        EXPECT_EQ(l.SpecialGunId, c.specialGunId) << c.conditions;
    }
}

TEST_F(MissionTest, EnablingTheLevelAgainCountsItsTasksAgain)
{
    load(oneLevel(R"("isKillEnemies": true, "isKillWithHeadShot": true)"));
    EXPECT_EQ(level().totaltask, 2);
    // Switching the level off does not clear the counters, so the second enabling adds to them: 2
    // + 2 tasks and 1 + 1 scenarios.
    gc().levelObj->setActive(false);
    gc().levelObj->setActive(true);
    EXPECT_EQ(level().totaltask, 4);
    EXPECT_EQ(level().totalScenerio, 2);
}

TEST_F(MissionTest, WavesAreReleasedAtTheirKillCountsWithARadioCallASecondLater)
{
    // isLock set to true means the lock is already open, so waves may be released by kills from
    // the start. Tests that leave it out begin with the waves held back.
    load(oneLevel(R"("isKillEnemies": true, "totalEnemies": 5)", std::string(kWaveFields) + R"(, "isLock": true)", kWaves));
    GameObject& wave1 = *level().waves[1];
    GameObject& wave2 = *level().waves[2];
    kill(1);
    EXPECT_FALSE(wave1.activeSelf());
    kill(1);
    EXPECT_TRUE(wave1.activeSelf());
    EXPECT_EQ(level().currentWave, 1);
    // The scene gives no radio clips: the call is logged and skipped, one second after the release.
    EXPECT_FALSE(w().log().contains("no radio call"));
    // Together with the next step this brackets the one-second delay: silent at 0.95 s, logged by
    // 1.05 s.
    w().stepSeconds(0.95f);
    EXPECT_FALSE(w().log().contains("no radio call"));
    w().stepSeconds(0.1f);
    EXPECT_EQ(w().log().count("no radio call"), 1);

    kill(2);
    EXPECT_TRUE(wave2.activeSelf());
    EXPECT_EQ(level().currentWave, 2);
    // The fifth kill meets the quota. Both waves are out by then, so it only finishes the task and
    // brings up the mission-complete screen once.
    kill(1);
    EXPECT_TRUE(level().isEnemyTaskComplete);
    EXPECT_EQ(hud().missionCompleteScreens, 1);
}

TEST_F(MissionTest, TheKillThatMeetsTheQuotaReleasesNoWave)
{
    // The quota of 4 is also the kill count of wave 2. Wave 1 still goes out at 2 kills, but the
    // fourth kill ends the task before a wave is considered.
    load(oneLevel(R"("isKillEnemies": true, "totalEnemies": 4)", std::string(kWaveFields) + R"(, "isLock": true)", kWaves));
    kill(4);
    EXPECT_EQ(level().currentWave, 1);
    EXPECT_FALSE(level().waves[2]->activeSelf());
}

TEST_F(MissionTest, LockedWavesWaitForThePuzzleAndItsKillCount)
{
    load(oneLevel(R"("isKillEnemies": true, "totalEnemies": 5)", kWaveFields, kWaves));
    kill(2);
    EXPECT_FALSE(level().waves[1]->activeSelf()) << "no wave while locked";
    kill(1);
    // Solving the puzzle opens the lock and checks the next wave once, against the present count.
    // That count is 3 and wave 1 needs exactly 2, so nothing is released.
    level().LockStatus(true);
    EXPECT_FALSE(level().waves[1]->activeSelf()) << "3 kills is not wave 1's count";
    EXPECT_TRUE(level().isLock);
    EXPECT_TRUE(hud().hudVisible);
    EXPECT_TRUE(w().log().contains("Call BAck Outer"));
    EXPECT_TRUE(w().log().contains("Access Garanted"));
    // Four kills would match wave 2, but wave 1 is still next in line and its count of 2 has
    // passed, so neither goes out.
    kill(1);
    EXPECT_FALSE(level().waves[1]->activeSelf()) << "waves advance one by one: a missed count is not caught up";
    EXPECT_FALSE(level().waves[2]->activeSelf());
}

TEST_F(MissionTest, SolvedPuzzleReleasesTheWaveDueNowWithoutARadioCall)
{
    load(oneLevel(R"("isKillEnemies": true, "totalEnemies": 5)", kWaveFields, kWaves));
    kill(2);
    // Solved at exactly 2 kills, so wave 1 is due at this moment and the puzzle itself releases
    // it.
    level().LockStatus(true);
    EXPECT_TRUE(level().waves[1]->activeSelf());
    // Longer than the one second a radio call takes after a release by kills, so a call that was
    // merely late would be caught.
    w().stepSeconds(1.5f);
    EXPECT_FALSE(w().log().contains("no radio call"));
}

TEST_F(MissionTest, FailedPuzzleFailsTheMission)
{
    load(oneLevel(R"("isKillEnemies": true, "totalEnemies": 5)", kWaveFields, kWaves));
    level().LockStatus(false);
    EXPECT_TRUE(gc().isGameover);
}

TEST_F(MissionTest, FirstWaveIsReleasedAtSetUpWhenTheSceneSetsTheKillScenario)
{
    // The level has no conditions; the kill scenario and the waves are switched on directly as
    // controller fields, so they are already set when the level sets itself up.
    load(oneLevel("", std::string(kWaveFields) + R"(, "isShootEnemies": true, "isWavesMeta": true)", kWaves));
    EXPECT_TRUE(level().waves[0]->activeSelf());
}

TEST_F(MissionTest, AWaveWithoutASpawningIndexIsLoggedAndNeverReleased)
{
    load(oneLevel(R"("isKillEnemies": true, "totalEnemies": 5)",
                  R"("waves": [{"ref": "w0"}, {"ref": "w1"}], "wavesSpawningIndex": [0], "isLock": true)", kWaves));
    // Three kills take the count past anything in the index list, which has an entry for wave 0
    // only. The missing entry is reported and the wave stays inactive.
    kill(3);
    EXPECT_FALSE(level().waves[1]->activeSelf());
    EXPECT_TRUE(w().log().contains("wave 1 has no spawning index"));
}

// One mission played from first kill to verdict. The two results are separate flags because a
// mission can also be still running, with both false.
struct JudgeCase {
    const char* what;
    const char* conditions;
    const char* meta;
    // Kills as body part, gun number, grenade flag.
    std::vector<std::tuple<const char*, int, bool>> kills;
    bool complete, gameOver;
};

TEST_F(MissionTest, EveryScenarioDoneJudgesTheLevelByItsTasks)
{
    using K = std::tuple<const char*, int, bool>;
    // The parentheses matter: they ask for five copies of one body kill, where braces would be
    // read as a list of elements.
    const std::vector<K> fiveBody(5, K{"Body", 0, false});
    // The verdict falls when the last scenario is done, and it is final: every task must be
    // complete by then or the mission fails. Five body kills meet a quota of 5 but leave 0 of 3
    // head shots, so that row is game over. In the special gun row the fourth kill is both the
    // second with gun 3 and the last of the quota; it completes the mission, so the gun task is
    // counted before the verdict. With no scenario, the first kill already completes the level.
    const JudgeCase cases[] = {
        {"quota only", R"("isKillEnemies": true, "totalEnemies": 5)", "", fiveBody, true, false},
        {"head-shot task open", R"("isKillEnemies": true, "totalEnemies": 5, "isKillWithHeadShot": true, "headShotCount": 3)",
         "", fiveBody, false, true},
        {"head-shot task done",
         R"("isKillEnemies": true, "totalEnemies": 5, "isKillWithHeadShot": true, "headShotCount": 3)", "",
         {K{"Head", 0, false}, K{"Body", 0, false}, K{"Head", 0, false}, K{"Head", 0, false}, K{"Body", 0, false}}, true,
         false},
        {"special gun and grenade",
         R"("isKillEnemies": true, "totalEnemies": 4, "isKillWithSpecificGun": true, "specificGunKillCount": 2,
            "isKillWithGrenade": true, "grenadeKillEnemyCount": 1)",
         R"("gunType": "Sniper")",
         {K{"Body", 3, false}, K{"Body", 0, false}, K{"Body", 2, true}, K{"Body", 3, false}}, true, false},
        {"special gun with the wrong gun",
         R"("isKillEnemies": true, "totalEnemies": 2, "isKillWithSpecificGun": true, "specificGunKillCount": 1)",
         R"("gunType": "Sniper")", {K{"Body", 1, false}, K{"Body", 2, false}}, false, true},
        {"no scenario at all", "", "", {K{"Body", 0, false}}, true, false},
    };
    for (const JudgeCase& c : cases) {
        TestWorld& world = freshWorld();
        SceneSpec layout = oneLevel(c.conditions);
        layout.levels[0].meta = c.meta;
        ASSERT_TRUE(world.loadSceneJson(missionSceneJson(layout)));
        GameController& controller = *GameController::Instance.get();
        // EnemyKilled() is called directly because these cases vary the gun number and the grenade
        // flag.
        for (const auto& [part, gun, grenade] : c.kills) controller.currentLevel->EnemyKilled(nullptr, part, gun, grenade);
        EXPECT_EQ(controller.isMissionCompleted, c.complete) << c.what;
        EXPECT_EQ(controller.isGameover, c.gameOver) << c.what;
    }
}

TEST_F(MissionTest, BombAndKillLevelCompletesOnlyAfterBoth)
{
    load(oneLevel(R"("isplantBomb": true, "totalBombCount": 2, "isKillEnemies": true, "totalEnemies": 2)"));
    kill(2);
    // The kill scenario is done but only 1 of 2 bombs is planted, so no verdict may fall yet. The
    // second bomb finishes the last scenario and triggers it.
    level().UpdateBombPlantedStatus();
    EXPECT_FALSE(gc().missionEnded());
    level().UpdateBombPlantedStatus();
    EXPECT_TRUE(level().isBombTaskCompleted);
    EXPECT_TRUE(gc().isMissionCompleted);
    EXPECT_EQ(level().taskCompleted, 2);
}

TEST_F(MissionTest, KillsCountWithoutAKillScenarioToo)
{
    load(oneLevel(R"("isplantBomb": true, "totalBombCount": 1)"));
    // Kills are tallied whatever the goal, but they cannot end a mission whose only scenario is a
    // bomb that has not been planted.
    kill(3);
    EXPECT_EQ(level().killedEnemies, 3);
    EXPECT_FALSE(gc().missionEnded());
}

TEST_F(MissionTest, TaskPanelHearsEveryCompletedTaskAndTheBriefingGetsTheTaskList)
{
    SceneSpec layout = oneLevel(
        R"("isKillEnemies": true, "totalEnemies": 2, "isKillWithHeadShot": true, "headShotCount": 1,
           "isKillWithSpecificGun": true, "specificGunKillCount": 1, "specificGunName": "Sniper")");
    layout.levels[0].meta = R"("gunType": "Sniper")";
    layout.extraObjects = R"({"name": "Panel", "components": [{"type": "TestTaskPanel"}, {"type": "TestBriefing"}]})";
    load(layout);
    const TestTaskPanel& panel = *object("Panel")->getComponent<TestTaskPanel>();
    EXPECT_EQ(panel.setUps, 0);
    // Just past the one-second delay, so the panel has been set up before any task is completed
    // and can receive all the reports.
    w().stepSeconds(1.05f);
    EXPECT_EQ(panel.setUps, 1) << "the panel is set up 1 s after the level";
    EXPECT_TRUE(panel.enemiesRow);

    // This head shot with gun 3 finishes two tasks at once, head shot first and special gun
    // second. The next kill meets the quota of 2, so TotalEnemies is reported last.
    level().EnemyKilled(nullptr, "Head", 3, false);
    level().EnemyKilled(nullptr, "Body", 0, false);
    EXPECT_EQ(panel.completed, (std::vector<std::string>{"Head", "SpecialGun", "TotalEnemies"}));
    EXPECT_EQ(w().log().count("Level COmplete 2"), 3);
    EXPECT_TRUE(gc().isMissionCompleted);

    level().SetPopUi();
    EXPECT_EQ(object("Panel")->getComponent<TestBriefing>()->lastCall, "0 0 1 2 1 1 1 1 Sniper 0 0");
}

TEST_F(MissionTest, FirstEnemyHitActivatesTheLevelUnlessItIsTriggeredSeparately)
{
    // Both settings run through the same hit. Without the flag, the hit activates the enemies and
    // switches the trigger object off; with it, the enemies stay inactive and the trigger remains
    // on.
    for (bool separately : {false, true}) {
        TestWorld& world = freshWorld();
        SceneSpec layout = oneLevel("", std::string(R"("activationTrigger": {"ref": "trigger"}, "isSaperatelyTriggered": )") +
                                          (separately ? "true" : "false"),
                                  R"({"id": "trigger", "name": "Trigger"})");
        ASSERT_TRUE(world.loadSceneJson(missionSceneJson(layout)));
        GameController& controller = *GameController::Instance.get();
        controller.hitEnemy(30, nullptr, Vec3(0, 0, 1));
        EXPECT_EQ(controller.currentLevel->allEnemiesActive, !separately);
        EXPECT_EQ(controller.currentLevel->activationTrigger->activeSelf(), separately);
    }
}

}  // namespace

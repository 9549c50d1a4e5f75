// The mission controller: level set-up, stock, health, the countdown, the two
// endings as one, and the operations the HUD's buttons reach.
#include "mission_doubles.h"
#include "mission_scene.h"

#include "mission/enemy_material_variant.h"
#include "mission/progress_store.h"
#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "platform/runtime/run_report.h"
#include "platform/store/player_prefs.h"

#include <optional>

namespace {

// These tests play missions through the game controller in generated scenes and read the results
// from test doubles that record what the HUD, ads and controls were told. The level number and
// stored preferences have to be set before the scene is loaded, because set-up reads them. Table
// tests build a fresh world for each row, so one row's mission does not leak into the next. Delays
// are checked by stepping frames, with time frozen by some endings and menus.
SceneSpec levels(int count, LevelSpec each = {})
{
    SceneSpec layout;
    layout.levels.assign(static_cast<std::size_t>(count), each);
    return layout;
}

// ---- Set-up ------------------------------------------------------------------

TEST_F(MissionTest, SetUpActivatesOnlyTheChosenLevelAndPlacesThePlayerAtItsStart)
{
    // Level numbers count from 1 while the list counts from 0, so level 2 is levels[1].
    Globals::currentLevelNumber = 2;
    SceneSpec layout = levels(3);
    // The fraction shows that the countdown text is cut and not rounded: 45.7 appears as "45".
    layout.levels[1].levelTimer = 45.7f;
    layout.levels[1].controller = R"("playerStartingPosition": {"ref": "start2"}, "startRotationAngles": [0, 90, 0])";
    load(layout);

    EXPECT_FALSE(gc().levels[0]->activeSelf());
    EXPECT_TRUE(gc().levels[1]->activeSelf());
    EXPECT_FALSE(gc().levels[2]->activeSelf());
    EXPECT_EQ(gc().currentLevel.get(), gc().levels[1]->getComponent<LevelController>());
    EXPECT_EQ(gc().levelObj.get(), gc().levels[1].get());
    // The link runs both ways: the controller knows its level, and the level knows the controller
    // that hosts it.
    EXPECT_EQ(level().host.get(), &gc());
    EXPECT_EQ(LevelController::current(), &level());

    const Transform& rig = object("Player")->transform();
    EXPECT_TRUE(math::approxEqual(rig.position(), Vec3(2, 0, 5)));
    // A start rotation of 90 degrees about the vertical axis makes the player face +x.
    EXPECT_NEAR(rig.forward().x, 1.0f, 1e-5f);

    EXPECT_EQ(hud().briefing, "Mission 2");
    EXPECT_EQ(hud().timerText, "45") << "the countdown is shown truncated on the first frame";
    EXPECT_FALSE(level().isLevelTimer) << "the countdown waits for the start button";
    EXPECT_FALSE(gc().isMissionStarted);
}

TEST_F(MissionTest, LevelNumberOutsideTheLevelsIsLoggedAndNothingIsPlayed)
{
    // With three levels, 0 and 4 are the nearest numbers on either side of the range.
    for (int number : {0, 4}) {
        TestWorld& world = freshWorld();
        Globals::currentLevelNumber = number;
        ASSERT_TRUE(world.loadSceneJson(missionSceneJson(levels(3))));
        GameController& controller = *GameController::Instance.get();
        world.step(5);
        // Without a current level, the start button and damage must still be harmless calls, since
        // nothing stops them from arriving.
        controller.startMissionOnClick();
        controller.takePlayerDamage(10);
        world.step(5);
        EXPECT_TRUE(world.log().contains("no level " + std::to_string(number) + " in the scene")) << number;
        EXPECT_FALSE(controller.currentLevel);
        for (const auto& l : controller.levels) EXPECT_FALSE(l->activeSelf()) << number;
    }
}

// An empty optional means the key is absent from the store, which is not the same as a stored 0:
// absent air strikes give the default of 1, stored 0 stays 0.
struct StockCase {
    int level;
    std::optional<int> grenades, flashbangs, airStrikes;
    int level5FailedOnce;
    int expectGrenades, expectFlash, expectAir;
};

TEST_F(MissionTest, StockIsReadFromTheStoreWithTheLevelFiveRule)
{
    // The defaults are 3 grenades, no flash-bangs and 1 air strike. After a failure on level 5 the
    // flash-bang count is set to 1 whatever was stored, so both 3 and 0 become 1.
    const StockCase cases[] = {
        {1, {}, {}, {}, 0, 3, 0, 1},   // a fresh store
        {2, 5, 2, 0, 0, 5, 2, 0},
        {5, {}, 3, {}, 1, 3, 1, 1},    // failed level 5 once: exactly one flash-bang
        {5, {}, 0, {}, 1, 3, 1, 1},
        {5, {}, 3, {}, 0, 3, 3, 1},
        {4, {}, 3, {}, 1, 3, 3, 1},    // other levels are unaffected
    };
    for (const StockCase& c : cases) {
        TestWorld& world = freshWorld();
        Globals::currentLevelNumber = c.level;
        // The optional itself is tested, not its number, so a 0 is written to the store too.
        if (c.grenades) PlayerPrefs::SetInt("Grenades", *c.grenades);
        if (c.flashbangs) PlayerPrefs::SetInt("Flashbang", *c.flashbangs);
        if (c.airStrikes) PlayerPrefs::SetInt("AirStrike", *c.airStrikes);
        if (c.level5FailedOnce) PlayerPrefs::SetInt("isLevel5FailedOnce", 1);
        // Five levels are built for every row, so that level 5 exists when a row asks for it.
        ASSERT_TRUE(world.loadSceneJson(missionSceneJson(levels(5))));
        const GameController& controller = *GameController::Instance.get();
        EXPECT_EQ(controller.grenadeCount, c.expectGrenades) << "level " << c.level;
        EXPECT_EQ(controller.flashCount, c.expectFlash) << "level " << c.level;
        EXPECT_EQ(controller.airStrikeCount, c.expectAir) << "level " << c.level;
        // The HUD must show the same stock as the controller holds.
        const auto* shown = GameObject::find("HUD")->getComponent<NullGameplayHud>();
        EXPECT_EQ(shown->grenades, c.expectGrenades);
        EXPECT_EQ(shown->airStrikes, c.expectAir);
    }
}

// A null string leaves the key out of the store. In each row exactly one of the three modes ends
// up on.
struct ModeCase {
    const char* netShoot;
    const char* hangShoot;
    bool bubble, net, hang;
};

TEST_F(MissionTest, StoredShootingModeOverridesTheLevelAndHangWins)
{
    const ModeCase cases[] = {
        {nullptr, nullptr, true, false, false},      // absent: as configured
        {"Selected", nullptr, false, true, false},
        {nullptr, "Selected", false, false, true},
        {"Selected", "Selected", false, false, true},
        {"selected", "Yes", true, false, false},     // anything but "Selected" changes nothing
    };
    for (const ModeCase& c : cases) {
        TestWorld& world = freshWorld();
        if (c.netShoot) PlayerPrefs::SetString("NetShoot", c.netShoot);
        if (c.hangShoot) PlayerPrefs::SetString("HangShoot", c.hangShoot);
        SceneSpec layout = levels(1);
        // The level is configured for bubbles, so an override has to switch that off as well as
        // switch its own mode on.
        layout.levels[0].controller = R"("isBubbleShooting": true)";
        ASSERT_TRUE(world.loadSceneJson(missionSceneJson(layout)));
        const LevelController& l = *GameController::Instance->currentLevel.get();
        EXPECT_EQ(l.isBubbleShooting, c.bubble);
        EXPECT_EQ(l.isNetShooting, c.net);
        EXPECT_EQ(l.isHangOnShooting, c.hang);
    }
}

TEST_F(MissionTest, LevelsInitialGunIsOwnedAndInHandOnTheFirstFrame)
{
    SceneSpec layout = levels(1);
    layout.levels[0].conditions = R"("isGiveInitialSpecialGun": true)";
    // The gun is given by name and must be turned into its weapon slot: "M4" becomes slot 2.
    layout.levels[0].meta = R"("initialGun": "M4")";
    load(layout);
    EXPECT_EQ(level().initialGunName, "M4");
    EXPECT_EQ(level().initialtGunId, 2);
    EXPECT_TRUE(switcher().isOwned(2));
    EXPECT_EQ(switcher().currentWeapon, 2);
    // Looking up an inactive object gives nothing here, so the two lookups tell which gun is
    // switched on.
    EXPECT_TRUE(object("Rifle"));
    EXPECT_FALSE(object("Pistol")) << "only the gun in hand is active";
}

TEST_F(MissionTest, WithoutAnInitialGunThePlayerStartsWithThePistol)
{
    load(levels(1));
    // Slot 1 is the pistol, the fallback when the level names no gun.
    EXPECT_EQ(level().initialtGunId, 1);
    EXPECT_EQ(switcher().currentWeapon, 1);
}

TEST_F(MissionTest, FirstFrameAdvancesTheEnemyMaterialVariant)
{
    // The variant is static and carries over from earlier tests, so the test compares with the
    // value before loading. It alternates between 0 and 1.
    const int before = EnemyMaterialVariant::mat;
    load(levels(1));
    EXPECT_EQ(EnemyMaterialVariant::mat, (before + 1) % 2);
}

TEST_F(MissionTest, MusicFadesInToPointFourAndOutAtMissionComplete)
{
    load(levels(1));
    AudioSource& music = *object("Music")->getComponent<AudioSource>();
    // At 0.5 s the fade is still under way, and by 0.9 s it has reached its end. The fade out is
    // given the same 0.9 s.
    w().stepSeconds(0.5f);
    EXPECT_GT(music.volume, 0.0f);
    EXPECT_LT(music.volume, 0.4f);
    w().stepSeconds(0.4f);
    EXPECT_FLOAT_EQ(music.volume, 0.4f);
    gc().setMissionCompleted();
    w().stepSeconds(0.9f);
    EXPECT_FLOAT_EQ(music.volume, 0.0f);
}

// ---- Health ------------------------------------------------------------------

struct HealthCase {
    // The expected value is start minus damage, kept between 0 and 100: 90 minus -20 is 110, which
    // becomes 100. Only exactly 0 ends the game; 0.5 left does not.
    float start, damage, expected;
    bool gameOver;
};

TEST_F(MissionTest, DamageIsClampedToZeroAndOneHundredAndZeroEndsTheGame)
{
    const HealthCase cases[] = {
        {100, 150, 0, true},
        {90, -20, 100, false},  // negative damage heals up to 100
        {50, 50, 0, true},
        {50, 49.5f, 0.5f, false},
        {100, 0, 100, false},
    };
    for (const HealthCase& c : cases) {
        TestWorld& world = freshWorld();
        ASSERT_TRUE(world.loadSceneJson(missionSceneJson(levels(1))));
        GameController& controller = *GameController::Instance.get();
        // Health is set directly, so each row begins at its own value without an earlier damage
        // call.
        controller.playerHP = c.start;
        controller.takePlayerDamage(c.damage);
        EXPECT_FLOAT_EQ(controller.playerHP, c.expected) << c.start << " - " << c.damage;
        EXPECT_EQ(controller.isGameover, c.gameOver) << c.start << " - " << c.damage;
        EXPECT_FLOAT_EQ(GameObject::find("HUD")->getComponent<NullGameplayHud>()->health, c.expected);
    }
}

TEST_F(MissionTest, PlayerBodyDamageGoesThroughTheMissionHealthFirst)
{
    load(levels(1));
    // One hit lowers two separate counts, the mission health and the body's own hit points; both
    // go from 100 to 70.
    body().ApplyDamage(30.0f);
    EXPECT_FLOAT_EQ(gc().playerHP, 70.0f);
    EXPECT_FLOAT_EQ(body().hitPoints, 70.0f);

    // Lowering only the body's count separates the two: the next hit of 5 kills the body while the
    // mission health drops from 70 to 65. The hit of 10 after that brings it to 55.
    body().hitPoints = 5.0f;
    body().ApplyDamage(5.0f);
    EXPECT_TRUE(body().isDead()) << "the body's own death below 1 hit point";
    EXPECT_FALSE(gc().isGameover) << "the body's death does not end the mission";
    body().ApplyDamage(10.0f);
    EXPECT_FLOAT_EQ(gc().playerHP, 55.0f) << "damage after the body died still lowers the mission health";
}

// ---- Countdown and game over --------------------------------------------------

TEST_F(MissionTest, TimerRunningOutEndsInGameOverWithoutDeadBodyView)
{
    SceneSpec layout = levels(1);
    layout.levels[0].levelTimer = 3.0f;
    load(layout);
    gc().startMissionOnClick();
    EXPECT_TRUE(hud().hudVisible);
    const double started = Time::timeAsDouble();
    bool deadBodySeen = false;
    // The condition runs on every frame, so even a brief appearance of the dead body would be
    // noticed.
    ASSERT_TRUE(w().stepUntil([&] {
        deadBodySeen |= gc().thirdPersonPlayerDead->activeSelf();
        return hud().gameOverScreens > 0;
    }));
    // Below 1 s left the time is up (about 2 s), then the 1 s wait before the screen.
    EXPECT_NEAR(Time::timeAsDouble() - started, 3.0, 0.05);
    EXPECT_FALSE(deadBodySeen);
    EXPECT_FALSE(level().isLevelTimer);
    EXPECT_EQ(hud().timerText, "0") << "the frame that fell below 1 s showed 0 before the time was up";
    // This brackets the freeze: at 1.45 s after the screen time still runs, and five more frames
    // carry it past 1.5 s.
    w().stepSeconds(1.45f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    w().step(5);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "frozen 1.5 s after the game-over screen";
    EXPECT_EQ(RunReport::endResult(), "gameover");
}

TEST_F(MissionTest, DeathByDamageShowsTheDeadBodyForFourSecondsFirst)
{
    // Level 5 is chosen because it is the one whose failure is remembered, and five levels must
    // exist for it.
    Globals::currentLevelNumber = 5;
    load(levels(5));
    gc().startMissionOnClick();
    w().stepSeconds(1.0f);
    gc().takePlayerDamage(150.0f);
    const double died = Time::timeAsDouble();
    GameObject& deadBody = *gc().thirdPersonPlayerDead;

    // The body appears 1 s after death and goes at 5 s, which makes the 4 s view. Both times are
    // measured from the death, so an error in the first wait would show in the second.
    ASSERT_TRUE(w().stepUntil([&] { return deadBody.activeSelf(); }));
    EXPECT_NEAR(Time::timeAsDouble() - died, 1.0, 0.02);
    ASSERT_TRUE(w().stepUntil([&] { return !deadBody.activeSelf(); }));
    EXPECT_NEAR(Time::timeAsDouble() - died, 5.0, 0.04);
    // By the time the body is hidden, the screen has been shown once.
    EXPECT_EQ(hud().gameOverScreens, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("isLevel5FailedOnce"), 1);
    EXPECT_FLOAT_EQ(object("Music")->getComponent<AudioSource>()->volume, 0.0f);
}

TEST_F(MissionTest, CivilianKillSkipsTheDeadBodyView)
{
    load(levels(1));
    gc().startMissionOnClick();
    // The flag must be set before the game over, which uses it to choose the path without the dead
    // body.
    level().isCivilianKill = true;
    gc().setGameOver();
    bool deadBodySeen = false;
    const double ended = Time::timeAsDouble();
    // The screen comes after 1 s here, where a death by damage would first show the body for 4 s.
    ASSERT_TRUE(w().stepUntil([&] {
        deadBodySeen |= gc().thirdPersonPlayerDead->activeSelf();
        return hud().gameOverScreens > 0;
    }));
    EXPECT_FALSE(deadBodySeen);
    EXPECT_NEAR(Time::timeAsDouble() - ended, 1.0, 0.02);
    EXPECT_EQ(PlayerPrefs::GetInt("isLevel5FailedOnce"), 0) << "only level 5 remembers a failure";
}

TEST_F(MissionTest, ZeroLevelTimerFailsRightAfterTheStart)
{
    SceneSpec layout = levels(1);
    layout.levels[0].levelTimer = 0.0f;
    load(layout);
    // With a timer of 0 the time is already up, so these ten frames prove that the countdown waits
    // for the start button. One frame after the start is then enough to fail.
    w().step(10);
    EXPECT_FALSE(gc().isGameover) << "no countdown before the start button";
    gc().startMissionOnClick();
    w().step();
    EXPECT_TRUE(gc().isGameover);
}

// ---- One ending ----------------------------------------------------------------

TEST_F(MissionTest, GameOverIsLatchedAndBlocksALaterCompletion)
{
    load(levels(1));  // no scenario: any counted kill judges the level complete
    gc().startMissionOnClick();
    gc().setGameOver();
    // The repeated call and the lethal damage both ask for a game over that has already happened,
    // and neither may start a second one.
    gc().setGameOver();
    gc().takePlayerDamage(200.0f);
    // This kill would complete the level if the game over had not closed the mission.
    kill(1);
    w().step(600);  // 10 s of frames; time freezes on the way
    EXPECT_EQ(hud().gameOverScreens, 1);
    EXPECT_EQ(hud().missionCompleteScreens, 0);
    EXPECT_FALSE(gc().isMissionCompleted);
    // The interstitial belongs to a completed mission, so a failed one requests none.
    EXPECT_EQ(ads().interstitialRequests, 0);
}

TEST_F(MissionTest, CompletionIsCountedOnceAndBlocksALaterGameOver)
{
    SceneSpec layout = levels(1);
    layout.levels[0].conditions = R"("isKillEnemies": true, "totalEnemies": 2)";
    load(layout);
    gc().startMissionOnClick();
    kill(2);
    kill(2);  // kills beyond the quota judge the level again
    // The damage would be lethal from full health, yet it may not turn the won mission into a lost
    // one.
    gc().takePlayerDamage(500.0f);
    // Eight seconds leave room for a second completion or a late game over to show itself.
    w().stepSeconds(8.0f);
    EXPECT_EQ(hud().missionCompleteScreens, 1);
    EXPECT_EQ(ads().interstitialRequests, 1);
    // The log line is counted and not just looked for, because a second completion would write it
    // again.
    EXPECT_EQ(w().log().count("Level COmplete 5"), 1);
    EXPECT_FALSE(gc().isGameover);
    EXPECT_EQ(hud().gameOverScreens, 0);
    EXPECT_EQ(RunReport::endResult(), "complete");
}

// ---- Mission complete figures ----------------------------------------------------

TEST_F(MissionTest, MissionCompleteShowsKillsHeadShotsAndHealthWithTheirRewards)
{
    SceneSpec layout = levels(1);
    // Both conditions must hold: six kills and two head shots.
    layout.levels[0].conditions = R"("isKillEnemies": true, "totalEnemies": 6, "isKillWithHeadShot": true, "headShotCount": 2)";
    load(layout);
    gc().startMissionOnClick();
    kitInput().fireHold = true;
    gc().takePlayerDamage(20.0f);
    // Killing by a head hit and counting a head shot are separate: these two kills add nothing to
    // the head shots, which come from the two calls that follow. Otherwise the figure would be 4.
    kill(2, "Head");
    gc().AddHeadShot();
    gc().AddHeadShot();
    kill(3);
    // Five kills with both head shots done are still one short, so the screen waits for the sixth.
    EXPECT_EQ(hud().missionCompleteScreens, 0);
    kill(1);

    const MissionReward& f = hud().missionComplete;
    EXPECT_EQ(hud().missionCompleteScreens, 1);
    EXPECT_EQ(f.enemiesKilled, 6);
    // Each kill earns 100, each head shot 50 and each point of health left half a point: 600 + 100
    // + 40 = 740.
    EXPECT_EQ(f.enemiesReward, 600);
    EXPECT_EQ(f.headShots, 2);
    EXPECT_EQ(f.headshotsReward, 100);
    EXPECT_EQ(f.healthRemaining, 80);
    EXPECT_EQ(f.healthBonusReward, 40);
    EXPECT_EQ(f.total(), 740);
    EXPECT_EQ(gc().missionReward().total(), 740);
    EXPECT_EQ(hud().headShotEffects, 2);
    EXPECT_FALSE(kitInput().fireHold) << "the fire button is released";
    EXPECT_EQ(ads().interstitialRequests, 1);
    EXPECT_TRUE(w().log().contains("Level COmplete 5"));
}

TEST_F(MissionTest, HealthBelowOneShowsZeroAndNoBonus)
{
    load(levels(1));
    // This leaves 0.9 health, which is cut to 0 for display. The bonus follows the displayed
    // figure, so it is 0 as well, although the player is alive.
    gc().takePlayerDamage(99.1f);
    gc().setMissionCompleted();
    EXPECT_EQ(hud().missionComplete.healthRemaining, 0);
    EXPECT_EQ(hud().missionComplete.healthBonusReward, 0);
}

TEST_F(MissionTest, RunReportCarriesTheMissionFigures)
{
    Globals::currentLevelNumber = 2;
    load(levels(2));
    gc().startMissionOnClick();
    kill(3);  // no scenario on this level: the first kill completes it
    // The mission is already complete by now, but later kills and head shots still enter the
    // report: it shows 3 kills and 1 head shot.
    gc().AddHeadShot();
    // Asking for the value makes the test fail if no figures have been supplied.
    const MissionFigures report = RunReport::figures().value();
    EXPECT_EQ(RunReport::endResult(), "complete");
    EXPECT_EQ(report.result, "complete");
    EXPECT_EQ(report.level, 2);
    EXPECT_EQ(report.kills, 3);
    EXPECT_EQ(report.headShots, 1);
    EXPECT_EQ(report.health, 100.0f);
}

// ---- Buttons -----------------------------------------------------------------

TEST_F(MissionTest, PauseAndHintStopTimeAndResumeRestoresIt)
{
    SceneSpec layout = levels(1);
    layout.levels[0].controller = R"("hintText": "Shoot the pipe")";
    layout.extraObjects = R"({"name": "Controls", "components": [{"type": "TestTouchControls"}]})";
    load(layout);
    gc().pauseGameOnClick();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(hud().pauseMenuShown);
    gc().resumeGameOnclick();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(hud().pauseMenuShown);
    // Pause and resume count as one button click each.
    EXPECT_EQ(hud().buttonClicks, 2);

    // Showing the hint menu hides the HUD; opening the hint itself then stops time and fills in
    // the level's text. Confirming has to undo all of it.
    gc().showHintMenu();
    EXPECT_TRUE(hud().hintShown);
    EXPECT_FALSE(hud().hudVisible);
    gc().showHintOnClick();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(hud().hintDetails, "Shoot the pipe");
    gc().hintGotItOnClick();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(hud().hintShown);
    EXPECT_TRUE(hud().hudVisible);

    // Taking away the player's input must also release walking and running, or a direction held at
    // that moment would stay held.
    gc().takePlayerInput();
    const auto& controls = *object("Controls")->getComponent<TestTouchControls>();
    EXPECT_EQ(controls.walkReleases, 1);
    EXPECT_EQ(controls.runReleases, 1);
    EXPECT_FALSE(hud().hudVisible);
    gc().Zoom();
    // Choosing the main gun also cancels a grenade, so the count rises without a cancel call of
    // its own.
    gc().selectMainGun();
    EXPECT_EQ(controls.zooms, 1);
    EXPECT_EQ(controls.grenadeCancels, 1);
}

TEST_F(MissionTest, ReloadIsAPulseClearedTwoTenthsOfASecondAfterEachPress)
{
    load(levels(1));
    gc().reloadWeapon();
    EXPECT_TRUE(kitInput().reloadPress);
    w().stepSeconds(0.1f);
    // The second press does not extend the pulse. Its own clearing comes at 0.3 s and finds the
    // flag already off, which the last step, to 0.35 s, confirms.
    gc().reloadWeapon();
    w().stepSeconds(0.1f);
    EXPECT_FALSE(kitInput().reloadPress) << "cleared 0.2 s after the first press";
    w().stepSeconds(0.15f);
    EXPECT_FALSE(kitInput().reloadPress);
}

TEST_F(MissionTest, HoldingFireShowsTheAmmoOfTheGunInHand)
{
    load(levels(1));
    kitInput().fireHold = true;
    // The ammo figures reach the HUD while fire is held, and two frames are enough for a shot to
    // lower the count below 7.
    w().step(2);
    EXPECT_EQ(hud().totalBullets, 7) << "the pistol's magazine";
    EXPECT_LT(hud().bulletsLeft, 7);
    // The gun index counts from 0 and the weapon slots for guns from 1, so index 2 selects slot 3.
    // The slot is marked as owned before the gun is selected.
    gc().mainGunIndex = 2;
    switcher().setOwned(3, true);
    gc().selectMainGun();
    w().step(2);
    EXPECT_EQ(switcher().currentWeapon, 3);
    EXPECT_EQ(hud().totalBullets, 5) << "the sniper's magazine, weapons[2]";
}

TEST_F(MissionTest, SetHaveWeaponMarksOnlySlotsZeroToTwo)
{
    load(levels(1));
    // The number is used as the slot itself, without an offset, and 3 and 4 are passed over
    // without effect.
    for (int n : {0, 1, 2, 3, 4}) gc().SetHaveWeapon(n);
    EXPECT_TRUE(switcher().isOwned(0));
    EXPECT_TRUE(switcher().isOwned(1));
    EXPECT_TRUE(switcher().isOwned(2));
    EXPECT_FALSE(switcher().isOwned(3));
}

TEST_F(MissionTest, FlashBangBlindsEverySoldierAndShowsTheOverlay)
{
    SceneSpec layout = levels(1);
    // The overlay starts inactive and is linked by id, so the test can see the controller switch
    // it on.
    layout.controller = R"("falseEffectObj": {"ref": "flash"})";
    layout.extraObjects = R"({"id": "flash", "name": "Flash", "active": false},
        {"name": "S1", "components": [{"type": "TestSoldier"}]}, {"name": "S2", "components": [{"type": "TestSoldier"}]})";
    load(layout);
    // No step follows, so the overlay and both soldiers must have been reached within the call
    // itself, each soldier exactly once.
    gc().CustomFlashBang();
    EXPECT_TRUE(gc().falseEffectObj->activeSelf());
    EXPECT_EQ(object("S1")->getComponent<TestSoldier>()->flashes, 1);
    EXPECT_EQ(object("S2")->getComponent<TestSoldier>()->flashes, 1);
}

}  // namespace

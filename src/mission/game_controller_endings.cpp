// The mission's two endings, one of which wins: mission complete with its
// reward, game over with its sequence; and what the run report reads of them.
#include "mission/game_controller.h"

#include "mission/ad_requests.h"
#include "mission/bullet_camera.h"
#include "mission/gameplay_hud.h"
#include "mission/hostage_level.h"
#include "mission/level_controller.h"
#include "mission/progress_store.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/kit/input_control.h"
#include "platform/runtime/run_report.h"
#include "platform/store/player_prefs.h"

// ---- Endings ----------------------------------------------------------------

void GameController::setMissionCompleted()
{
    // One ending per mission: a repeated judgement or a completion after a game
    // over would pay the reward again.
    if (missionEnded()) return;
    isMissionCompleted = true;
    endMission("complete");

    if (kitInput_) kitInput_->fireHold = false;
    startMusicFade(0.0f);
    if (AdRequests* ads = AdRequests::instance()) ads->ShowInterstitial();
    if (ui) ui->showMissionCompleteUI(missionReward());
    Log::info("Level COmplete 5");
}

void GameController::setGameOver()
{
    if (isGameover) return;
    if (isMissionCompleted) {
        Log::info("Game over ignored: the mission is already complete");
        return;
    }
    isGameover = true;
    endMission("gameover");
    startRoutine(gameOverSequence());
}

Routine GameController::gameOverSequence()
{
    co_await WaitForSeconds(1.0f);
    const LevelController* level = currentLevel.get();
    // A time-out clears isLevelTimer first and a civilian kill sets its flag:
    // both skip the view of the dead player.
    if (level && !level->isCivilianKill && level->isLevelTimer) {
        if (GameObject* body = thirdPersonPlayerDead.get()) body->setActive(true);
        co_await WaitForSeconds(4.0f);
        if (GameObject* body = thirdPersonPlayerDead.get()) body->setActive(false);
    }
    if (musicFade_) stopRoutine(musicFade_);
    if (AudioSource* m = music.get()) m->volume = 0.0f;
    if (Globals::currentLevelNumber == 5) PlayerPrefs::SetInt(keys::isLevel5FailedOnce, 1);
    invoke("freezeGame", 1.5f);
    if (ui) ui->showGameOver();
}

void GameController::freezeGame() { Time::setTimeScale(0.0f); }

void GameController::doubltTheReward()
{
    if (ui) ui->doubleReward();
}

void GameController::doubleRewardOnClick()
{
    if (rewardVideoWatched_) return;
    AdRequests* ads = AdRequests::instance();
    if (!ads) {
        Log::info("No Video Available!");
        return;
    }
    ads->ShowRewardedVideo(this, [this] {
        if (rewardVideoWatched_) return;
        rewardVideoWatched_ = true;
        doubltTheReward();
    });
}

MissionReward GameController::missionReward() const
{
    const int killed = currentLevel ? currentLevel->killedEnemies : 0;
    return MissionReward::of(killed, headShots, missionEnded() ? endHealth_ : playerHP);
}

void GameController::endMission(const char* result)
{
    endHealth_ = playerHP;
    RunReport::markEnded(result);
    // A slow bullet still in the air hides the HUD that the ending shows.
    if (BulletCamera* camera = BulletCamera::instance()) camera->missionEnded();
}

void GameController::registerRunReport()
{
    RunReport::setProvider([]() -> std::optional<MissionFigures> {
        const GameController* gc = Instance.get();
        if (!gc) return std::nullopt;
        MissionFigures figures;
        figures.result = gc->isMissionCompleted ? "complete" : gc->isGameover ? "gameover" : "none";
        figures.level = Globals::currentLevelNumber;
        figures.kills = gc->currentLevel ? gc->currentLevel->killedEnemies : 0;
        figures.headShots = gc->headShots;
        figures.health = gc->missionEnded() ? gc->endHealth_ : gc->playerHP;
        // A rescue pays nothing.
        const bool rescue = gc->levelObj && gc->levelObj->getComponent<HostageLevel>();
        figures.reward = gc->isMissionCompleted && !rescue ? gc->missionReward().total() : 0;
        return figures;
    });
}

/*
 * Turns a level's designer settings into counters and keeps them current from reports of kills,
 * planted bombs and the lock's outcome. A kill first meets the quota or releases the next wave,
 * then feeds the head, gun and grenade tasks; only after that is the level judged. Two tallies
 * drive the verdict: scenarios (bombs, kill quota) say when to judge, tasks say how it ends. The
 * mission is reached through host; without one, counting goes on but endings, sounds and HUD
 * changes are skipped.
 */
#include "mission/level_controller.h"

#include "mission/briefing_task_list.h"
#include "mission/gun_type.h"
#include "mission/level_host.h"
#include "mission/level_meta.h"
#include "mission/level_task_panel.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/data/component_registration.h"

namespace {
constexpr int kRadioCalls = 10;  // a wave's radio call is one of the first ten clips
}

// A level already made current keeps that place; enabling claims it only when vacant. The panel
// set-up waits one second, while the counters are filled at once; without a LevelMeta they keep
// their defaults.
void LevelController::OnEnable()
{
    if (!current_) current_.reset(this);
    levelMeta.reset(getComponent<LevelMeta>());
    invoke("SetLeveltaskUI", 1.0f);
    if (levelMeta) SetLevelData();
}

// A scenario adds one to both totals, a kill quality only to totaltask: bombs plus a quota with
// head shots gives totalScenerio 2 and totaltask 3.
void LevelController::SetLevelData()
{
    const LevelMeta& meta = *levelMeta;
    const LevelWithConditions& c = meta.levelConditions;
    // Only a kill scenario set in the scene itself releases the first wave here.
    if (isShootEnemies && isWavesMeta) activateWave(currentWave);

    if (c.isGiveInitialSpecialGun) {
        isGiveInitialGun = true;
        initialGunName = gunName(static_cast<int>(meta.initialGun));
        initialtGunId = kitWeaponNumber(meta.initialGun, initialtGunId);
    }
    // The counts add up: enabling the level again counts its tasks again.
    if (c.isplantBomb) {
        isBombPlant = true;
        totalLevelBombs = c.totalBombCount;
        totaltask += 1;
        totalScenerio += 1;
    }
    if (c.isKillEnemies) {
        // Must come after the first-wave test above: set earlier, it would release the first wave
        // of a level with isWavesMeta even when the scene left this flag off.
        isShootEnemies = true;
        totaltask += 1;
        totalScenerio += 1;
        totalEnemiesCount = c.totalEnemies;
        if (c.isKillWithHeadShot) {
            totaltask += 1;
            isHeadShotKill = true;
            headShotCount = c.headShotCount;
        }
        if (c.isKillWithSpecificGun) {
            totaltask += 1;
            isSpecialGunKill = true;
            specialGunName = c.specificGunName;
            specialGunCount = c.specificGunKillCount;
            SpecialGunId = kitWeaponNumber(meta.gunType, SpecialGunId);
        }
        if (c.isKillWithGrenade) {
            totaltask += 1;
            isKillWithGrenade = true;
            grenadeKillCount = c.grenadeKillEnemyCount;
        }
    }
}

// The kill is counted first, so if it ends the level the mission hears the verdict before the
// death clip is asked for.
void LevelController::EnemyKilled(Transform* enemy, const std::string& hitAtBodyPartName, int playerGunName,
                                  bool isDieWithGrenade)
{
    UpdateEnemyKillCount(hitAtBodyPartName, playerGunName, isDieWithGrenade);
    if (LevelHost* mission = host.get()) mission->playDeathClip(enemy);
}

// The quality tasks are updated before CheckGameStatus because the kill that fills the quota may
// also finish them. With a quota of 5 and 2 head shots wanted, a fifth kill that is the second
// head shot brings taskCompleted to 2 of 2 and wins; judged earlier it would stand at 1 and lose.
void LevelController::UpdateEnemyKillCount(const std::string& bodyPartName, int dieWithPlayerGun, bool isGrenadeDie)
{
    killedEnemies += 1;
    if (isShootEnemies) {
        if (killedEnemies >= totalEnemiesCount && !isEnemyTaskComplete) {
            isEnemyTaskComplete = true;
            currentScenerioCount += 1;
            TaskCompleted("TotalEnemies");
            Log::info("Level COmplete Animation");
        } else if (nextWaveDue()) {
            // The kill that meets the quota never releases a wave.
            releaseNextWave(true);
        }
        if (isHeadShotKill) updateHeadShotTask(bodyPartName);
        if (isSpecialGunKill) updateSpecialGunTask(dieWithPlayerGun);
        if (isKillWithGrenade && isGrenadeDie) updateGrenadeTask();
    }
    CheckGameStatus();
    refreshTaskPanel();
}

// Called for body hits too, but only the exact text "Head" adds to the count. A headShotCount of 0
// is therefore met by the first kill, wherever it hit.
void LevelController::updateHeadShotTask(const std::string& bodyPartName)
{
    if (bodyPartName == "Head") KilledByHeadShots += 1;
    if (KilledByHeadShots >= headShotCount && !isHeadShotTaskCompleted) {
        isHeadShotTaskCompleted = true;
        TaskCompleted("Head");
    }
    refreshTaskPanel();
}

void LevelController::updateSpecialGunTask(int gun)
{
    // The kit number taken from the meta's gunType decides; specialGunName is only for display.
    if (gun == SpecialGunId) specialGunKilled += 1;
    if (specialGunKilled >= specialGunCount && !isSpeciaGunTaskCompleted) {
        isSpeciaGunTaskCompleted = true;
        TaskCompleted("SpecialGun");
    }
    refreshTaskPanel();
}

void LevelController::updateGrenadeTask()
{
    killedWithGrenade += 1;
    if (killedWithGrenade >= grenadeKillCount && !isGrenadeTaskCompleted) {
        isGrenadeTaskCompleted = true;
        TaskCompleted("Grenade");
    }
    refreshTaskPanel();
}

// Bombs past the target still raise the count, but the flag keeps the task and its scenario from
// being added twice.
void LevelController::UpdateBombPlantedStatus()
{
    plantedBombCount += 1;
    if (isBombPlant && plantedBombCount >= totalLevelBombs && !isBombTaskCompleted) {
        isBombTaskCompleted = true;
        currentScenerioCount += 1;
        TaskCompleted("Bomb");
    }
    CheckGameStatus();
    refreshTaskPanel();
}

// taskName is a key the panel matches by exact text to choose a row; a key changed only here would
// still count but animate no row.
void LevelController::TaskCompleted(const std::string& taskName)
{
    taskCompleted += 1;
    if (LevelTaskPanel* panel = LevelTaskPanel::instance()) {
        panel->UpdateTaskUI();
        panel->ShowTaskCompletedAnim(taskName);
    }
    Log::info("Level COmplete 2");
}

// Until all scenarios are done a missing quality can still be made up. With a quota of 5, 3 head
// shots wanted and 2 landed, the fifth kill gives scenarios 1 of 1 but tasks 1 of 2, so the
// mission is lost. Later reports come here again and rely on the host to ignore a second ending.
void LevelController::CheckGameStatus()
{
    if (currentScenerioCount < totalScenerio) return;
    LevelHost* mission = host.get();
    if (!mission) {
        Log::warning("Level \"", gameObject().name, "\" judged with no mission controller");
        return;
    }
    if (taskCompleted < totaltask) mission->setGameOver();
    else mission->setMissionCompleted();  // ignored after a game over
}

// Total kills must equal the threshold at the moment of asking. With wavesSpawningIndex {0, 3, 7},
// currentWave 0 and isLock set, the third kill releases wave 1 and the seventh wave 2; element 0
// is not consulted. Running out of waves is silent, a missing threshold is logged.
bool LevelController::nextWaveDue() const
{
    const int next = currentWave + 1;
    if (next >= static_cast<int>(waves.size())) return false;
    if (next >= static_cast<int>(wavesSpawningIndex.size())) {
        Log::warning("Level \"", gameObject().name, "\": wave ", next, " has no spawning index (",
                     wavesSpawningIndex.size(), " given); it is never released");
        return false;
    }
    return killedEnemies == wavesSpawningIndex[static_cast<std::size_t>(next)] && isLock;
}

// Callers ask nextWaveDue first, which keeps the next index in range. currentWave moves on even if
// the wave's object is gone.
void LevelController::releaseNextWave(bool withRadioCall)
{
    if (withRadioCall) startRoutine(radioCall());
    activateWave(currentWave + 1);
    currentWave += 1;
}

// The range check serves SetLevelData, which passes currentWave without asking nextWaveDue, so an
// empty waves list is caught here.
void LevelController::activateWave(int index)
{
    if (index < 0 || index >= static_cast<int>(waves.size())) {
        Log::warning("Level \"", gameObject().name, "\": no wave ", index, " (", waves.size(), " waves)");
        return;
    }
    if (GameObject* wave = waves[static_cast<std::size_t>(index)].get()) wave->setActive(true);
}

Routine LevelController::radioCall()
{
    co_await WaitForSeconds(1.0f);
    // Drawn from ten whatever the list holds: with 6 clips, a pick of 6 to 9 only logs a warning.
    const int pick = Random::range(0, kRadioCalls);
    if (pick >= static_cast<int>(audioClips.size())) {
        Log::warning("Level \"", gameObject().name, "\": no radio call ", pick, " (", audioClips.size(), " clips)");
        co_return;
    }
    if (AudioSource* source = audioSource.get()) source->PlayOneShot(audioClips[static_cast<std::size_t>(pick)], 1.0f);
}

void LevelController::LockStatus(bool isUnlocked)
{
    Log::info("Call BAck Outer");
    if (!isUnlocked) {
        if (LevelHost* mission = host.get()) mission->setGameOver();
        return;
    }
    Log::info("Call BAck");
    // Set before nextWaveDue, which tests it. If wave 1 waits for 3 kills and the third fell while
    // locked, the wave comes now, without a radio call.
    isLock = true;
    if (nextWaveDue()) releaseNextWave(false);
    if (LevelHost* mission = host.get()) mission->setHudVisible(true);
    Log::info("Access Garanted");
}

void LevelController::playerEnterInRange(GameObject* player)
{
    allEnemiesActive = true;
    if (GameObject* trigger = activationTrigger.get()) trigger->setActive(false);
}

void LevelController::enablePlantBomb()
{
    if (LevelHost* mission = host.get()) mission->enablePlantBomb();
}

void LevelController::pickupBomb()
{
    if (LevelHost* mission = host.get()) mission->showBombBtn();
}

// Reached from the delayed call in OnEnable and from the panel's own Start, since either side may
// be ready first.
void LevelController::SetLeveltaskUI()
{
    LevelTaskPanel* panel = LevelTaskPanel::instance();
    if (!panel) return;
    if (isShootEnemies) panel->SetLevelTaskUI(false, true, false, false, false);
    panel->UpdateTaskUI();
}

// Hands over targets, not progress, so SetLevelData must have run before.
void LevelController::SetPopUi()
{
    if (BriefingTaskList* list = BriefingTaskList::instance())
        list->SetTaskUI(isBombPlant, totalLevelBombs, isShootEnemies, totalEnemiesCount, isHeadShotKill, headShotCount,
                        isSpecialGunKill, specialGunCount, specialGunName, isKillWithGrenade, grenadeKillCount);
}

void LevelController::refreshTaskPanel()
{
    if (LevelTaskPanel* panel = LevelTaskPanel::instance()) panel->UpdateTaskUI();
}

LONGSHOT_COMPONENT(LevelController)
{
    r.field("isBubbleShooting", &LevelController::isBubbleShooting);
    r.field("isNetShooting", &LevelController::isNetShooting);
    r.field("isHangOnShooting", &LevelController::isHangOnShooting);
    r.field("isLastBullet", &LevelController::isLastBullet);
    r.field("startRotationAngles", &LevelController::startRotationAngles);
    r.field("playerStartingPosition", &LevelController::playerStartingPosition);
    r.field("missionDetails", &LevelController::missionDetails);
    r.field("hintText", &LevelController::hintText);
    r.field("levelTimer", &LevelController::levelTimer);
    r.field("activationTrigger", &LevelController::activationTrigger);
    r.field("isSaperatelyTriggered", &LevelController::isSaperatelyTriggered);
    r.field("plantedBomb", &LevelController::plantedBomb);
    r.field("bombParticles", &LevelController::bombParticles);
    r.field("waves", &LevelController::waves);
    r.field("wavesSpawningIndex", &LevelController::wavesSpawningIndex);
    r.field("isWavesMeta", &LevelController::isWavesMeta);
    r.field("isLock", &LevelController::isLock);
    r.field("audioClips", &LevelController::audioClips);
    r.field("audioSource", &LevelController::audioSource);
    r.field("isShootEnemies", &LevelController::isShootEnemies);
    r.op("SetLeveltaskUI", &LevelController::SetLeveltaskUI);
    r.op("SetPopUi", &LevelController::SetPopUi);
    r.op("UpdateBombPlantedStatus", &LevelController::UpdateBombPlantedStatus);
    r.op("LockStatus", &LevelController::LockStatus);
    r.op("playerEnterInRange", &LevelController::playerEnterInRangeOp);
    r.op("enablePlantBomb", &LevelController::enablePlantBomb);
    r.op("pickupBomb", &LevelController::pickupBomb);
    r.op("CheckGameStatus", &LevelController::CheckGameStatus);
}

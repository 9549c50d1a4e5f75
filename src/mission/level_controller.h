// LevelController: the objectives of one level. When the level object is
// enabled it turns its LevelMeta into counters; then it counts every kill and
// every detonated bomb, releases enemy waves as the kills mount, reports
// finished tasks to the task panel, and judges the level once every scenario
// is done: complete when every task is done too, failed otherwise.
#pragma once

#include "platform/audio/audio_clip_ref.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

#include <string>
#include <vector>

class AudioSource;
class LevelHost;
class LevelMeta;

class LevelController : public Component {
public:
    // Scene fields.
    bool isBubbleShooting = false, isNetShooting = false, isHangOnShooting = false;  // at most one
    bool isLastBullet = false;  // soldiers stop acting (the bullet camera has the last kill)
    Vec3 startRotationAngles{0, 0, 0};
    Ref<Transform> playerStartingPosition;
    std::string missionDetails;
    std::string hintText;
    float levelTimer = 0.0f;  // seconds, counted down from mission start
    Ref<GameObject> activationTrigger;
    bool isSaperatelyTriggered = false;
    Ref<GameObject> plantedBomb, bombParticles;
    std::vector<Ref<GameObject>> waves;
    std::vector<int> wavesSpawningIndex;  // element w: total kills that release wave w
    bool isWavesMeta = false;
    bool isLock = false;  // waves advance only while set
    std::vector<AudioClipRef> audioClips;  // radio calls, at least ten
    Ref<AudioSource> audioSource;
    bool isShootEnemies = false;  // set in the scene: the first wave is released at set-up

    // The level being played: the one the mission controller activated, else
    // the first one enabled in the scene.
    static LevelController* current() { return current_.get(); }
    static void makeCurrent(LevelController& level) { current_.reset(&level); }

    // Runtime state.
    Ref<LevelHost> host;  // the mission playing this level
    Ref<LevelMeta> levelMeta;
    bool isLevelTimer = false;  // the countdown runs
    bool allEnemiesActive = false;
    bool isGiveInitialGun = false;
    std::string initialGunName;
    int initialtGunId = 1;
    bool isBombPlant = false;
    int totalLevelBombs = 0, plantedBombCount = 0;
    int totalEnemiesCount = 0, killedEnemies = 0;
    int currentWave = 0;
    bool isHeadShotKill = false;
    int headShotCount = 0, KilledByHeadShots = 0;
    bool isSpecialGunKill = false;
    std::string specialGunName;
    int specialGunCount = 0, specialGunKilled = 0, SpecialGunId = 0;
    bool isKillWithGrenade = false;
    int grenadeKillCount = 0, killedWithGrenade = 0;
    int taskCompleted = 0, totaltask = 0;
    int currentScenerioCount = 0, totalScenerio = 0;
    bool isEnemyTaskComplete = false, isBombTaskCompleted = false, isHeadShotTaskCompleted = false,
         isSpeciaGunTaskCompleted = false, isGrenadeTaskCompleted = false;
    bool isCivilianKill = false;

    void OnEnable() override;

    // Kill reports. gun is the kit weapon number of the killing gun (0: none).
    void EnemyKilled(Transform* enemy, const std::string& hitAtBodyPartName, int playerGunName, bool isDieWithGrenade);
    void UpdateEnemyKillCount(const std::string& bodyPartName, int dieWithPlayerGun, bool isGrenadeDie);
    void UpdateBombPlantedStatus();
    void LockStatus(bool isUnlocked);
    void playerEnterInRange(GameObject* player);
    void activateCertainEnemies(GameObject* player, const std::vector<GameObject*>& enemiesToActivate) {}
    void enablePlantBomb();
    void pickupBomb();
    void SetLeveltaskUI();
    void SetPopUi();
    void CheckGameStatus();

    // Scene wiring: range entry by a trigger with no player argument.
    void playerEnterInRangeOp() { playerEnterInRange(nullptr); }

private:
    void SetLevelData();
    void TaskCompleted(const std::string& taskName);
    void updateHeadShotTask(const std::string& bodyPartName);
    void updateSpecialGunTask(int gun);
    void updateGrenadeTask();
    bool nextWaveDue() const;
    void releaseNextWave(bool withRadioCall);
    void activateWave(int index);
    void refreshTaskPanel();
    Routine radioCall();

    static inline Ref<LevelController> current_;
};

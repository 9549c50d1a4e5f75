// GameController: the one controller of the gameplay scene. It activates the
// level chosen in the menu, places and arms the player, keeps the player's
// health and the mission countdown, and runs the two endings. Mission
// complete and game over are one ending: the first one wins, later requests
// are ignored, so the reward is counted once. Everything else in the scene
// reaches it through Instance; the level it plays reaches it in its
// LevelHost role.
#pragma once

#include "platform/audio/audio_clip_ref.h"
#include "mission/level_host.h"
#include "mission/mission_reward.h"
#include "platform/core/math.h"

#include <vector>

class AudioSource;
class BombPlanting;
class GameplayHud;
class InputControl;
class LevelController;
class PlantedBomb;
class PlayerBody;
class TouchControls;
class Weapon;
class WeaponSwitcher;

class GameController : public LevelHost {
public:
    // Scene fields.
    std::vector<Ref<GameObject>> levels;  // element i is level i + 1
    std::vector<Ref<Weapon>> weapons;     // by kit weapon number - 1 (number 8 uses element 5)
    Ref<WeaponSwitcher> playerWeapons;    // found in the scene when not set
    Ref<TouchControls> input;             // found in the scene when not set
    Ref<Transform> mainPlayer;            // the rig moved to the level's start point
    Ref<PlayerBody> fpsPlayer;            // found in the scene when not set
    Ref<GameplayHud> ui;
    Ref<AudioSource> music;
    std::vector<AudioClipRef> deathClips;
    std::vector<AudioClipRef> flashSound;
    Ref<GameObject> falseEffectObj;
    Ref<GameObject> thirdPersonPlayerDead;
    int mainGunIndex = 0;  // kit weapon number - 1 of the main gun
    // Kit weapon number of shop gun i; the chosen gun, once owned, joins the player's guns.
    std::vector<int> shopGuns;
    Ref<BombPlanting> plantBomb;
    Ref<PlantedBomb> plantedBombBehaviour;  // the planted bomb registers itself when enabled
    float playerHP = 100.0f;
    float playerDistanceFromBomb = 20.0f;
    int bombExplodeTime = 20;

    static inline Ref<GameController> Instance;

    // Runtime state.
    Ref<LevelController> currentLevel;
    Ref<GameObject> levelObj;
    int headShots = 0;
    int grenadeCount = 0, flashCount = 0, airStrikeCount = 0;
    bool isGrenadeSelected = false;
    bool isMissionStarted = false;
    bool isGameover = false;
    bool isMissionCompleted = false;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Leaving the game (focus lost, minimised, a phone going to the background) pauses a running mission.
    void OnApplicationPause(bool paused) override;

    // Mission flow.
    void startMissionOnClick();
    void setMissionCompleted() override;
    void setGameOver() override;
    void freezeGame();
    void pauseGameOnClick();
    void pauseGame();  // the pause menu and frozen time, without the button's click
    void resumeGameOnclick();
    void showHintOnClick();
    void hintGotItOnClick();
    void showHintMenu();
    void takePlayerInput();
    // The reward of the doubling video: the result screen pays its total once more.
    void doubltTheReward();
    // The Double button: a rewarded video first; only one watched to its end pays, once.
    void doubleRewardOnClick();
    // The mission has ended one way or the other.
    bool missionEnded() const { return isGameover || isMissionCompleted; }

    // Player and hits.
    void takePlayerDamage(float damageVal);
    void hitEnemy(int damage, GameObject* enemyObj, const Vec3& direction);
    void AddHeadShot();
    void playDeathClip(const Transform* enemy) override;
    void setHudVisible(bool visible) override;

    // Weapons and throwables.
    void SetInitialGun(int idNotIndex);
    void selectMainGun();
    void reloadWeapon();
    void stopReload();
    void Zoom();
    void updateAmmoInfo();
    void CustomFlashBang();
    void showFlashEffect();
    void SetHaveWeapon(int n);
    // The gun chosen in the shop ("SelectedGunIndex"), when owned, is in the
    // switcher besides the level's own guns; the gun in hand stays the level's.
    void giveChosenShopGun();

    // Bomb levels.
    void enablePlantBomb() override;
    void showBombBtn() override;
    bool bombInHand() const override;
    void HideBombButton();
    void plantBombOnClick();
    void ShowBombPlantedUi();
    void detotanteBomb();
    void clearBombLevel();
    void ShowNewBombButton(bool isShow, GameObject* triggerObj);
    void EnableBombSituation(bool isEnable);
    void TimeUpBalstTheBomb();
    void PlayFastBeep();
    void CheckForPlayer(Component* bombPosition);
    void DiePlayer();

    // Hostage levels and flames.
    void hitPipe();
    void setHostageLevelCompleted();
    void hostagesBurnt();
    void ShowFlameWarning();
    void HideFlameWarning();

    InputControl* kitInput() const { return kitInput_.get(); }
    // What a completion pays: the kills, the head shots and half the health
    // left when the mission ended, as the result screen counts it up.
    MissionReward missionReward() const;

private:
    void setUpLevel();
    void readStock();
    void applyShootingModeOverride();
    void clickSound();
    void showTimer(float seconds);
    Routine gameOverSequence();
    Routine bombLevelClearSequence();
    Routine musicFade(float target);
    void startMusicFade(float target);
    void registerRunReport();
    void endMission(const char* result);

    Ref<InputControl> kitInput_;
    RoutineHandle musicFade_;
    float endHealth_ = 0.0f;  // health when the mission ended, as the result screen shows it
    bool rewardVideoWatched_ = false;  // the doubling video was watched: no second one
    bool ammoWarned_ = false;
    int shownSeconds_ = -1;  // the countdown text last shown
};

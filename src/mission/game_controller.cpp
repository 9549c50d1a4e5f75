/*
 * Sets up the chosen level and then keeps its clock, health, pauses and hints. Awake finds the
 * scene's parts, hooks the body's damage reports and activates the level; OnEnable and Start then
 * work from the currentLevel it left behind. Once startMissionOnClick sets isLevelTimer, Update
 * counts the level's time down, and both an expired clock and zero health lead to setGameOver.
 * Pause and hints work through the global time scale, which also stops whatever advances by frame
 * time. The HUD and the level may be absent, so they are tested before use.
 */
#include "mission/game_controller.h"

#include "mission/bomb_planting.h"
#include "mission/enemy_material_variant.h"
#include "mission/gameplay_hud.h"
#include "mission/level_controller.h"
#include "mission/planted_bomb.h"
#include "mission/progress_store.h"
#include "mission/shot_impact.h"
#include "mission/touch_controls.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/data/component_registration.h"
#include "platform/kit/input_control.h"
#include "platform/kit/player_body.h"
#include "platform/kit/weapon.h"
#include "platform/kit/weapon_switcher.h"
#include "platform/store/player_prefs.h"

#include <algorithm>
#include <string>

namespace {
constexpr float kMusicVolume = 0.4f;
// From silence to kMusicVolume the fade takes 0.4 / 0.5 = 0.8 s.
constexpr float kMusicFadeRate = 0.5f;  // volume per second
}  // namespace

// ---- Lifecycle ---------------------------------------------------------------

void GameController::Awake()
{
    // Set before setUpLevel, so code that runs during the level's activation can already reach the
    // controller. A controller already held here keeps the slot.
    if (!Instance) Instance.reset(this);
    // In Awake, not Start: every Awake of the scene load runs before any
    // Start, so each ChangeMaterial reads this scene's variant in its Start
    // whatever the order of the objects in the file.
    EnemyMaterialVariant::advance();
    // References set in the scene win; the searches only fill the empty ones.
    if (!input) input.reset(findObjectOfType<TouchControls>());
    if (!playerWeapons) playerWeapons.reset(findObjectOfType<WeaponSwitcher>());
    if (!fpsPlayer) fpsPlayer.reset(findObjectOfType<PlayerBody>());
    // The input on the body's own object is preferred; any other in the scene is the fallback.
    kitInput_.reset(fpsPlayer ? fpsPlayer->getComponent<InputControl>() : nullptr);
    if (!kitInput_) kitInput_.reset(findObjectOfType<InputControl>());
    if (PlayerBody* body = fpsPlayer.get()) {
        // Every damage the body takes goes through the mission's health first.
        body->damageReported = [self = Ref<GameController>(this)](float damage) {
            // The Ref is resolved on each report, so a report that finds no controller does
            // nothing.
            if (GameController* gc = self.get()) gc->takePlayerDamage(damage);
        };
    }
    ShotImpact::install();
    setUpLevel();
    registerRunReport();
}

void GameController::setUpLevel()
{
    // All levels go off before one goes on, so a level left active in the scene does not run
    // beside the chosen one.
    for (const auto& level : levels)
        if (level) level->setActive(false);
    // A pause or the hint panel sets the time scale to 0; a new play starts at normal speed
    // whatever was left behind.
    Time::setTimeScale(1.0f);

    // Level numbers start at 1 and elements at 0, so level 5 is element 4. A number out of range
    // or an empty element is logged and leaves currentLevel unset, while the rest of the set-up
    // still runs.
    const int index = Globals::currentLevelNumber - 1;
    if (index < 0 || index >= static_cast<int>(levels.size()) || !levels[static_cast<std::size_t>(index)]) {
        Log::error("GameController: no level ", Globals::currentLevelNumber, " in the scene (", levels.size(),
                   " levels); nothing to play");
    } else {
        // Activation runs the level's own set-up before this returns.
        levelObj = levels[static_cast<std::size_t>(index)];
        levelObj->setActive(true);
        // The level gets its host and becomes the current one only after setActive has returned;
        // code it runs while being switched on comes before both.
        currentLevel.reset(levelObj->getComponent<LevelController>());
        if (LevelController* level = currentLevel.get()) {
            level->host.reset(this);
            LevelController::makeCurrent(*level);
        } else Log::error("GameController: level object \"", levelObj->name, "\" has no LevelController");
    }

    if (ui && currentLevel) ui->showLevelStartDetails(currentLevel->missionDetails);
    readStock();
    // This mutes the listener, not the sources, so with sound off the music still plays and fades
    // unheard.
    AudioListener::setVolume(PlayerPrefs::GetInt(keys::Sound, defaults::Sound) == 1 ? 1.0f : 0.0f);
    if (AudioSource* m = music.get()) {
        m->volume = 0.0f;
        m->Play();
        startMusicFade(kMusicVolume);
    }
    applyShootingModeOverride();
    if (LevelController* level = LevelController::current()) SetInitialGun(level->initialtGunId);
    giveChosenShopGun();
}

// Copies the saved throwables into this play's counters, taking the default for a key that was not
// saved. The level 5 rule below changes only the counter and leaves the saved number alone.
void GameController::readStock()
{
    grenadeCount = PlayerPrefs::GetInt(keys::Grenades, defaults::GrenadesInGameplay);
    airStrikeCount = PlayerPrefs::GetInt(keys::AirStrike, defaults::AirStrike);
    flashCount = PlayerPrefs::GetInt(keys::Flashbang, defaults::Flashbang);
    if (ui) {
        ui->UpdateAirStrikeCounter(airStrikeCount);
        ui->updateGrenadeCounter(grenadeCount);
    }
    // A first failure on level 5 leaves exactly one flash-bang for every later try.
    if (Globals::currentLevelNumber == 5 &&
        PlayerPrefs::GetInt(keys::isLevel5FailedOnce, defaults::isLevel5FailedOnce) == 1)
        flashCount = 1;
}

// Runs after the level's activation, so it has the last word over flags set there. Each selected
// mode writes all three flags, which leaves exactly one of them on; with neither selected the
// level keeps its own.
void GameController::applyShootingModeOverride()
{
    LevelController* level = currentLevel.get();
    if (!level) return;
    // Hang shooting is tested second, so it wins when both are selected.
    if (PlayerPrefs::GetString(keys::NetShoot, defaults::NetShoot) == "Selected") {
        level->isBubbleShooting = false;
        level->isNetShooting = true;
        level->isHangOnShooting = false;
    }
    if (PlayerPrefs::GetString(keys::HangShoot, defaults::HangShoot) == "Selected") {
        level->isBubbleShooting = false;
        level->isNetShooting = false;
        level->isHangOnShooting = true;
    }
}

// Needs the currentLevel that Awake's set-up stores. Without a start point the rig keeps its
// position but still takes the level's rotation. Enabling the controller again puts the player
// back at the start.
void GameController::OnEnable()
{
    LevelController* level = currentLevel.get();
    Transform* rig = mainPlayer.get();
    if (!level || !rig) return;
    if (const Transform* start = level->playerStartingPosition.get()) rig->setPosition(start->position());
    rig->setRotation(math::fromEuler(level->startRotationAngles));
}

void GameController::Start()
{
    // Puts the level's full time on the HUD before startMissionOnClick sets the countdown going.
    if (currentLevel) showTimer(currentLevel->levelTimer);
}

void GameController::Update()
{
    // Shots spend ammunition while fire is held, so the display is refreshed every such frame.
    if (kitInput_ && kitInput_->fireHold) updateAmmoInfo();
    LevelController* level = currentLevel.get();
    if (!level) return;
    // The limit is 1, not 0, because showTimer cuts off the fraction. At 1.01 the text reads 1; a
    // frame of 0.02 s leaves 0.99 and the text reads 0, and the next Update ends the mission
    // instead of holding the 0 for another second.
    if (level->levelTimer < 1.0f && level->isLevelTimer) {
        // Time ran out; clearing the flag first skips the dead-body view.
        level->levelTimer = 0.0f;
        level->isLevelTimer = false;
        setGameOver();
    }
    if (level->levelTimer > 0.0f && level->isLevelTimer) {
        // Counts scaled frame time, so a pause or the hint panel costs the player no mission time.
        level->levelTimer -= Time::deltaTime();
        showTimer(level->levelTimer);
    }
}

void GameController::OnDestroy()
{
    // Takes back the hook set in Awake, so a body that outlives the controller holds no callback
    // to it.
    if (PlayerBody* body = fpsPlayer.get()) body->damageReported = nullptr;
}

// ---- Mission flow ------------------------------------------------------------

void GameController::startMissionOnClick()
{
    clickSound();
    // Update acts on the timer from here on. levelTimer must be at least 1 by now, as a smaller
    // value ends the mission at the next Update.
    if (LevelController* level = currentLevel.get()) level->isLevelTimer = true;
    if (ui) ui->showHud();
    // OnApplicationPause tests this flag, so losing focus during the briefing does not open the
    // pause menu.
    isMissionStarted = true;
    // The gun came to hand during the briefing, after the set-up showed its ammunition.
    updateAmmoInfo();
}

void GameController::pauseGameOnClick()
{
    clickSound();
    pauseGame();
}

void GameController::pauseGame()
{
    Time::setTimeScale(0.0f);
    if (ui) ui->showPauseMenu();
}

// Coming back (paused false) resumes nothing; the player does that from the menu. A second loss of
// focus is ignored because the first has left the time scale at 0.
void GameController::OnApplicationPause(bool paused)
{
    // Only a mission in play at normal speed: the briefing has no HUD to come
    // back to, an ending or the hint panel already froze or owns the time, and
    // the bullet camera's slow motion must not be resumed at full speed.
    if (paused && isMissionStarted && !missionEnded() && Time::timeScale() == 1.0f) pauseGame();
}

void GameController::resumeGameOnclick()
{
    clickSound();
    // Returns to normal speed, not to a remembered one: a time scale other than 1 from before the
    // pause is not restored.
    Time::setTimeScale(1.0f);
    if (ui) ui->hidePauseMenu();
}

// Unlike showHintOnClick, this leaves the time scale alone, so the mission runs on.
void GameController::showHintMenu()
{
    if (ui) ui->showHintAndTimer();
}

void GameController::showHintOnClick()
{
    clickSound();
    Time::setTimeScale(0.0f);
    // Without a level the panel opens with an empty text, and hintGotItOnClick is still needed to
    // lift the freeze.
    if (ui) ui->showHintDetails(currentLevel ? currentLevel->hintText : std::string());
}

void GameController::hintGotItOnClick()
{
    Time::setTimeScale(1.0f);
    if (ui) {
        ui->hideHint();
        // Brings back the HUD that takePlayerInput may have hidden.
        ui->setHudVisible(true);
    }
}

void GameController::takePlayerInput()
{
    // The movement buttons are released before the HUD goes, since a finger still holding one
    // could otherwise leave the player moving behind a hidden HUD.
    if (TouchControls* controls = input.get()) {
        controls->walkBtnUnPressed();
        controls->runBtnUnPressed();
    }
    if (ui) ui->setHudVisible(false);
}

// ---- Player and hits ---------------------------------------------------------

void GameController::takePlayerDamage(float damageVal)
{
    // Health stays within 0 to 100. With 3 left, a hit of 5 gives -2, stored as 0; a negative
    // damage heals, so 95 and -20 give 115, stored as 100. The clamp stores an exact 0, which is
    // why the equality test below is enough to end the mission.
    const float health = playerHP - damageVal;
    playerHP = health < 0.0f ? 0.0f : std::min(health, 100.0f);
    if (ui) ui->updateHealth(playerHP);
    if (playerHP == 0.0f) setGameOver();
}

void GameController::hitEnemy(int damage, GameObject* enemyObj, const Vec3& direction)
{
    LevelController* level = currentLevel.get();
    // Only a level still waiting for the player is woken. One with all enemies active needs no
    // waking, and one marked isSaperatelyTriggered is not started by a shot.
    if (!level || level->allEnemiesActive || level->isSaperatelyTriggered) return;
    // The first hit wakes the level exactly as walking into its range does.
    level->playerEnterInRange(fpsPlayer ? &fpsPlayer->gameObject() : nullptr);
}

void GameController::AddHeadShot()
{
    if (ui) ui->showHeadShotEffect();
    headShots += 1;
}

void GameController::playDeathClip(const Transform* enemy)
{
    if (deathClips.empty()) return;
    // The body marks where the player is; the rig stands in when there is none.
    const Transform* player = fpsPlayer ? &fpsPlayer->transform() : mainPlayer.get();
    if (!player) return;
    const Vec3 playerPos = player->position();
    const float distance = enemy ? glm::distance(playerPos, enemy->position()) : 0.0f;
    const int pick = Random::range(0, static_cast<int>(deathClips.size()));
    // The clip plays near the player, a tenth of the enemy's distance away along world z: an enemy
    // 50 units off is heard from 5. Only the distance counts, not the direction, and with no enemy
    // given the clip plays right at the player.
    AudioSource::PlayClipAtPoint(deathClips[static_cast<std::size_t>(pick)], playerPos + Vec3(0.0f, 0.0f, distance * 0.1f));
}

void GameController::setHudVisible(bool visible)
{
    if (ui) ui->setHudVisible(visible);
}

// ---- Helpers -----------------------------------------------------------------

void GameController::showTimer(float seconds)
{
    // The text changes once a second; the HUD is told only then.
    const int whole = static_cast<int>(seconds);
    // shownSeconds_ starts at -1, so the first time shown gets through even when it is 0. Without
    // a HUD nothing is recorded, and the text is still due once there is one.
    if (!ui || whole == shownSeconds_) return;
    shownSeconds_ = whole;
    ui->setTimerText(std::to_string(whole));
}

void GameController::clickSound()
{
    if (ui) ui->playButtonClick();
}

void GameController::startMusicFade(float target)
{
    // A fade still running is stopped first; two with different targets would pull the volume back
    // and forth.
    if (musicFade_) stopRoutine(musicFade_);
    musicFade_ = startRoutine(musicFade(target));
}

Routine GameController::musicFade(float target)
{
    // Moves by frame time, so it stalls while the game is paused.
    while (true) {
        co_await NextFrame{};
        // Fetched again after each wait, as the source may be gone by then. The exact comparison
        // ends the fade because moveTowards stops on the target without passing it.
        AudioSource* m = music.get();
        if (!m || m->volume == target) co_return;
        m->volume = math::moveTowards(m->volume, target, kMusicFadeRate * Time::deltaTime());
    }
}

LONGSHOT_COMPONENT(GameController)
{
    // The names are plain strings that the compiler does not check against the members, so a
    // renamed field needs its string looked at too. Runtime state such as headShots or
    // currentLevel is not registered.
    r.field("levels", &GameController::levels);
    r.field("weapons", &GameController::weapons);
    r.field("shopGuns", &GameController::shopGuns);
    r.field("playerWeapons", &GameController::playerWeapons);
    r.field("input", &GameController::input);
    r.field("mainPlayer", &GameController::mainPlayer);
    r.field("fpsPlayer", &GameController::fpsPlayer);
    r.field("ui", &GameController::ui);
    r.field("music", &GameController::music);
    r.field("deathClips", &GameController::deathClips);
    r.field("flashSound", &GameController::flashSound);
    r.field("falseEffectObj", &GameController::falseEffectObj);
    r.field("thirdPersonPlayerDead", &GameController::thirdPersonPlayerDead);
    r.field("mainGunIndex", &GameController::mainGunIndex);
    r.field("plantBomb", &GameController::plantBomb);
    r.field("plantedBombBehaviour", &GameController::plantedBombBehaviour);
    r.field("playerHP", &GameController::playerHP);
    r.field("playerDistanceFromBomb", &GameController::playerDistanceFromBomb);
    r.field("bombExplodeTime", &GameController::bombExplodeTime);

    // Operations can be called by name, as the muzzle flash does with invoke, so changing a string
    // here breaks its callers without a compile error. Methods that take object pointers, such as
    // hitEnemy and ShowNewBombButton, are left to direct calls.
    r.op("startMissionOnClick", &GameController::startMissionOnClick);
    r.op("setMissionCompleted", &GameController::setMissionCompleted);
    r.op("setGameOver", &GameController::setGameOver);
    r.op("freezeGame", &GameController::freezeGame);
    r.op("pauseGameOnClick", &GameController::pauseGameOnClick);
    r.op("resumeGameOnclick", &GameController::resumeGameOnclick);
    r.op("showHintOnClick", &GameController::showHintOnClick);
    r.op("hintGotItOnClick", &GameController::hintGotItOnClick);
    r.op("showHintMenu", &GameController::showHintMenu);
    r.op("takePlayerInput", &GameController::takePlayerInput);
    r.op("doubltTheReward", &GameController::doubltTheReward);
    r.op("doubleRewardOnClick", &GameController::doubleRewardOnClick);
    r.op("takePlayerDamage", &GameController::takePlayerDamage);
    r.op("AddHeadShot", &GameController::AddHeadShot);
    r.op("SetInitialGun", &GameController::SetInitialGun);
    r.op("selectMainGun", &GameController::selectMainGun);
    r.op("reloadWeapon", &GameController::reloadWeapon);
    r.op("stopReload", &GameController::stopReload);
    r.op("Zoom", &GameController::Zoom);
    r.op("updateAmmoInfo", &GameController::updateAmmoInfo);
    r.op("CustomFlashBang", &GameController::CustomFlashBang);
    r.op("showFlashEffect", &GameController::showFlashEffect);
    r.op("SetHaveWeapon", &GameController::SetHaveWeapon);
    r.op("enablePlantBomb", &GameController::enablePlantBomb);
    r.op("showBombBtn", &GameController::showBombBtn);
    r.op("HideBombButton", &GameController::HideBombButton);
    r.op("plantBombOnClick", &GameController::plantBombOnClick);
    r.op("ShowBombPlantedUi", &GameController::ShowBombPlantedUi);
    r.op("detotanteBomb", &GameController::detotanteBomb);
    r.op("clearBombLevel", &GameController::clearBombLevel);
    r.op("EnableBombSituation", &GameController::EnableBombSituation);
    r.op("TimeUpBalstTheBomb", &GameController::TimeUpBalstTheBomb);
    r.op("PlayFastBeep", &GameController::PlayFastBeep);
    r.op("DiePlayer", &GameController::DiePlayer);
    r.op("hitPipe", &GameController::hitPipe);
    r.op("setHostageLevelCompleted", &GameController::setHostageLevelCompleted);
    r.op("hostagesBurnt", &GameController::hostagesBurnt);
    r.op("ShowFlameWarning", &GameController::ShowFlameWarning);
    r.op("HideFlameWarning", &GameController::HideFlameWarning);
}

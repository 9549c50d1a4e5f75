#include "mission/game_controller.h"

#include "mission/ad_requests.h"
#include "mission/bomb_planting.h"
#include "mission/damage_receiver.h"
#include "mission/enemy_material_variant.h"
#include "mission/soldier_reactions.h"
#include "mission/gameplay_hud.h"
#include "mission/hostage_level.h"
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
#include "platform/runtime/run_report.h"
#include "platform/store/player_prefs.h"

#include <algorithm>
#include <string>

namespace {
constexpr float kMusicVolume = 0.4f;
constexpr float kMusicFadeRate = 0.5f;  // volume per second
constexpr float kLethalBombDamage = 200.0f;
constexpr float kDetonationKillRadius = 7.0f;
constexpr float kDetonationSoldierDamage = 100.0f;
constexpr char kBombCountdownText[] = " to move away from the dead circle";
}  // namespace

// ---- Lifecycle ---------------------------------------------------------------

void GameController::Awake()
{
    if (!Instance) Instance.reset(this);
    if (!input) input.reset(findObjectOfType<TouchControls>());
    if (!playerWeapons) playerWeapons.reset(findObjectOfType<WeaponSwitcher>());
    if (!fpsPlayer) fpsPlayer.reset(findObjectOfType<PlayerBody>());
    kitInput_.reset(fpsPlayer ? fpsPlayer->getComponent<InputControl>() : nullptr);
    if (!kitInput_) kitInput_.reset(findObjectOfType<InputControl>());
    if (PlayerBody* body = fpsPlayer.get()) {
        // Every damage the body takes goes through the mission's health first.
        body->damageReported = [self = Ref<GameController>(this)](float damage) {
            if (GameController* gc = self.get()) gc->takePlayerDamage(damage);
        };
    }
    ShotImpact::install();
    setUpLevel();
    registerRunReport();
}

void GameController::setUpLevel()
{
    for (const auto& level : levels)
        if (level) level->setActive(false);
    Time::setTimeScale(1.0f);

    const int index = Globals::currentLevelNumber - 1;
    if (index < 0 || index >= static_cast<int>(levels.size()) || !levels[static_cast<std::size_t>(index)]) {
        Log::error("GameController: no level ", Globals::currentLevelNumber, " in the scene (", levels.size(),
                   " levels); nothing to play");
    } else {
        // Activation runs the level's own set-up before this returns.
        levelObj = levels[static_cast<std::size_t>(index)];
        levelObj->setActive(true);
        currentLevel.reset(levelObj->getComponent<LevelController>());
        if (LevelController* level = currentLevel.get()) {
            level->host.reset(this);
            LevelController::makeCurrent(*level);
        } else Log::error("GameController: level object \"", levelObj->name, "\" has no LevelController");
    }

    if (ui && currentLevel) ui->showLevelStartDetails(currentLevel->missionDetails);
    readStock();
    AudioListener::setVolume(PlayerPrefs::GetInt(keys::Sound, defaults::Sound) == 1 ? 1.0f : 0.0f);
    if (AudioSource* m = music.get()) {
        m->volume = 0.0f;
        m->Play();
        startMusicFade(kMusicVolume);
    }
    applyShootingModeOverride();
    if (LevelController* level = LevelController::current()) SetInitialGun(level->initialtGunId);
}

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
    EnemyMaterialVariant::advance();
    if (currentLevel) showTimer(currentLevel->levelTimer);
}

void GameController::Update()
{
    if (kitInput_ && kitInput_->fireHold) updateAmmoInfo();
    LevelController* level = currentLevel.get();
    if (!level) return;
    if (level->levelTimer < 1.0f && level->isLevelTimer) {
        // Time ran out; clearing the flag first skips the dead-body view.
        level->levelTimer = 0.0f;
        level->isLevelTimer = false;
        setGameOver();
    }
    if (level->levelTimer > 0.0f && level->isLevelTimer) {
        level->levelTimer -= Time::deltaTime();
        showTimer(level->levelTimer);
    }
}

void GameController::OnDestroy()
{
    if (PlayerBody* body = fpsPlayer.get()) body->damageReported = nullptr;
}

// ---- Mission flow ------------------------------------------------------------

void GameController::startMissionOnClick()
{
    clickSound();
    if (LevelController* level = currentLevel.get()) level->isLevelTimer = true;
    if (ui) ui->showHud();
    isMissionStarted = true;
    // The gun came to hand during the briefing, after the set-up showed its ammunition.
    updateAmmoInfo();
}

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

void GameController::pauseGameOnClick()
{
    clickSound();
    Time::setTimeScale(0.0f);
    if (ui) ui->showPauseMenu();
}

void GameController::resumeGameOnclick()
{
    clickSound();
    Time::setTimeScale(1.0f);
    if (ui) ui->hidePauseMenu();
}

void GameController::showHintMenu()
{
    if (ui) ui->showHintAndTimer();
}

void GameController::showHintOnClick()
{
    clickSound();
    Time::setTimeScale(0.0f);
    if (ui) ui->showHintDetails(currentLevel ? currentLevel->hintText : std::string());
}

void GameController::hintGotItOnClick()
{
    Time::setTimeScale(1.0f);
    if (ui) {
        ui->hideHint();
        ui->setHudVisible(true);
    }
}

void GameController::takePlayerInput()
{
    if (TouchControls* controls = input.get()) {
        controls->walkBtnUnPressed();
        controls->runBtnUnPressed();
    }
    if (ui) ui->setHudVisible(false);
}

void GameController::doubltTheReward()
{
    if (ui) ui->doubleReward();
}

MissionReward GameController::missionReward() const
{
    const int killed = currentLevel ? currentLevel->killedEnemies : 0;
    return MissionReward::of(killed, headShots, missionEnded() ? endHealth_ : playerHP);
}

// ---- Player and hits ---------------------------------------------------------

void GameController::takePlayerDamage(float damageVal)
{
    const float health = playerHP - damageVal;
    playerHP = health < 0.0f ? 0.0f : std::min(health, 100.0f);
    if (ui) ui->updateHealth(playerHP);
    if (playerHP == 0.0f) setGameOver();
}

void GameController::hitEnemy(int damage, GameObject* enemyObj, const Vec3& direction)
{
    LevelController* level = currentLevel.get();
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
    const Transform* player = fpsPlayer ? &fpsPlayer->transform() : mainPlayer.get();
    if (!player) return;
    const Vec3 playerPos = player->position();
    const float distance = enemy ? glm::distance(playerPos, enemy->position()) : 0.0f;
    const int pick = Random::range(0, static_cast<int>(deathClips.size()));
    AudioSource::PlayClipAtPoint(deathClips[static_cast<std::size_t>(pick)], playerPos + Vec3(0.0f, 0.0f, distance * 0.1f));
}

void GameController::setHudVisible(bool visible)
{
    if (ui) ui->setHudVisible(visible);
}

// ---- Weapons and throwables --------------------------------------------------

void GameController::SetInitialGun(int idNotIndex)
{
    if (WeaponSwitcher* switcher = playerWeapons.get()) {
        switcher->setOwned(idNotIndex, true);
        switcher->setFirstWeapon(idNotIndex);
    } else {
        Log::warning("GameController: no weapon switcher to give gun ", idNotIndex);
    }
    updateAmmoInfo();
}

void GameController::selectMainGun()
{
    if (TouchControls* controls = input.get()) controls->deselectGrenade();
    if (WeaponSwitcher* switcher = playerWeapons.get()) switcher->selectWeapon(mainGunIndex + 1);
}

void GameController::reloadWeapon()
{
    clickSound();
    if (kitInput_) kitInput_->reloadPress = true;
    invoke("stopReload", 0.2f);
}

void GameController::stopReload()
{
    if (kitInput_) kitInput_->reloadPress = false;
}

void GameController::Zoom()
{
    if (TouchControls* controls = input.get()) controls->zoomBtnOnClick();
}

void GameController::updateAmmoInfo()
{
    const WeaponSwitcher* switcher = playerWeapons.get();
    if (!switcher || !ui) return;
    const int n = switcher->currentWeapon;
    const int index = n == 8 ? 5 : (n >= 1 && n <= 7 ? n - 1 : -1);
    if (index < 0) return;
    const Weapon* weapon = index < static_cast<int>(weapons.size()) ? weapons[static_cast<std::size_t>(index)].get() : nullptr;
    if (!weapon) {
        // Called every frame the trigger is held: say it once.
        if (!ammoWarned_) Log::warning("GameController: no entry ", index, " in weapons for weapon number ", n);
        ammoWarned_ = true;
        return;
    }
    ui->updateAmmoInfo(weapon->bulletsLeft, weapon->bulletsPerReload);
}

void GameController::CustomFlashBang()
{
    showFlashEffect();
    for (SoldierReactions* soldier : findObjectsOfType<SoldierReactions>()) soldier->MakeEnemyFlash();
    if (flashSound.empty()) return;
    const int pick = Random::range(0, static_cast<int>(flashSound.size()));
    if (AudioSource* m = music.get()) m->PlayOneShot(flashSound[static_cast<std::size_t>(pick)]);
}

void GameController::showFlashEffect()
{
    if (GameObject* overlay = falseEffectObj.get()) overlay->setActive(true);
}

void GameController::SetHaveWeapon(int n)
{
    if (n < 1 || n > 3) return;
    if (WeaponSwitcher* switcher = playerWeapons.get()) switcher->setOwned(n - 1, true);
}

// ---- Bomb levels -------------------------------------------------------------

void GameController::enablePlantBomb()
{
    if (ui) ui->enableBombBtn();
}

void GameController::showBombBtn()
{
    if (ui) ui->showBombBtn();
}

void GameController::HideBombButton()
{
    if (ui) ui->hideBombBtn();
}

void GameController::plantBombOnClick()
{
    clickSound();
    if (ui) {
        ui->setHealthPanelVisible(false);
        ui->hideBombBtn();
    }
    // The bomb model registers its planted-bomb behaviour here when it is enabled.
    if (currentLevel)
        if (GameObject* bomb = currentLevel->plantedBomb.get()) bomb->setActive(true);
    if (ui) ui->showBombCountdown(bombExplodeTime, kBombCountdownText);
}

void GameController::ShowBombPlantedUi()
{
    if (!ui) return;
    ui->showBombCountdown(bombExplodeTime, kBombCountdownText);
    ui->setHealthPanelVisible(false);
}

void GameController::detotanteBomb()
{
    if (ui) ui->hideCountdown();
    LevelController* level = currentLevel.get();
    PlayerBody* body = fpsPlayer.get();
    const GameObject* bomb = level ? level->plantedBomb.get() : nullptr;
    if (!level || !body || !bomb) {
        Log::warning("GameController: detonation with no level, player or bomb model");
        return;
    }
    const Vec3 playerPos = body->transform().position();
    const float distance = glm::distance(playerPos, bomb->transform().position());
    Log::info("Distance from the bomb: ", distance);
    if (GameObject* particles = level->bombParticles.get()) particles->setActive(true);
    if (AudioSource* sound = level->getComponent<AudioSource>()) sound->Play();

    if (distance < kDetonationKillRadius) {
        body->ApplyDamage(kLethalBombDamage);
        return;
    }
    DamageArgs blast;
    blast.damage = kDetonationSoldierDamage;
    blast.attackDir = playerPos;
    blast.attackerPos = playerPos;
    blast.attacker = &body->transform();
    blast.isPlayer = true;
    blast.isExplosion = true;
    for (DamageReceiver* soldier : findObjectsOfType<DamageReceiver>()) soldier->damageHit(blast);
    invoke("clearBombLevel", 2.0f);
}

void GameController::clearBombLevel()
{
    if (missionEnded()) return;
    isMissionCompleted = true;
    endMission("complete");
    Time::setTimeScale(0.0f);
    raiseLevelsCleared(Globals::currentLevelNumber);
    if (ui) ui->showBombLevelComplete();
}

void GameController::ShowNewBombButton(bool isShow, GameObject* triggerObj)
{
    if (ui) ui->ShowNewBombButton(isShow, triggerObj);
}

void GameController::EnableBombSituation(bool isEnable)
{
    if (BombPlanting* planting = plantBomb.get()) planting->EnableBombScenerio(isEnable);
}

void GameController::TimeUpBalstTheBomb()
{
    if (PlantedBomb* bomb = plantedBombBehaviour.get()) bomb->BlastBomb();
}

void GameController::PlayFastBeep()
{
    if (PlantedBomb* bomb = plantedBombBehaviour.get()) bomb->PlayBeepSound(true);
}

void GameController::CheckForPlayer(Component* bombPosition)
{
    const PlayerBody* body = fpsPlayer.get();
    if (!body || !bombPosition) return;
    const float distance = glm::distance(body->transform().position(), bombPosition->transform().position());
    if (distance <= playerDistanceFromBomb) invoke("DiePlayer", 0.25f);
}

void GameController::DiePlayer()
{
    if (PlayerBody* body = fpsPlayer.get()) body->ApplyDamage(kLethalBombDamage);
    else takePlayerDamage(kLethalBombDamage);
}

// ---- Hostage levels and flames -----------------------------------------------

void GameController::hitPipe()
{
    HostageLevel* hostages = levelObj ? levelObj->getComponent<HostageLevel>() : nullptr;
    if (!hostages || !hostages->isMolotovFired()) return;
    if (ui) ui->hideCountdown();
    hostages->breakThePipe();
}

void GameController::setHostageLevelCompleted()
{
    if (missionEnded()) return;
    isMissionCompleted = true;
    endMission("complete");
    Time::setTimeScale(0.0f);
    if (ui) ui->showHostageLevelComplete();
}

void GameController::hostagesBurnt() { setGameOver(); }

void GameController::ShowFlameWarning()
{
    if (ui) ui->setFlameWarning(true);
}

void GameController::HideFlameWarning()
{
    if (ui) ui->setFlameWarning(false);
}

// ---- Helpers -----------------------------------------------------------------

void GameController::showTimer(float seconds)
{
    // The text changes once a second; the HUD is told only then.
    const int whole = static_cast<int>(seconds);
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
    if (musicFade_) stopRoutine(musicFade_);
    musicFade_ = startRoutine(musicFade(target));
}

Routine GameController::musicFade(float target)
{
    // Moves by frame time, so it stalls while the game is paused.
    while (true) {
        co_await NextFrame{};
        AudioSource* m = music.get();
        if (!m || m->volume == target) co_return;
        m->volume = math::moveTowards(m->volume, target, kMusicFadeRate * Time::deltaTime());
    }
}

void GameController::endMission(const char* result)
{
    endHealth_ = playerHP;
    RunReport::markEnded(result);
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
        figures.reward = gc->isMissionCompleted ? gc->missionReward().total() : 0;
        return figures;
    });
}

LONGSHOT_COMPONENT(GameController)
{
    r.field("levels", &GameController::levels);
    r.field("weapons", &GameController::weapons);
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

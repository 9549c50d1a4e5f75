// Bomb levels (plant, count down, detonate) and hostage levels (the pipe,
// the flames): the mission's side of both.
#include "mission/game_controller.h"

#include "mission/bomb_planting.h"
#include "mission/damage_receiver.h"
#include "mission/gameplay_hud.h"
#include "mission/hostage_level.h"
#include "mission/level_controller.h"
#include "mission/planted_bomb.h"
#include "mission/progress_store.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/kit/player_body.h"

namespace {
// Used both for a player caught by detotanteBomb and for the delayed DiePlayer.
constexpr float kLethalBombDamage = 200.0f;
// The comparison is strict: at 6.9 the player takes the lethal damage, at exactly 7.0 the blast
// counts as survived.
constexpr float kDetonationKillRadius = 7.0f;
constexpr float kDetonationSoldierDamage = 100.0f;
constexpr char kBombCountdownText[] = " to move away from the dead circle";
}  // namespace

// ---- Bomb levels -------------------------------------------------------------

void GameController::enablePlantBomb()
{
    if (ui) ui->enableBombBtn();
}

void GameController::showBombBtn()
{
    if (ui) ui->showBombBtn();
}

// The HUD's button is the only record of a carried bomb that is read here, so hiding the button
// also ends "in hand". With no HUD the answer is false.
bool GameController::bombInHand() const
{
    const GameplayHud* hud = ui.get();
    return hud && hud->bombBtnShown();
}

void GameController::HideBombButton()
{
    if (ui) ui->hideBombBtn();
}

// Swaps the plant button and the health panel for the countdown. The countdown shows even when the
// level has no bomb model to switch on.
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

// Only the display half of planting: unlike plantBombOnClick it neither switches on the bomb model
// nor hides the plant button.
void GameController::ShowBombPlantedUi()
{
    if (!ui) return;
    ui->showBombCountdown(bombExplodeTime, kBombCountdownText);
    ui->setHealthPanelVisible(false);
}

// Ends the countdown in one of two ways, by the straight-line distance from player to bomb: near
// it the player takes lethal damage, otherwise the soldiers are hit and the level is cleared. The
// countdown is hidden before the checks, so it goes even when a missing level, player or bomb
// stops the rest.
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

    // Returning here skips both the soldiers' damage and the scheduled clearBombLevel, so a player
    // caught in the blast does not win by it.
    if (distance < kDetonationKillRadius) {
        body->ApplyDamage(kLethalBombDamage);
        return;
    }
    DamageArgs blast;
    blast.damage = kDetonationSoldierDamage;
    // The blast is credited to the player: position, transform and flag are the player's, not the
    // bomb's.
    blast.attackDir = playerPos;
    blast.attackerPos = playerPos;
    blast.attacker = &body->transform();
    blast.isPlayer = true;
    blast.isExplosion = true;
    // Distance plays no part for soldiers: each receiver found gets the same damage, wherever it
    // stands.
    for (DamageReceiver* soldier : findObjectsOfType<DamageReceiver>()) soldier->damageHit(blast);
    // The level is cleared two seconds later, and clearBombLevel checks again then, because the
    // mission may have ended in between.
    invoke("clearBombLevel", 2.0f);
}

void GameController::clearBombLevel()
{
    if (missionEnded()) return;
    // Set before the delayed work of other endings can run: from here on setGameOver returns
    // without effect.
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

// Picks what the end of the countdown means. Without a HostageLevel on the level object, or before
// its molotov is thrown, the call goes on to the planted bomb.
void GameController::TimeUpBalstTheBomb()
{
    // On a hostage level the countdown beside the hint is the time the fires
    // take to reach the hostages: at its end they burn.
    const HostageLevel* hostages = levelObj ? levelObj->getComponent<HostageLevel>() : nullptr;
    if (hostages && hostages->isMolotovFired()) {
        hostagesBurnt();
        return;
    }
    if (PlantedBomb* bomb = plantedBombBehaviour.get()) bomb->BlastBomb();
}

void GameController::PlayFastBeep()
{
    if (PlantedBomb* bomb = plantedBombBehaviour.get()) bomb->PlayBeepSound(true);
}

// Here the limit is inclusive, unlike the detonation radius: a player exactly
// playerDistanceFromBomb away is still hit, a quarter of a second later.
void GameController::CheckForPlayer(Component* bombPosition)
{
    const PlayerBody* body = fpsPlayer.get();
    if (!body || !bombPosition) return;
    const float distance = glm::distance(body->transform().position(), bombPosition->transform().position());
    if (distance <= playerDistanceFromBomb) invoke("DiePlayer", 0.25f);
}

// Without a player body the damage goes through the controller's own takePlayerDamage instead.
void GameController::DiePlayer()
{
    if (PlayerBody* body = fpsPlayer.get()) body->ApplyDamage(kLethalBombDamage);
    else takePlayerDamage(kLethalBombDamage);
}

// ---- Hostage levels and flames -----------------------------------------------

void GameController::hitPipe()
{
    // Shots on the pipe before the molotov is thrown do nothing. After it, breakThePipe starts the
    // sequence that ends in setHostageLevelCompleted.
    HostageLevel* hostages = levelObj ? levelObj->getComponent<HostageLevel>() : nullptr;
    if (!hostages || !hostages->isMolotovFired()) return;
    if (ui) ui->hideCountdown();
    hostages->breakThePipe();
}

void GameController::setHostageLevelCompleted()
{
    // The pipe sequence runs for seconds before it calls this, so a game over in the meantime
    // stands.
    if (missionEnded()) return;
    isMissionCompleted = true;
    endMission("complete");
    Time::setTimeScale(0.0f);
    if (ui) ui->showHostageLevelComplete();
}

// Goes through setGameOver, which ignores the call if the mission is already complete or lost.
void GameController::hostagesBurnt() { setGameOver(); }

void GameController::ShowFlameWarning()
{
    if (ui) ui->setFlameWarning(true);
}

void GameController::HideFlameWarning()
{
    if (ui) ui->setFlameWarning(false);
}

#include "mission/player_trigger_controller.h"

#include "mission/game_controller.h"
#include "mission/hostage_level_controller.h"
#include "mission/level_controller.h"
#include "mission/level_host.h"
#include "platform/core/game_object.h"
#include "platform/data/component_registration.h"
#include "platform/physics/collider.h"

LevelController* PlayerTriggerController::parentLevel() const
{
    return gameObject().getComponentInParent<LevelController>();
}

void PlayerTriggerController::OnTriggerEnter(Collider& other)
{
    if (!other.gameObject().compareTag("Player")) return;
    // The first rule that matches: a hostage trigger is only that, even if also marked plant-bomb.
    if (isHostageLevel) {
        const GameController* gc = GameController::Instance.get();
        if (gc && !gc->isMissionStarted) throwPending_ = true;
        else throwMolotov();
        return;
    }
    LevelController* level = parentLevel();
    if (!level) return;
    if (isPlantBombLevel) {
        // Without the bomb in hand the zone is only ground.
        if (const LevelHost* mission = level->host.get(); mission && mission->bombInHand()) level->enablePlantBomb();
    } else if (isSpecialTrigger) return;  // the level's special hook does nothing yet
    else level->playerEnterInRange(&other.gameObject());
}

void PlayerTriggerController::Update()
{
    if (!throwPending_) return;
    const GameController* gc = GameController::Instance.get();
    if (gc && !gc->isMissionStarted) return;
    throwPending_ = false;
    throwMolotov();
}

void PlayerTriggerController::throwMolotov()
{
    if (auto* hostages = gameObject().getComponentInParent<HostageLevelController>()) hostages->fireMolotove();
}

// Any collider: a soldier crossing the zone also makes the button unpressable
// until the player steps in again. Once the bomb is planted the button stays
// down: walking out of the zone must not bring it back.
void PlayerTriggerController::OnTriggerExit(Collider& other)
{
    if (!isPlantBombLevel || isHostageLevel) return;
    if (LevelController* level = parentLevel())
        if (LevelHost* mission = level->host.get(); mission && mission->bombInHand()) mission->showBombBtn();
}

LONGSHOT_COMPONENT(PlayerTriggerController)
{
    r.field("isHostageLevel", &PlayerTriggerController::isHostageLevel);
    r.field("isPlantBombLevel", &PlayerTriggerController::isPlantBombLevel);
    r.field("isSpecialTrigger", &PlayerTriggerController::isSpecialTrigger);
    r.field("enemiesToActivate", &PlayerTriggerController::enemiesToActivate);
}

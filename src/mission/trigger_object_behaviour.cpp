#include "mission/trigger_object_behaviour.h"

#include "mission/game_controller.h"
#include "mission/hurdle_behaviour.h"
#include "platform/core/game_object.h"
#include "platform/data/component_registration.h"
#include "platform/physics/collider.h"

namespace {
bool isPlayer(Collider& other) { return other.gameObject().compareTag("Player"); }
}  // namespace

// The player's side of the spot: the player body reports nothing to the game,
// so the spot itself tells the mission who stands in it.
void TriggerObjectBehaviour::OnTriggerEnter(Collider& other)
{
    if (!isPlayer(other) || !gameObject().compareTag("BombPlant")) return;
    if (GameController* gc = GameController::Instance.get()) gc->ShowNewBombButton(true, &gameObject());
}

void TriggerObjectBehaviour::OnTriggerExit(Collider& other)
{
    if (!isPlayer(other)) return;
    if (GameController* gc = GameController::Instance.get()) gc->ShowNewBombButton(false, nullptr);
}

LONGSHOT_COMPONENT(TriggerObjectBehaviour) { r.field("hurdleBehaviour", &TriggerObjectBehaviour::hurdleBehaviour); }

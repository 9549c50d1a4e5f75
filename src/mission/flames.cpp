/*
 * Hands the player's contacts with a fire trigger on to the rest of the game: entering and leaving
 * go to the mission controller, burning goes to the player's body, whose damage hook reports it to
 * the controller's health.
 */
#include "mission/flames.h"

#include "mission/game_controller.h"
#include "platform/core/game_object.h"
#include "platform/data/component_registration.h"
#include "platform/kit/player_body.h"
#include "platform/physics/collider.h"

namespace {
bool isPlayer(const Collider& other) { return other.gameObject().compareTag("Player"); }
}  // namespace

void Flames::OnTriggerEnter(Collider& other)
{
    if (!isPlayer(other)) return;
    if (GameController* gc = GameController::Instance.get()) gc->ShowFlameWarning();
}

void Flames::OnTriggerStay(Collider& other)
{
    if (!isPlayer(other)) return;
    PlayerBody* body = other.gameObject().getComponentInParent<PlayerBody>();
    // A player collider with no body above it still burns, through the controller's fpsPlayer.
    if (!body)
        if (const GameController* gc = GameController::Instance.get()) body = gc->fpsPlayer.get();
    if (body) body->ApplyDamage(kDamagePerStep);
}

void Flames::OnTriggerExit(Collider& other)
{
    if (!isPlayer(other)) return;
    if (GameController* gc = GameController::Instance.get()) gc->HideFlameWarning();
}

LONGSHOT_COMPONENT(Flames) {}

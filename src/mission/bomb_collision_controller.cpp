/*
 * Turns contact with the player into a bomb pickup: trigger and collision events both end in
 * pickedUpBy, which shows the bomb button and switches this object off.
 */
#include "mission/bomb_collision_controller.h"

#include "mission/game_controller.h"
#include "platform/core/game_object.h"
#include "platform/data/component_registration.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"

void BombCollisionController::OnTriggerEnter(Collider& other) { pickedUpBy(other.gameObject()); }

void BombCollisionController::OnCollisionEnter(const Collision& collision)
{
    if (collision.collider) pickedUpBy(collision.collider->gameObject());
}

void BombCollisionController::pickedUpBy(GameObject& other)
{
    // Anything else that touches the bomb leaves it in place.
    if (!other.compareTag("Player")) return;
    if (GameController* gc = GameController::Instance.get()) gc->showBombBtn();
    gameObject().setActive(false);
}

LONGSHOT_COMPONENT(BombCollisionController) {}

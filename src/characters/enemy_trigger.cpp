/*
 * Arms the sphere by a delayed call made by name, then passes the first entry of a Player-tagged
 * object on to the soldier, which is looked up through the parents.
 */
#include "characters/enemy_trigger.h"

#include "characters/terrorist_controller.h"
#include "platform/core/game_object.h"
#include "platform/data/component_registration.h"
#include "platform/physics/sphere_collider.h"

void EnemyTrigger::Start() { invoke("SetInitialReferences", 2.0f); }

void EnemyTrigger::SetInitialReferences()
{
    if (SphereCollider* sphere = getComponent<SphereCollider>()) sphere->setEnabled(true);
}

void EnemyTrigger::OnTriggerEnter(Collider& other)
{
    if (isEnemyTrigger || !other.gameObject().compareTag("Player")) return;
    isEnemyTrigger = true;
    if (TerroristController* soldier = gameObject().getComponentInParent<TerroristController>()) soldier->getAlert();
}

LONGSHOT_COMPONENT(EnemyTrigger)
{
    r.field("isEnemyTrigger", &EnemyTrigger::isEnemyTrigger);
    // The name must match the string Start gives to invoke, or the collider would stay off.
    r.op("SetInitialReferences", &EnemyTrigger::SetInitialReferences);
}

// EnemyTrigger: the sphere around a soldier that notices the player. Its
// collider stays off for the soldier's first 2 s; the first time the player
// walks in afterwards, the soldier is alerted. Later entries do nothing.
#pragma once

#include "platform/core/component.h"

class EnemyTrigger : public Component {
public:
    bool isEnemyTrigger = false;  // the trigger has fired

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    void SetInitialReferences();
};

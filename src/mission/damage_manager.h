// DamageManager: a prop that hurts the player on contact (a spike, a hot pipe).
#pragma once

#include "platform/core/component.h"

class PlayerBody;

class DamageManager : public Component {
public:
    float damage = 5.0f;
    Ref<PlayerBody> fpsPlayer;  // found in the scene at start when not set

    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;

    // Something touched the prop; only the player is hurt.
    void touchedBy(const GameObject& other);
};

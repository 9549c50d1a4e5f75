// Flames: a fire zone's trigger. The player inside sees the flame warning and
// burns 0.2 health every physics step (10 a second); other objects are ignored.
#pragma once

#include "platform/core/component.h"

class Flames : public Component {
public:
    static constexpr float kDamagePerStep = 0.2f;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

// BombCollisionController: the bomb the player picks up on a button-planting
// level. Touching it shows the plant button (not yet pressable) and takes the
// pickup away.
#pragma once

#include "platform/core/component.h"

class BombCollisionController : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    void pickedUpBy(GameObject& other);
};

// TriggerObjectBehaviour: a hold-to-plant spot (tagged "BombPlant") in front
// of the hurdle it guards. While the player stands in it the HUD offers the
// hold-to-plant button for this spot.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

class HurdleBehaviour;

class TriggerObjectBehaviour : public Component {
public:
    Ref<HurdleBehaviour> hurdleBehaviour;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

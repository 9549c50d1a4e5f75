// HurdleBehaviour: an obstacle a bomb opens. Its bomb stays hidden while the
// hurdle stands; a hold-to-plant spot shows it once the bomb is placed.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

class GameObject;

class HurdleBehaviour : public Component {
public:
    Ref<GameObject> bomb;  // carries a PlantedBombBehaviour

    void OnEnable() override;
};

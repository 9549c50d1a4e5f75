// RemoveAfter: takes its object out of the scene a fixed time after its first
// frame (tracers, bodies and dropped guns left behind by soldiers).
#pragma once

#include "platform/core/component.h"

class RemoveAfter : public Component {
public:
    float seconds = 5.0f;  // scene field

    void Start() override;
};

// A scene's look: ambient light, distance fog and the sky gradient. One per
// scene; without one the camera's background colour fills the sky and there
// is no fog.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class RenderSettings : public Component {
public:
    // Scene fields.
    Color ambientColor{0.35f, 0.37f, 0.42f, 1.0f};
    bool fog = false;
    Color fogColor{0.7f, 0.75f, 0.8f, 1.0f};
    float fogStart = 30.0f;  // metres from the camera
    float fogEnd = 200.0f;
    Color skyTopColor{0.25f, 0.45f, 0.8f, 1.0f};
    Color skyHorizonColor{0.75f, 0.82f, 0.9f, 1.0f};

    static RenderSettings* active();  // the most recently enabled one

    void OnEnable() override;
    void OnDisable() override;
};

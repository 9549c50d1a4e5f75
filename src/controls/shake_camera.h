// ShakeCamera: a decaying random rotation shake of the object it sits on
// (bomb blasts shake the view through the static instance).
#pragma once

#include "platform/core/component.h"

class ShakeCamera : public Component {
public:
    bool debugMode = false;  // shake with the configured values when enabled
    float shakeAmount = 0.0f;    // degrees
    float shakeDuration = 0.0f;
    float shakePercentage = 0.0f;
    float startAmount = 0.0f, startDuration = 0.0f;
    bool isRunning = false;
    bool smooth = false;
    float smoothAmount = 5.0f;

    static inline Ref<ShakeCamera> instance;  // the first enabled one

    void OnEnable() override;
    // Adds to the remaining amount and duration and restarts the decay from the sums.
    void ShakeCameraMine(float amount, float duration);
    void ShakeCameraMine();

private:
    Routine shake();
};

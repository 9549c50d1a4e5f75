// AudioListener: the ears of the scene, usually on the camera. 3D sources are
// placed and attenuated relative to the most recently enabled one. The master
// volume is process-wide, like the sound setting it follows, and survives
// scene loads.
#pragma once

#include "platform/core/component.h"

class AudioListener : public Component {
public:
    static float volume();
    static void setVolume(float volume);  // clamped to 0..1

    void OnEnable() override;
    void OnDisable() override;
};

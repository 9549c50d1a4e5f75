// PlantedBombBehaviour: a planted bomb. Enabled, it beeps and becomes the
// bomb the countdown blasts; the blast counts it for the level, shakes the
// view, opens the hurdles around it and kills a player still in reach.
#pragma once

#include "mission/planted_bomb.h"
#include "platform/audio/audio_clip_ref.h"
#include "platform/core/ref.h"

#include <string>
#include <vector>

class AudioSource;
class Collider;
class Text;

class PlantedBombBehaviour : public PlantedBomb {
public:
    std::string blastEffect;  // template spawned at the bomb
    Ref<Text> showDigit;
    Ref<AudioSource> audioSource;
    AudioClipRef beepSound = "beep";
    AudioClipRef fastBeepSound = "fast_beep";
    float shakeCameraAmount = 10.0f;
    float shakeCameraTime = 5.0f;
    float sphereRadiusForBlast = 5.0f;
    // Kept for the scene data; the blast does not read them.
    float bombExplosionTime = 15.0f;
    float sphereRadiusForDetection = 2.0f;
    bool isStartBombTime = false;

    void OnEnable() override;
    void OnDisable() override;

    void BlastBomb() override;
    void PlayBeepSound(bool isFastBeep) override;
    void SetString(const std::string& bombDigits);
    void OpenPath();
    void PlantBomd(Transform* bombPosition);

private:
    std::vector<Collider*> nearby_;
};

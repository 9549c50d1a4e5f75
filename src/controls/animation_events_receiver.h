// AnimationEventsReceiver: the keypad of the bomb in the animated hands. The
// hands animation fires one BombButtonPress per key it types; each adds a
// random digit to the code shown on the bomb.
#pragma once

#include "platform/audio/audio_clip_ref.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

#include <string>

class AudioSource;
class Text;

class AnimationEventsReceiver : public Component {
public:
    AudioClipRef buttonPressSound = "click";
    Ref<AudioSource> audioSource;
    Ref<Text> showDigit;
    int number = 0;
    std::string numberString;

    void BombButtonPress();
    void EmptyString();
    const std::string& GetBombDigits() const { return numberString; }
};

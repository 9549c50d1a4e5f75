/*
 * Moves the mixer on by unscaled frame time with no sound device, unless paused.
 */
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_mixer.h"

void NullAudioBackend::frame(AudioMixer& mixer, float unscaledDelta)
{
    if (!paused_) mixer.advance(unscaledDelta);
}

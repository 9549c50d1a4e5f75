// AudioSource: plays a clip from its object. One main clip (Play, Stop,
// Pause, loop, time) plus any number of one-shots layered over it. 3D
// placement follows the object while spatialBlend is above 0. Disabling the
// source stops everything it plays.
#pragma once

#include "platform/audio/audio_clip_ref.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

#include <cstdint>

class AudioSource : public Component {
public:
    // Scene fields.
    AudioClipRef clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = true;  // plays `clip` each time the source is enabled
    bool mute = false;
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    AudioSource();

    void OnEnable() override;
    void OnDisable() override;

    void Play();
    void Stop();  // the one-shots too
    void Pause();
    void UnPause();
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);

    // The main clip or a one-shot is sounding (a paused main clip is not).
    bool isPlaying() const;
    float time() const;  // seconds into the main clip
    void setTime(float seconds);

    // A 3D one-shot at a world point, owned by no object.
    static void PlayClipAtPoint(const AudioClipRef& clip, const Vec3& position, float volume = 1.0f);

    // The current settings as the mixer takes them.
    VoiceSettings voiceSettings() const;
    VoiceId mainVoice() const { return main_; }
    std::uint64_t owner() const { return owner_; }

private:
    friend class AudioService;
    std::uint64_t owner_;
    VoiceId main_;
    int sourceSlot_ = -1;
};

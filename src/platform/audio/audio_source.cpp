/*
 * Plays sounds for a component by handing clips and a snapshot of its settings to the service's
 * mixer. Each source takes its own owner number, which ties its voices together for stopping and
 * for isPlaying, while main_ holds only the voice started by Play. Field changes reach running
 * voices when AudioService::sync next asks for voiceSettings. Without a live service, the playback
 * calls do nothing and the queries return false or zero.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_service.h"
#include "platform/core/game_object.h"
#include "platform/data/component_registration.h"

namespace {
// Starts at 1 because the mixer reads owner 0 as no owner.
std::uint64_t g_nextOwner = 1;
}

AudioSource::AudioSource() : owner_(g_nextOwner++) {}

void AudioSource::OnEnable()
{
    if (AudioService* s = AudioService::current()) s->addSource(*this);
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable()
{
    if (AudioService* s = AudioService::current()) {
        s->mixer().stopOwner(owner_);
        s->removeSource(*this);
    }
    main_ = {};
}

VoiceSettings AudioSource::voiceSettings() const
{
    VoiceSettings v;
    v.volume = volume;
    v.pitch = pitch;
    v.loop = loop;
    v.mute = mute;
    v.spatialBlend = spatialBlend;
    v.position = spatialBlend > 0.0f ? transform().position() : Vec3(0, 0, 0);
    v.minDistance = minDistance;
    v.maxDistance = maxDistance;
    v.owner = owner_;
    return v;
}

void AudioSource::Play()
{
    AudioService* s = AudioService::current();
    if (!s || !isActiveAndEnabled()) return;
    // Play restarts rather than layers: the previous main voice ends first, while one-shots carry
    // on.
    s->mixer().stop(main_);
    main_ = s->mixer().play(clip.clip(), voiceSettings());
}

void AudioSource::Stop()
{
    if (AudioService* s = AudioService::current()) s->mixer().stopOwner(owner_);
    main_ = {};
}

void AudioSource::Pause()
{
    // Only the main voice pauses; one-shots run on, so isPlaying can still return true.
    if (AudioService* s = AudioService::current()) s->mixer().setPaused(main_, true);
}

void AudioSource::UnPause()
{
    if (AudioService* s = AudioService::current()) s->mixer().setPaused(main_, false);
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale)
{
    AudioService* s = AudioService::current();
    if (!s || !isActiveAndEnabled()) return;
    VoiceSettings v = voiceSettings();
    v.loop = false;
    v.volumeScale = volumeScale;
    // The id is dropped, so a one-shot cannot be paused or moved individually; Stop and OnDisable
    // still reach it through its owner number.
    s->mixer().play(oneShot.clip(), v);
}

bool AudioSource::isPlaying() const
{
    AudioService* s = AudioService::current();
    return s && s->mixer().ownerPlaying(owner_);
}

float AudioSource::time() const
{
    AudioService* s = AudioService::current();
    return s ? static_cast<float>(s->mixer().time(main_)) : 0.0f;
}

void AudioSource::setTime(float seconds)
{
    if (AudioService* s = AudioService::current()) s->mixer().setTime(main_, seconds);
}

void AudioSource::PlayClipAtPoint(const AudioClipRef& clip, const Vec3& position, float volume)
{
    AudioService* s = AudioService::current();
    if (!s) return;
    // The owner stays 0, so the sound belongs to no source: it keeps this position, and stopping
    // or disabling a source does not touch it.
    VoiceSettings v;
    v.volume = volume;
    v.spatialBlend = 1.0f;
    v.position = position;
    s->mixer().play(clip.clip(), v);
}

LONGSHOT_COMPONENT(AudioSource)
{
    r.field("clip", &AudioSource::clip);
    r.field("volume", &AudioSource::volume);
    r.field("pitch", &AudioSource::pitch);
    r.field("loop", &AudioSource::loop);
    r.field("playOnAwake", &AudioSource::playOnAwake);
    r.field("mute", &AudioSource::mute);
    r.field("spatialBlend", &AudioSource::spatialBlend);
    r.field("minDistance", &AudioSource::minDistance);
    r.field("maxDistance", &AudioSource::maxDistance);
    r.op("Play", &AudioSource::Play);
    r.op("Stop", &AudioSource::Stop);
    r.op("Pause", &AudioSource::Pause);
    r.op("UnPause", &AudioSource::UnPause);
}

/*
 * Keeps the process-wide master volume and tells the audio service which listener is in use as
 * components are enabled and disabled.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_service.h"
#include "platform/data/component_registration.h"

#include <algorithm>

namespace {
float g_volume = 1.0f;
}

float AudioListener::volume() { return g_volume; }

void AudioListener::setVolume(float volume)
{
    // Stored even when no service is running; AudioService::sync copies it to the mixer later.
    g_volume = std::clamp(volume, 0.0f, 1.0f);
    // At once, so a muted pause menu is silent this very frame.
    if (AudioService* s = AudioService::current()) s->mixer().setMasterVolume(g_volume);
}

void AudioListener::OnEnable()
{
    if (AudioService* s = AudioService::current()) s->setListener(this);
}

void AudioListener::OnDisable()
{
    if (AudioService* s = AudioService::current()) s->dropListener(this);
}

LONGSHOT_COMPONENT(AudioListener) {}

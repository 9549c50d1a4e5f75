/*
 * Connects the game's audio sources to the mixer and picks the back-end that drives it. Sources
 * sit in a flat list, each holding its own index, so adding and removing need no search. Every
 * frame, beginFrame hands the mixer and the elapsed time to the back-end, and later sync() pushes
 * the listener, master volume and source settings. The factory at the bottom starts with the null
 * back-end and swaps in a device only when the options ask for audio and one opens.
 */
#include "platform/audio/audio_service.h"

#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sdl_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/runtime/runtime.h"

AudioService::AudioService(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend))
{
    // A null argument falls back to the null back-end, so the later calls can dereference backend_
    // unchecked.
    if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
    sources_.reserve(64);
}

AudioService::~AudioService()
{
    // This setting is static and would otherwise outlive the service whose factory chose it.
    AudioClips::setDeferSynthesis(false);
    // The device stops pulling before the mixer it reads from goes.
    backend_.reset();
    // A source may outlive the service; with -1 it counts as unregistered and a later service can
    // add it.
    for (AudioSource* s : sources_) s->sourceSlot_ = -1;
}

AudioService* AudioService::current()
{
    Engine* e = Engine::current();
    return e ? e->service<AudioService>() : nullptr;
}

void AudioService::addSource(AudioSource& source)
{
    if (source.sourceSlot_ >= 0) return;
    source.sourceSlot_ = static_cast<int>(sources_.size());
    sources_.push_back(&source);
}

void AudioService::removeSource(AudioSource& source)
{
    const int slot = source.sourceSlot_;
    // The slot must really hold this source, or the swap below would evict another one.
    if (slot < 0 || slot >= static_cast<int>(sources_.size()) || sources_[static_cast<std::size_t>(slot)] != &source) return;
    AudioSource* last = sources_.back();
    sources_[static_cast<std::size_t>(slot)] = last;
    // The last source fills the gap: removing slot 0 of three moves slot 2 there. When the source
    // is itself the last, this writes its old slot back, so the reset to -1 has to come
    // afterwards.
    last->sourceSlot_ = slot;
    sources_.pop_back();
    source.sourceSlot_ = -1;
}

void AudioService::setListener(AudioListener* listener) { listener_ = listener; }

void AudioService::dropListener(AudioListener* listener)
{
    // A listener that has already been replaced must not clear its successor.
    if (listener_ == listener) listener_ = nullptr;
}

void AudioService::beginFrame()
{
    // At the start of the next frame, so a sound started in some frame has
    // moved on by exactly the time simulated since.
    backend_->frame(mixer_, Time::unscaledDeltaTime());
}

void AudioService::afterLateUpdate(float) { sync(); }

void AudioService::sync()
{
    mixer_.setMasterVolume(AudioListener::volume());
    if (listener_) mixer_.setListener(listener_->transform().position(), listener_->transform().rotation());
    for (AudioSource* s : sources_) mixer_.updateOwner(s->owner(), s->mainVoice(), s->voiceSettings());
}

void AudioService::applicationPause(bool paused) { backend_->setPaused(paused); }

bool AudioService::openDevice(std::string& error)
{
    auto device = SdlAudioBackend::open(mixer_, error);
    if (!device) return false;
    // The old back-end goes only once the device is open, so a failed open leaves it in place.
    backend_ = std::move(device);
    return true;
}

LONGSHOT_SERVICE(AudioService, 50, [](const RuntimeOptions& o, Engine&) -> std::unique_ptr<EngineService> {
    auto service = std::make_unique<AudioService>(std::make_unique<NullAudioBackend>());
    if (o.audio) {
        std::string error;
        if (service->openDevice(error)) Log::info("Audio: device open at ", service->mixer().outputRate(), " Hz");
        else Log::warning("Audio: no device (", error, "); sounds play silently");
    }
    // Nothing will be heard: sounds loaded from now on keep only their length.
    AudioClips::setDeferSynthesis(!service->mixer().audible());
    return service;
});

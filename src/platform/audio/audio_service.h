// The audio service: owns the mixer and its back-end (the SDL device when
// the runtime asks for audio and a device opens, the null back-end
// otherwise). Each frame, after the late calls, it copies the listener's
// place, the master volume and every enabled source's settings to the mixer.
#pragma once

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/engine_service.h"

#include <memory>
#include <string>
#include <vector>

class AudioSource;
class AudioListener;

class AudioService : public EngineService {
public:
    explicit AudioService(std::unique_ptr<AudioBackend> backend);
    ~AudioService() override;

    // The live engine's service, or null (no engine, or audio not set up).
    static AudioService* current();

    // Swaps the null back-end for the SDL device; false (with the reason) when none opens.
    bool openDevice(std::string& error);

    AudioMixer& mixer() { return mixer_; }
    AudioBackend& backend() { return *backend_; }

    void addSource(AudioSource& source);
    void removeSource(AudioSource& source);
    void setListener(AudioListener* listener);
    void dropListener(AudioListener* listener);

    void beginFrame() override;
    void afterLateUpdate(float dt) override;
    void applicationPause(bool paused) override;

    // Pushes the listener, master volume and source settings to the mixer now.
    void sync();

private:
    AudioMixer mixer_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> sources_;
    AudioListener* listener_ = nullptr;
};

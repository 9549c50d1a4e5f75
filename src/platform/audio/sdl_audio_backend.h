// The SDL2 audio device: a float stereo stream whose callback mixes the
// voices on SDL's audio thread.
#pragma once

#include "platform/audio/audio_backend.h"

#include <cstdint>
#include <memory>
#include <string>

class SdlAudioBackend : public AudioBackend {
public:
    // Null (with the reason) when there is no device to open.
    static std::unique_ptr<SdlAudioBackend> open(AudioMixer& mixer, std::string& error);
    ~SdlAudioBackend() override;

    const char* name() const override { return "sdl"; }
    void frame(AudioMixer&, float) override {}
    void setPaused(bool paused) override;

private:
    SdlAudioBackend() = default;
    static void callback(void* user, unsigned char* stream, int bytes);

    std::uint32_t device_ = 0;
    AudioMixer* mixer_ = nullptr;
    int channels_ = 2;
};

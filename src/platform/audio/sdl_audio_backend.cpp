/*
 * Opens an SDL output device and lets SDL's audio thread pull samples straight from the mixer. The
 * mixer is borrowed, so it has to outlive this object.
 */
#include "platform/audio/sdl_audio_backend.h"

#include "platform/audio/audio_mixer.h"

#include <SDL.h>

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(AudioMixer& mixer, std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
    b->mixer_ = &mixer;
    SDL_AudioSpec want{}, have{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::callback;
    // The callback gets the heap object's address, which stays the same when the unique_ptr is
    // moved to the caller.
    want.userdata = b.get();
    // Only the rate may differ from the request; SDL converts format and channels itself, so the
    // callback can rely on float samples.
    b->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (b->device_ == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    b->channels_ = have.channels;
    mixer.setOutputRate(have.freq);
    mixer.setAudible(true);
    // SDL opens devices paused. Starting last means the first callback already sees the channel
    // count and output rate.
    SDL_PauseAudioDevice(b->device_, 0);
    return b;
}

SdlAudioBackend::~SdlAudioBackend()
{
    if (mixer_) mixer_->setAudible(false);
    // Closing waits for a running callback to finish, so the mixer is not read after this.
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::setPaused(bool paused)
{
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioBackend::callback(void* user, unsigned char* stream, int bytes)
{
    auto* self = static_cast<SdlAudioBackend*>(user);
    // For stereo, 8192 bytes are 2048 floats, or 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float)) / self->channels_;
    self->mixer_->mix(reinterpret_cast<float*>(stream), frames, self->channels_);
}

// Where the mix goes. The device back-end pulls it from the audio thread in
// real time; the null back-end (headless runs, tests, no device) only moves
// the voices along by each frame's time, so playback positions and
// isPlaying behave the same without a sound card.
#pragma once

class AudioMixer;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // Once per frame with the frame's real (unscaled) time.
    virtual void frame(AudioMixer& mixer, float unscaledDelta) = 0;
    virtual void setPaused(bool paused) = 0;
};

class NullAudioBackend : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    void frame(AudioMixer& mixer, float unscaledDelta) override;
    void setPaused(bool paused) override { paused_ = paused; }

private:
    bool paused_ = false;
};

// The mixer: a fixed set of voices (a clip playing at a position with its
// volume, pitch, loop and 3D placement) summed into an output buffer, scaled
// by the master volume. The audio thread calls mix(); the null back-end calls
// advance() to move the voices along in simulated time without output; the
// game thread starts, stops and updates voices. Every call takes the one lock.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>

struct VoiceId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: no voice
    explicit operator bool() const { return generation != 0; }
};

struct VoiceSettings {
    float volume = 1.0f;         // the source's volume
    float volumeScale = 1.0f;    // one-shots: the volume they were played at
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    float spatialBlend = 0.0f;   // 0: flat stereo, 1: placed and attenuated in the world
    Vec3 position{0, 0, 0};
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    std::uint64_t owner = 0;     // the source it belongs to (0: none)
};

// A sound that started playing, as an ear notices it.
struct SoundStart {
    std::uint64_t order = 0;   // counts up with every start, never reused
    std::string_view clip;     // the clip's name (the clip library outlives the voice)
    Vec3 position{0, 0, 0};
    bool placed = false;       // it comes from a place in the world (spatial blend above 0)
    float volume = 0.0f;       // the source's volume times the one-shot's scale
};

class AudioMixer {
public:
    static constexpr int kMaxVoices = 64;

    explicit AudioMixer(int outputRate = AudioClip::kSampleRate) : outputRate_(outputRate) {}

    void setOutputRate(int rate);
    int outputRate() const { return outputRate_; }
    // Set while a device pulls the mix: a clip's samples are then made when
    // it starts, on the caller's thread, never on the audio thread.
    void setAudible(bool audible) { audible_ = audible; }
    bool audible() const { return audible_; }

    // When every voice is busy the oldest non-looping one makes way.
    VoiceId play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings, double startSeconds = 0);
    void stop(VoiceId id);
    void stopOwner(std::uint64_t owner);
    void setPaused(VoiceId id, bool paused);
    // Copies volume, pitch, loop, mute and placement to every voice of the owner
    // (one-shots keep their own volume scale; only the main voice takes loop).
    void updateOwner(std::uint64_t owner, VoiceId mainVoice, const VoiceSettings& settings);

    bool playing(VoiceId id) const;  // started, not ended or stopped (paused counts)
    bool paused(VoiceId id) const;
    bool ownerPlaying(std::uint64_t owner) const;  // any unpaused voice of the owner
    double time(VoiceId id) const;   // seconds into the clip
    void setTime(VoiceId id, double seconds);
    int activeVoices() const;
    // The sounds started after `afterOrder` that still play, oldest first; at
    // most `capacity` of the oldest are written to out. Returns how many.
    int startedSince(std::uint64_t afterOrder, SoundStart* out, int capacity) const;
    // The order of the latest start (0 before the first).
    std::uint64_t lastStartOrder() const;

    void setListener(const Vec3& position, const Quat& rotation);
    void setMasterVolume(float volume);
    float masterVolume() const;

    // Writes `frames` interleaved frames of `channels` (1 or 2) into out and
    // moves the voices on.
    void mix(float* out, int frames, int channels);
    // Moves the voices on by this many seconds of output, producing nothing.
    void advance(double seconds);

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        double position = 0;  // clip frames
        std::uint32_t generation = 0;
        std::uint64_t startOrder = 0;
        bool active = false;
        bool paused = false;
    };

    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    void gains(const Voice& v, float& left, float& right) const;
    // False when the voice ran off its end (and was not looping).
    bool step(Voice& v, double frames) const;
    void end(Voice& v);

    mutable std::mutex mutex_;
    std::array<Voice, kMaxVoices> voices_{};
    std::uint32_t nextGeneration_ = 1;
    std::uint64_t nextStart_ = 1;
    int outputRate_;
    float master_ = 1.0f;
    bool audible_ = false;
    Vec3 listenerPosition_{0, 0, 0};
    Vec3 listenerRight_{1, 0, 0};
    bool fullReported_ = false;
};

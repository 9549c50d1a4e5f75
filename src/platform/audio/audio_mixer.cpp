/*
 * Keeps a fixed set of voices and either mixes them into an output buffer or just moves them along
 * in time. play fills a slot and returns an id of slot and generation; later calls use it to reach
 * the voice, and an outdated id finds nothing. Positions are counted in clip frames, and both mix
 * and advance move them through step. One mutex guards the voices, listener and volume; private
 * helpers such as find, end, gains and step expect the caller to hold it.
 */
#include "platform/audio/audio_mixer.h"

#include "platform/core/log.h"

#include <algorithm>
#include <cmath>

void AudioMixer::setOutputRate(int rate)
{
    std::lock_guard lock(mutex_);
    // mix divides by this rate, so zero or a negative value falls back to the clip rate.
    outputRate_ = rate > 0 ? rate : AudioClip::kSampleRate;
}

AudioMixer::Voice* AudioMixer::find(VoiceId id)
{
    if (!id || id.slot >= voices_.size()) return nullptr;
    Voice& v = voices_[id.slot];
    // The generation check keeps an old id from touching a newer sound that has taken over the
    // same slot.
    return v.active && v.generation == id.generation ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::find(VoiceId id) const { return const_cast<AudioMixer*>(this)->find(id); }

void AudioMixer::end(Voice& v)
{
    v.active = false;
    v.paused = false;
    // The clip is held by the clip library too, so this never frees it on the audio thread.
    v.clip.reset();
}

VoiceId AudioMixer::play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings, double startSeconds)
{
    if (!clip || clip->frames() == 0) return {};
    // Deferred samples are made before the lock is taken, so a slow synthesis does not hold up
    // mix, which needs the same mutex.
    if (audible_) clip->pcm();
    std::lock_guard lock(mutex_);
    Voice* slot = nullptr;
    for (Voice& v : voices_)
        if (!v.active) {
            slot = &v;
            break;
        }
    if (!slot) {
        // With no free slot, the non-looping voice that started first is replaced. Loops are never
        // displaced, so if all voices loop the new sound is dropped and an empty id returned.
        for (Voice& v : voices_)
            if (!v.settings.loop && (!slot || v.startOrder < slot->startOrder)) slot = &v;
        if (!slot) return {};
        if (!fullReported_) {
            fullReported_ = true;
            Log::warning("Audio: all ", kMaxVoices, " voices busy; the oldest sound makes way");
        }
        end(*slot);
    }
    slot->clip = std::move(clip);
    slot->settings = settings;
    // Clamped to the last frame: starting at 0.5 s at 44100 Hz asks for frame 22050, but a clip of
    // 10000 frames starts at 9999.
    slot->position = std::clamp(startSeconds * slot->clip->sampleRate, 0.0, static_cast<double>(slot->clip->frames() - 1));
    slot->generation = nextGeneration_++;
    // When the counter wraps to 0 it moves on to 1, so wrapping does not hand out generation 0.
    if (nextGeneration_ == 0) nextGeneration_ = 1;
    slot->startOrder = nextStart_++;
    slot->active = true;
    slot->paused = false;
    return {static_cast<std::uint32_t>(slot - voices_.data()), slot->generation};
}

void AudioMixer::stop(VoiceId id)
{
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) end(*v);
}

void AudioMixer::stopOwner(std::uint64_t owner)
{
    if (owner == 0) return;
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.active && v.settings.owner == owner) end(v);
}

void AudioMixer::setPaused(VoiceId id, bool paused)
{
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) v->paused = paused;
}

// Applies new settings to every voice of the owner, but each voice keeps its own volumeScale. Only
// the main voice takes the new loop flag, so making the owner loop does not make its other sounds
// repeat.
void AudioMixer::updateOwner(std::uint64_t owner, VoiceId mainVoice, const VoiceSettings& s)
{
    if (owner == 0) return;
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (!v.active || v.settings.owner != owner) continue;
        const bool isMain = mainVoice && i == mainVoice.slot && v.generation == mainVoice.generation;
        const float scale = v.settings.volumeScale;
        const bool loop = v.settings.loop;
        v.settings = s;
        v.settings.volumeScale = scale;
        v.settings.loop = isMain ? s.loop : loop;
    }
}

// A paused voice still counts as playing here, whereas ownerPlaying leaves paused voices out.
bool AudioMixer::playing(VoiceId id) const
{
    std::lock_guard lock(mutex_);
    return find(id) != nullptr;
}

bool AudioMixer::paused(VoiceId id) const
{
    std::lock_guard lock(mutex_);
    const Voice* v = find(id);
    return v && v->paused;
}

bool AudioMixer::ownerPlaying(std::uint64_t owner) const
{
    if (owner == 0) return false;
    std::lock_guard lock(mutex_);
    for (const Voice& v : voices_)
        if (v.active && !v.paused && v.settings.owner == owner) return true;
    return false;
}

double AudioMixer::time(VoiceId id) const
{
    std::lock_guard lock(mutex_);
    const Voice* v = find(id);
    return v ? v->position / v->clip->sampleRate : 0.0;
}

void AudioMixer::setTime(VoiceId id, double seconds)
{
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id))
        v->position = std::clamp(seconds * v->clip->sampleRate, 0.0, static_cast<double>(v->clip->frames() - 1));
}

int AudioMixer::activeVoices() const
{
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const Voice& v : voices_) n += v.active ? 1 : 0;
    return n;
}

// Reports, oldest first, voices started after afterOrder that are still active; sounds that have
// already ended or been replaced are absent. The clip names are views into the clips, so they must
// not outlive them.
int AudioMixer::startedSince(std::uint64_t afterOrder, SoundStart* out, int capacity) const
{
    if (!out || capacity <= 0) return 0;
    std::lock_guard lock(mutex_);
    // Few voices: pick the oldest remaining start each round, no sorting buffer.
    int n = 0;
    std::uint64_t after = afterOrder;
    while (n < capacity) {
        const Voice* next = nullptr;
        for (const Voice& v : voices_)
            if (v.active && v.startOrder > after && (!next || v.startOrder < next->startOrder)) next = &v;
        if (!next) break;
        SoundStart& s = out[n++];
        s.order = next->startOrder;
        s.clip = next->clip ? std::string_view(next->clip->name) : std::string_view();
        s.position = next->settings.position;
        s.placed = next->settings.spatialBlend > 0.0f;
        s.volume = next->settings.volume * next->settings.volumeScale;
        // Raising the bar to the order just reported makes the next round pick its successor. With
        // orders 5, 7 and 9 active and afterOrder 5, the rounds give 7, then 9, then stop.
        after = next->startOrder;
    }
    return n;
}

std::uint64_t AudioMixer::lastStartOrder() const
{
    std::lock_guard lock(mutex_);
    return nextStart_ - 1;
}

void AudioMixer::setListener(const Vec3& position, const Quat& rotation)
{
    std::lock_guard lock(mutex_);
    listenerPosition_ = position;
    // Only the listener's right-hand direction is kept, since panning needs just a dot product
    // with it.
    listenerRight_ = rotation * math::kRight;
}

void AudioMixer::setMasterVolume(float volume)
{
    std::lock_guard lock(mutex_);
    master_ = std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixer::masterVolume() const
{
    std::lock_guard lock(mutex_);
    return master_;
}

void AudioMixer::gains(const Voice& v, float& left, float& right) const
{
    const VoiceSettings& s = v.settings;
    const float base = s.mute ? 0.0f : s.volume * s.volumeScale;
    left = right = base;
    const float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
    if (blend <= 0.0f) return;
    const Vec3 d = s.position - listenerPosition_;
    const float distance = glm::length(d);
    // Inverse-distance roll-off between the two distances, like most engines' default.
    const float minD = std::max(s.minDistance, 0.01f);
    // Attenuation stops falling at the far distance rather than reaching silence. With distances 1
    // and 10, a source 4 away gets 1/4, and one 50 away gets 1/10.
    const float clamped = std::clamp(distance, minD, std::max(s.maxDistance, minD));
    const float attenuation = minD / clamped;
    // At almost zero distance there is no usable direction, so the sound is centred and the
    // division avoided.
    const float pan = distance > 1e-4f ? std::clamp(glm::dot(d / distance, listenerRight_), -1.0f, 1.0f) : 0.0f;
    // Panning only lowers the far side: pan 0 leaves both at full attenuation, pan 0.5 halves the
    // left and leaves the right alone.
    const float l3 = attenuation * std::min(1.0f, 1.0f - pan);
    const float r3 = attenuation * std::min(1.0f, 1.0f + pan);
    left = base * (1.0f - blend + blend * l3);
    right = base * (1.0f - blend + blend * r3);
}

// Returns false when a non-looping voice has run out. Its position is then past the end, so the
// caller must end it before any sample is read again.
bool AudioMixer::step(Voice& v, double frames) const
{
    v.position += frames;
    const double length = v.clip->frames();
    if (v.position < length) return true;
    if (!v.settings.loop) return false;
    // fmod keeps the overshoot and copes with steps longer than the clip: length 100 and position
    // 250.5 gives 50.5.
    v.position = std::fmod(v.position, length);
    return true;
}

void AudioMixer::mix(float* out, int frames, int channels)
{
    channels = std::clamp(channels, 1, 2);
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * channels, 0.0f);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (!v.active || v.paused) continue;
        float gl, gr;
        gains(v, gl, gr);
        const float* s = v.clip->pcm();
        const int n = v.clip->frames();
        // Clip frames per output frame: a 44100 Hz clip at pitch 1 on a 48000 Hz output moves
        // 0.91875 each time. A negative pitch counts as 0, which holds the position.
        const double rate = static_cast<double>(std::max(v.settings.pitch, 0.0f)) * v.clip->sampleRate / outputRate_;
        for (int f = 0; f < frames; ++f) {
            const int i = static_cast<int>(v.position);
            const float frac = static_cast<float>(v.position - i);
            // Interpolation needs the following sample. At the last frame a loop blends towards
            // the first sample, and a one-shot repeats its own last one, so the read stays in
            // range.
            const int j = i + 1 < n ? i + 1 : (v.settings.loop ? 0 : i);
            const float x = s[i] + (s[j] - s[i]) * frac;
            if (channels == 2) {
                out[2 * f] += x * gl;
                out[2 * f + 1] += x * gr;
            } else {
                // Mono output takes the average of the two gains.
                out[f] += x * 0.5f * (gl + gr);
            }
            if (!step(v, rate)) {
                end(v);
                break;
            }
        }
    }
    const float m = master_;
    // The limit is applied after all voices are summed, so loud overlaps are cut off at full
    // scale.
    for (int i = 0; i < frames * channels; ++i) out[i] = std::clamp(out[i] * m, -1.0f, 1.0f);
}

// Moves voices as mix would, but without the output rate or any samples: 0.5 s at pitch 2 on a
// 44100 Hz clip is 44100 frames.
void AudioMixer::advance(double seconds)
{
    if (seconds <= 0) return;
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (!v.active || v.paused) continue;
        const double frames = seconds * std::max(v.settings.pitch, 0.0f) * v.clip->sampleRate;
        if (!step(v, frames)) end(v);
    }
}

/*
 * Puts off making a clip's samples until pcm() first needs them, while the frame count is known
 * from the start.
 */
#include "platform/audio/audio_clip.h"

std::shared_ptr<const AudioClip> AudioClip::deferred(std::string name, int frames, std::function<std::vector<float>()> make)
{
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->later_ = std::make_shared<Later>();
    clip->later_->frames = frames;
    clip->later_->make = std::move(make);
    return clip;
}

const float* AudioClip::pcm() const
{
    if (!later_) return samples.data();
    Later& l = *later_;
    // Concurrent callers wait for one make; if it throws, the next call tries again. The resize
    // keeps the promised length: 90 samples for 100 frames gain 10 zeros.
    std::call_once(l.once, [&l] {
        l.samples = l.make();
        l.samples.resize(static_cast<std::size_t>(l.frames), 0.0f);
        l.make = nullptr;
        l.done.store(true);
    });
    return l.samples.data();
}

bool AudioClip::made() const { return !later_ || later_->done.load(); }

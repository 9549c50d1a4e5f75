// A sound: mono float samples at a fixed rate, made from a recipe (see
// sound_recipe.h). Clips are shared and never change once made. A clip
// loaded while nothing can be heard (the null back-end) knows its length
// but makes its samples only when first mixed for a device.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct AudioClip {
    static constexpr int kSampleRate = 44100;

    std::string name;
    int sampleRate = kSampleRate;
    std::vector<float> samples;  // empty in a deferred clip: read them through pcm()

    // A clip of that many frames whose samples `make` gives on first use.
    static std::shared_ptr<const AudioClip> deferred(std::string name, int frames, std::function<std::vector<float>()> make);

    int frames() const { return later_ ? later_->frames : static_cast<int>(samples.size()); }
    float length() const { return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0.0f; }
    // The samples, made now if they were put off (safe from any thread).
    const float* pcm() const;
    // False while a deferred clip's samples are still unmade.
    bool made() const;

private:
    struct Later {
        int frames = 0;
        std::function<std::vector<float>()> make;
        std::once_flag once;
        std::vector<float> samples;
        std::atomic<bool> done{false};
    };
    std::shared_ptr<Later> later_;
};

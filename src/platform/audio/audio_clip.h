// A sound: mono float samples at a fixed rate, made at load time from a
// recipe (see sound_recipe.h). Clips are shared and never change once made.
#pragma once

#include <string>
#include <vector>

struct AudioClip {
    static constexpr int kSampleRate = 44100;

    std::string name;
    int sampleRate = kSampleRate;
    std::vector<float> samples;

    int frames() const { return static_cast<int>(samples.size()); }
    float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f; }
};

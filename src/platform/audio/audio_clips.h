// Where clips come from: each is synthesised once from its recipe
// data/sounds/<name>.json the first time it is asked for, then shared.
// Code (tests, tools) may supply a recipe's text under a name instead.
// While synthesis is deferred (nothing can be heard), a load reads and
// checks the recipe but the samples are made only if a device mixes them.
#pragma once

#include "platform/audio/audio_clip.h"

#include <memory>
#include <string>
#include <string_view>

class AudioClips {
public:
    // Null and the reason ("<file>: <json path>: <what>") when missing or broken.
    static std::shared_ptr<const AudioClip> load(std::string_view name, std::string* error = nullptr);
    // The same, but the failure is logged (once per name) instead of returned.
    static std::shared_ptr<const AudioClip> find(std::string_view name);

    static void addRecipeText(const std::string& name, std::string jsonText);
    static std::string recipeFile(std::string_view name);
    static void clear();
    static void setDeferSynthesis(bool deferred);
    static bool defersSynthesis();
};

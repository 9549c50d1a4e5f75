/*
 * Looks sounds up by name and caches the outcome, failures included, in one process-wide shelf.
 * Both load and find go through entryFor, which returns the cached entry or builds one from
 * supplied recipe text or else the recipe file. They differ only in whether an error is returned
 * or logged.
 */
#include "platform/audio/audio_clips.h"

#include "platform/core/text_file.h"
#include "platform/audio/sound_recipe.h"
#include "platform/core/log.h"
#include "platform/data/field_reader.h"
#include "platform/data/scene_loader.h"

#include <fstream>
#include <sstream>
#include <unordered_map>

namespace {

// The transparent hash, with std::equal_to<>, lets the maps be searched by string_view without
// building a std::string.
struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Entry {
    std::shared_ptr<const AudioClip> clip;
    std::string error;
    bool reported = false;
};

struct Shelf {
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> texts;
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> loaded;
    bool deferred = false;
};

Shelf& shelf()
{
    static Shelf s;
    return s;
}

// The reference stays valid while other names are added, as unordered_map does not move its
// elements, but not past an erase or clear of this entry. A failed name is not tried again until
// then.
Entry& entryFor(std::string_view name)
{
    Shelf& s = shelf();
    if (auto it = s.loaded.find(name); it != s.loaded.end()) return it->second;
    Entry e;
    const std::string file = AudioClips::recipeFile(name);
    std::string text;
    bool have = false;
    std::string readError;
    // Supplied text wins over a file of the same name, which is then not read.
    if (auto t = s.texts.find(name); t != s.texts.end()) {
        text = t->second;
        have = true;
    } else if (TextFile f = readTextFile(file); f.ok) {
        text = std::move(f.text);
        have = true;
    } else if (f.opened) {
        readError = f.error;
    }
    if (name.empty()) e.error = "empty sound name";
    else if (!readError.empty()) e.error = readError;
    else if (!have) e.error = file + ": cannot open the file";
    else {
        try {
            // The mode is fixed when the entry is built; changing it later leaves cached clips as
            // they are. The lambda owns copies of the name, text and path because it may run long
            // after this call.
            if (s.deferred) {
                // Checked now (a broken recipe still stops the load); the samples wait for a device.
                const int frames = SoundRecipe::frameCount(text, file);
                e.clip = AudioClip::deferred(std::string(name), frames, [n = std::string(name), text, file] {
                    return SoundRecipe::synthesize(n, text, file).samples;
                });
            } else {
                e.clip = std::make_shared<const AudioClip>(SoundRecipe::synthesize(std::string(name), text, file));
            }
        } catch (const SceneError& err) {
            e.error = err.what();
        }
    }
    return s.loaded.emplace(std::string(name), std::move(e)).first->second;
}

}  // namespace

std::string AudioClips::recipeFile(std::string_view name) { return SceneLoader::dataPath("sounds/" + std::string(name) + ".json"); }

std::shared_ptr<const AudioClip> AudioClips::load(std::string_view name, std::string* error)
{
    Entry& e = entryFor(name);
    if (error) *error = e.error;
    return e.clip;
}

std::shared_ptr<const AudioClip> AudioClips::find(std::string_view name)
{
    Entry& e = entryFor(name);
    if (!e.clip && !e.reported) {
        e.reported = true;
        Log::error("Sound \"", name, "\" not loaded: ", e.error);
    }
    return e.clip;
}

// Dropping the cached entry makes the next lookup use the new text and lets a new failure be
// logged. Anyone holding the old clip keeps it.
void AudioClips::addRecipeText(const std::string& name, std::string jsonText)
{
    shelf().texts[name] = std::move(jsonText);
    shelf().loaded.erase(name);
}

// Forgets clips and errors, but keeps supplied texts and the deferral setting.
void AudioClips::clear() { shelf().loaded.clear(); }

void AudioClips::setDeferSynthesis(bool deferred) { shelf().deferred = deferred; }

bool AudioClips::defersSynthesis() { return shelf().deferred; }

/*
 * Loads clips and animator controllers by name and keeps each outcome, success or failure, in one
 * shelf per type. A request goes through the shared load template, which answers from the shelf,
 * else parses text supplied by code, else reads the file. Supplying new text drops the stored
 * outcome for that name, so the next request parses again.
 */
#include "platform/anim/animation_library.h"

#include "platform/core/text_file.h"
#include "platform/core/log.h"
#include "platform/data/field_reader.h"
#include "platform/data/scene_loader.h"

#include <fstream>
#include <sstream>
#include <unordered_map>

namespace {

template <class T> struct Shelf {
    struct Entry {
        std::shared_ptr<const T> value;
        std::string error;
    };
    // StringHash with std::equal_to<> allows lookup by string_view without building a std::string.
    std::unordered_map<std::string, std::string, StringHash, std::equal_to<>> texts;  // supplied by code
    std::unordered_map<std::string, Entry, StringHash, std::equal_to<>> loaded;
};

Shelf<AnimationClip>& clips()
{
    static Shelf<AnimationClip> s;
    return s;
}

Shelf<AnimatorController>& controllers()
{
    static Shelf<AnimatorController> s;
    return s;
}

bool readText(const std::string& path, std::string& out)
{
    TextFile file = readTextFile(path);
    if (!file.ok) return false;
    out = std::move(file.text);
    return true;
}

// The returned reference stays valid while other names are added, since unordered_map does not
// move its elements, but erasing the entry ends it. fresh is true only for the call that did the
// loading.
template <class T>
const typename Shelf<T>::Entry& load(Shelf<T>& shelf, std::string_view name, const std::string& file, bool& fresh)
{
    fresh = false;
    if (auto it = shelf.loaded.find(name); it != shelf.loaded.end()) return it->second;
    fresh = true;
    typename Shelf<T>::Entry entry;
    std::string text;
    bool have = false;
    if (auto t = shelf.texts.find(name); t != shelf.texts.end()) {
        text = t->second;
        have = true;
    } else {
        have = readText(file, text);
    }
    if (!have) {
        entry.error = file + ": cannot open the file";
    } else {
        try {
            entry.value = std::make_shared<const T>(T::parse(std::string(name), text, file));
        } catch (const SceneError& e) {
            // The failure is stored as an entry with a null value, so a broken file is not read
            // again on each request.
            entry.error = e.what();
        }
    }
    return shelf.loaded.emplace(std::string(name), std::move(entry)).first->second;
}

}  // namespace

std::string AnimationLibrary::clipFile(std::string_view name) { return SceneLoader::dataPath("clips/" + std::string(name) + ".json"); }

std::string AnimationLibrary::controllerFile(std::string_view name)
{
    return SceneLoader::dataPath("animators/" + std::string(name) + ".json");
}

std::shared_ptr<const AnimationClip> AnimationLibrary::clip(std::string_view name)
{
    if (name.empty()) return nullptr;
    bool fresh = false;
    const auto& entry = load(clips(), name, clipFile(name), fresh);
    // Later requests for a broken clip return null silently, until its entry is dropped and it is
    // loaded again.
    if (fresh && !entry.value) Log::error("Animation clip \"", name, "\" not loaded: ", entry.error);
    return entry.value;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::controller(std::string_view name, std::string* error)
{
    bool fresh = false;
    const auto& entry = load(controllers(), name, controllerFile(name), fresh);
    // Written on success too, where it becomes empty, and repeated on every request for a broken
    // controller.
    if (error) *error = entry.error;
    return entry.value;
}

void AnimationLibrary::addClipText(const std::string& name, std::string jsonText)
{
    clips().texts[name] = std::move(jsonText);
    // Holders of the earlier clip keep it alive through their shared_ptr and do not see the new
    // text.
    clips().loaded.erase(name);
}

void AnimationLibrary::addControllerText(const std::string& name, std::string jsonText)
{
    controllers().texts[name] = std::move(jsonText);
    controllers().loaded.erase(name);
}

void AnimationLibrary::clear()
{
    // Texts supplied by code stay and still take precedence over files afterwards.
    clips().loaded.clear();
    controllers().loaded.clear();
}

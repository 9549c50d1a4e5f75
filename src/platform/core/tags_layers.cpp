/*
 * Keeps one process-wide table of tag names and 32 named layer slots, and answers name, number and
 * bit mask queries from it. Loading parses a JSON object and checks both lists in full before
 * handing them to the setters, so a rejected file leaves the table as it was. Queries read the
 * table as it stands, which means the preset names until something is loaded or set.
 */
#include "platform/core/tags_layers.h"

#include "platform/core/text_file.h"
#include "platform/core/log.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

struct Table {
    std::vector<std::string> tags{"Untagged"};
    // Slots without a preset name, such as 3, hold an empty string, which marks them as unused.
    std::vector<std::string> layers = [] {
        std::vector<std::string> l(TagsAndLayers::kMaxLayers);
        l[0] = "Default";
        l[1] = "TransparentFX";
        l[2] = "Ignore Raycast";
        l[4] = "Water";
        l[5] = "UI";
        return l;
    }();
};

// Built on first use, so a call made during another source file's static initialisation still
// finds the presets in place.
Table& table()
{
    static Table t;
    return t;
}

}  // namespace

bool TagsAndLayers::load(const std::string& path)
{
    const TextFile file = readTextFile(path);
    if (!file.ok) {
        if (file.opened) Log::error(file.error);
        else Log::error(path, ": cannot open the tag and layer table");
        return false;
    }
    // The last argument turns parse exceptions off; bad JSON comes back as a discarded value
    // instead.
    nlohmann::json doc = nlohmann::json::parse(file.text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::error(path, ": not a JSON object");
        return false;
    }
    std::vector<std::string> tags;
    if (auto it = doc.find("tags"); it != doc.end()) {
        if (!it->is_array()) {
            Log::error(path, ": /tags: expected an array of names");
            return false;
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            if (!(*it)[i].is_string()) {
                Log::error(path, ": /tags/", i, ": expected a string");
                return false;
            }
            tags.push_back((*it)[i].get<std::string>());
        }
    }
    std::vector<std::string> layers;
    if (auto it = doc.find("layers"); it != doc.end()) {
        if (!it->is_array() || it->size() > kMaxLayers) {
            Log::error(path, ": /layers: expected an array of at most 32 names (index = layer number)");
            return false;
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            if (!(*it)[i].is_string()) {
                Log::error(path, ": /layers/", i, ": expected a string (\"\" for an unused layer)");
                return false;
            }
            layers.push_back((*it)[i].get<std::string>());
        }
    }
    // The two lists differ when absent: without "tags" the tags shrink back to "Untagged", while a
    // missing or empty "layers" keeps the current layer names.
    setTags(std::move(tags));
    if (!layers.empty()) setLayers(layers);
    return true;
}

// Replaces the earlier tags rather than adding to them. Order is kept and repeats are dropped,
// including a listed "Untagged".
void TagsAndLayers::setTags(std::vector<std::string> tags)
{
    Table& t = table();
    t.tags = {"Untagged"};
    for (auto& tag : tags)
        if (std::find(t.tags.begin(), t.tags.end(), tag) == t.tags.end()) t.tags.push_back(std::move(tag));
}

void TagsAndLayers::setLayers(const std::vector<std::string>& layers)
{
    Table& t = table();
    // Slots past the end of the list keep their names: a list of 7 touches 0 to 6. An empty string
    // inside the list clears its slot.
    for (std::size_t i = 0; i < layers.size() && i < kMaxLayers; ++i) t.layers[i] = layers[i];
    // The built-in ones stay where every caller expects them.
    t.layers[0] = "Default";
    t.layers[2] = "Ignore Raycast";
}

bool TagsAndLayers::isTag(std::string_view tag)
{
    const auto& tags = table().tags;
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

int TagsAndLayers::layer(std::string_view name)
{
    // Without this an empty name would match the first unused slot, 3 in the preset table.
    if (name.empty()) return -1;
    const auto& layers = table().layers;
    // When two slots share a name, the lower number wins.
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& TagsAndLayers::layerName(int layer)
{
    // Static, because the caller gets a reference that must outlive this call.
    static const std::string none;
    if (layer < 0 || layer >= kMaxLayers) return none;
    return table().layers[static_cast<std::size_t>(layer)];
}

std::uint32_t TagsAndLayers::mask(std::initializer_list<std::string_view> names)
{
    std::uint32_t m = 0;
    for (auto n : names) {
        const int l = layer(n);
        // Unknown names add no bit. With the presets, "Default" and "UI" give 1 | 32 = 33. The
        // unsigned 1 keeps the shift to bit 31 well defined.
        if (l >= 0) m |= 1u << l;
    }
    return m;
}

const std::vector<std::string>& TagsAndLayers::tags() { return table().tags; }

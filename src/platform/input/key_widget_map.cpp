/*
 * Keeps a small list of key and widget pairs, filled from built-in values or from a JSON file.
 * Every key passes through canonicalKeyAlias before it is stored or looked up, so an alias and its
 * platform name share one entry. A table read from a file replaces the built-in one as a whole;
 * the two are not merged.
 */
#include "platform/input/key_widget_map.h"

#include "platform/input/input_state.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

KeyWidgetMap KeyWidgetMap::defaults()
{
    KeyWidgetMap m;
    m.set("Space", "Fire");
    m.set("R", "Reload");
    m.set("Z", "Zoom");
    m.set("G", "Throw");
    m.set("Escape", "Pause");
    return m;
}

bool KeyWidgetMap::load(const std::string& path, KeyWidgetMap& out, std::string& error)
{
    // Set first, so the early successes below return the defaults, and a failure leaves them in
    // out too.
    out = defaults();
    if (!std::filesystem::exists(path)) return true;
    std::ifstream in(path);
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        error = path + ": not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        error = path + ": /: expected {\"keys\": {\"<key name>\": \"<widget object name>\"}}";
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "keys" && it.key() != "comment") {
            error = path + ": /" + it.key() + ": unknown key";
            return false;
        }
    const auto keys = doc.find("keys");
    if (keys == doc.end()) return true;
    if (!keys->is_object()) {
        error = path + ": /keys: expected an object of key name to widget object name";
        return false;
    }
    // Filled apart from out, so a bad entry halfway through can't leave half a table. An empty
    // "keys" object gives an empty map.
    KeyWidgetMap loaded;
    for (auto it = keys->begin(); it != keys->end(); ++it) {
        if (!it->is_string() || it->get<std::string>().empty()) {
            error = path + ": /keys/" + it.key() + ": expected a widget object name";
            return false;
        }
        loaded.set(it.key(), it->get<std::string>());
    }
    out = std::move(loaded);
    return true;
}

// The pointer leads into entries_, so it holds only until set() adds an entry or the map is
// replaced.
const std::string* KeyWidgetMap::widgetFor(std::string_view key) const
{
    key = canonicalKeyAlias(key);
    for (const auto& [k, widget] : entries_)
        if (sameKeyName(k, key)) return &widget;
    return nullptr;
}

void KeyWidgetMap::set(std::string_view key, std::string_view widget)
{
    key = canonicalKeyAlias(key);
    for (auto& [k, w] : entries_)
        if (sameKeyName(k, key)) {
            w = widget;
            return;
        }
    entries_.emplace_back(std::string(key), std::string(widget));
}

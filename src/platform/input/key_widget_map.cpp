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
    m.set("Escape", Widgets{"Resume", "Back", "Pause"});
    return m;
}

bool KeyWidgetMap::load(const std::string& path, KeyWidgetMap& out, std::string& error)
{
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
    KeyWidgetMap loaded;
    auto widgetName = [](const nlohmann::json& j) { return j.is_string() && !j.get<std::string>().empty(); };
    for (auto it = keys->begin(); it != keys->end(); ++it) {
        const std::string at = path + ": /keys/" + it.key();
        if (widgetName(*it)) {
            loaded.set(it.key(), it->get<std::string>());
            continue;
        }
        if (!it->is_array() || it->empty()) {
            error = at + ": expected a widget object name or a list of them";
            return false;
        }
        Widgets widgets;
        for (std::size_t i = 0; i < it->size(); ++i) {
            if (!widgetName((*it)[i])) {
                error = at + "/" + std::to_string(i) + ": expected a widget object name";
                return false;
            }
            widgets.push_back((*it)[i].get<std::string>());
        }
        loaded.set(it.key(), std::move(widgets));
    }
    out = std::move(loaded);
    return true;
}

const KeyWidgetMap::Widgets* KeyWidgetMap::widgetsFor(std::string_view key) const
{
    key = canonicalKeyAlias(key);
    for (const auto& [k, widgets] : entries_)
        if (sameKeyName(k, key)) return &widgets;
    return nullptr;
}

void KeyWidgetMap::set(std::string_view key, std::string_view widget) { set(key, Widgets{std::string(widget)}); }

void KeyWidgetMap::set(std::string_view key, Widgets widgets)
{
    key = canonicalKeyAlias(key);
    for (auto& [k, w] : entries_)
        if (sameKeyName(k, key)) {
            w = std::move(widgets);
            return;
        }
    entries_.emplace_back(std::string(key), std::move(widgets));
}

#include "platform/input/key_widget_map.h"

#include "platform/data/record_reader.h"
#include "platform/input/input_state.h"

#include <filesystem>
#include <fstream>
#include <iterator>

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
    out = defaults();
    if (!std::filesystem::exists(path)) return true;
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        FieldReader r(path);
        const Json doc = parseJsonText(text, r);
        const RecordReader file(doc, r, "a key table", {"keys"});
        file.at("keys", [&](const Json& keys) {
            if (!keys.is_object()) r.fail("expected an object of key name to widget object name");
            KeyWidgetMap loaded;
            for (auto it = keys.begin(); it != keys.end(); ++it) {
                FieldReader::Scope s(r, it.key());
                if (!it->is_string() || it->get<std::string>().empty()) r.fail("expected a widget object name");
                loaded.set(it.key(), it->get<std::string>());
            }
            out = std::move(loaded);
        });
    } catch (const SceneError& e) {
        error = e.what();
        return false;
    }
    return true;
}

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

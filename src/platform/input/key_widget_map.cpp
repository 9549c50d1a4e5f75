/*
 * Builds the table that turns a key into the list of widget names to try, either from built-in
 * defaults or from a JSON file. Storing and looking up both pass the key through canonicalKeyAlias
 * and sameKeyName, so an alias and its platform name, in whatever case, share one entry. A file's
 * table is collected apart and takes the place of the defaults whole; the two are not merged.
 */
#include "platform/input/key_widget_map.h"

#include "platform/core/text_file.h"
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
    m.set("F", "FlashBang");
    m.set("W", "MoveForward");
    m.set("S", "MoveBack");
    m.set("A", "MoveLeft");
    m.set("D", "MoveRight");
    m.set("Left Shift", "Run");
    m.set("C", "Crouch");
    m.set("Escape", Widgets{"Resume", "Back", "Pause"});
    return m;
}

bool KeyWidgetMap::load(const std::string& path, KeyWidgetMap& out, std::string& error)
{
    // Set first, so that a missing file, or an error found while reading the entries, leaves the
    // defaults in out.
    out = defaults();
    if (!std::filesystem::exists(path)) return true;
    const TextFile source = readTextFile(path);
    if (!source.ok) {
        error = source.opened ? source.error : path + ": cannot open the file";
        return false;
    }
    const std::string& text = source.text;
    try {
        FieldReader r(path);
        const Json doc = parseJsonText(text, r);
        const RecordReader file(doc, r, "a key table", {"keys"});
        auto widgetName = [](const Json& j) { return j.is_string() && !j.get<std::string>().empty(); };
        file.at("keys", [&](const Json& keys) {
            if (!keys.is_object()) r.fail("expected an object of key name to widget object name");
            // Starts empty: a file that lists only "R" leaves Space and the other default keys
            // without a widget.
            KeyWidgetMap loaded;
            for (auto it = keys.begin(); it != keys.end(); ++it) {
                FieldReader::Scope s(r, it.key());
                if (widgetName(*it)) {
                    loaded.set(it.key(), it->get<std::string>());
                    continue;
                }
                if (!it->is_array() || it->empty()) r.fail("expected a widget object name or a list of them");
                Widgets widgets;
                for (std::size_t i = 0; i < it->size(); ++i) {
                    FieldReader::Scope item(r, std::to_string(i));
                    if (!widgetName((*it)[i])) r.fail("expected a widget object name");
                    widgets.push_back((*it)[i].get<std::string>());
                }
                loaded.set(it.key(), std::move(widgets));
            }
            out = std::move(loaded);
        });
    } catch (const SceneError& e) {
        error = e.what();
        return false;
    }
    return true;
}

// The result points into entries_, so a later set() that adds a key may move the list and leave it
// dangling; use it before the table changes.
const KeyWidgetMap::Widgets* KeyWidgetMap::widgetsFor(std::string_view key) const
{
    key = canonicalKeyAlias(key);
    for (const auto& [k, widgets] : entries_)
        if (sameKeyName(k, key)) return &widgets;
    return nullptr;
}

void KeyWidgetMap::set(std::string_view key, std::string_view widget) { set(key, Widgets{std::string(widget)}); }

// Setting a key again replaces its whole list instead of adding to it: "Esc" after "Escape" leaves
// one entry with the newer widgets.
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

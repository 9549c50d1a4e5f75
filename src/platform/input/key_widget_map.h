// The desktop table of keys that press on-screen widgets by object name
// (Space presses "Fire" ...), read from data/settings/keys.json.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class KeyWidgetMap {
public:
    // Space "Fire", R "Reload", Z "Zoom", G "Throw", Escape "Pause".
    static KeyWidgetMap defaults();
    // False (error says file and JSON path) when the file is broken; a missing file gives the defaults.
    static bool load(const std::string& path, KeyWidgetMap& out, std::string& error);

    // The widget a key presses, or null.
    const std::string* widgetFor(std::string_view key) const;
    void set(std::string_view key, std::string_view widget);
    const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, std::string>> entries_;  // key name, widget object name
};

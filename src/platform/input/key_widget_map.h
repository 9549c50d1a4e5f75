// The desktop table of keys that press on-screen widgets by object name
// (Space presses "Fire" ...), read from data/settings/keys.json. A key may
// name several widgets: it presses the first of them that can be pressed, so
// Esc closes the pause menu ("Resume") or a panel ("Back") that is up, and
// otherwise opens the pause menu ("Pause").
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class KeyWidgetMap {
public:
    using Widgets = std::vector<std::string>;

    // Space "Fire", R "Reload", Z "Zoom", G "Throw", Escape "Resume", "Back" or "Pause".
    static KeyWidgetMap defaults();
    // False (error says file and JSON path) when the file is broken; a missing file gives the defaults.
    static bool load(const std::string& path, KeyWidgetMap& out, std::string& error);

    // The widgets a key presses, in the order they are tried, or null.
    const Widgets* widgetsFor(std::string_view key) const;
    void set(std::string_view key, std::string_view widget);
    void set(std::string_view key, Widgets widgets);
    const std::vector<std::pair<std::string, Widgets>>& entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, Widgets>> entries_;  // key name, widget object names
};

// Remote settings: booleans and integers by key, as a settings service would
// hand them out. Here they come from data/settings/remote.json ("values"), read
// once; tests set their own. An absent or wrongly typed key reads as the default.
#pragma once

#include <string>

class RemoteSettings {
public:
    static bool has(const std::string& key);
    static bool getBool(const std::string& key, bool defaultValue = false);
    static int getInt(const std::string& key, int defaultValue = 0);
    static void setBool(const std::string& key, bool value);
    static void setInt(const std::string& key, int value);
    static void reload();  // back to the file's values
};

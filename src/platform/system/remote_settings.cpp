/*
 * Keeps the settings in one JSON object in memory, filled from the file on first use. The getters
 * read it, the setters change only this copy, and reload replaces it with the file's values,
 * dropping whatever was set.
 */
#include "platform/system/remote_settings.h"

#include "platform/core/text_file.h"
#include "platform/system/app_paths.h"

#include <nlohmann/json.hpp>

namespace {
nlohmann::json& values()
{
    static nlohmann::json v;
    static bool read = false;
    if (!read) {
        // Set whether or not the read succeeds, so only reload tries a missing or broken file
        // again.
        read = true;
        const TextFile f = readTextFile(AppPaths::dataPath() + "/settings/remote.json");
        const nlohmann::json j = f.ok ? nlohmann::json::parse(f.text, nullptr, false) : nlohmann::json();
        v = j.is_object() && j.contains("values") && j["values"].is_object() ? j["values"] : nlohmann::json::object();
    }
    return v;
}
}  // namespace

// True for a value of another type too, where the getters still return the default.
bool RemoteSettings::has(const std::string& key) { return values().contains(key); }

bool RemoteSettings::getBool(const std::string& key, bool defaultValue)
{
    const nlohmann::json& v = values();
    // contains comes first because a const json must not be indexed by an absent key.
    return v.contains(key) && v[key].is_boolean() ? v[key].get<bool>() : defaultValue;
}

int RemoteSettings::getInt(const std::string& key, int defaultValue)
{
    const nlohmann::json& v = values();
    // 3.0 is not an integer here and gives the default.
    return v.contains(key) && v[key].is_number_integer() ? v[key].get<int>() : defaultValue;
}

void RemoteSettings::setBool(const std::string& key, bool value) { values()[key] = value; }
void RemoteSettings::setInt(const std::string& key, int value) { values()[key] = value; }

void RemoteSettings::reload()
{
    nlohmann::json& v = values();
    const TextFile f = readTextFile(AppPaths::dataPath() + "/settings/remote.json");
    const nlohmann::json j = f.ok ? nlohmann::json::parse(f.text, nullptr, false) : nlohmann::json();
    v = j.is_object() && j.contains("values") && j["values"].is_object() ? j["values"] : nlohmann::json::object();
}

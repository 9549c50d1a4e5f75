// The store as the game calls it: static reads and writes that go straight to
// the current back-end, with no caching, so every change is stored at once.
// The engine picks the back-end at start-up; until then (and in tests that set
// none) an internal memory store answers, so a read or write never crashes.
#pragma once

#include "platform/store/key_value_store.h"

#include <string>
#include <string_view>

class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Makes every write so far safe from a power loss too (see KeyValueStore::flush).
    static void Save();

    // Not owned; must outlive its use. nullptr returns to the internal memory store.
    static void setBackend(KeyValueStore* store);
    static KeyValueStore& backend();
};

// The null back-end of the key-value store: everything lives in memory and
// ends with the process. Used by headless tests and when no file can be written.
#pragma once

#include "platform/store/key_value_store.h"

#include <functional>
#include <map>

class MemoryStore final : public KeyValueStore {
public:
    int getInt(std::string_view key, int defaultValue) const override;
    float getFloat(std::string_view key, float defaultValue) const override;
    std::string getString(std::string_view key, std::string_view defaultValue = "") const override;

    void setInt(std::string_view key, int value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;

    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;

    std::vector<StoreEntry> entries() const override;
    bool persistent() const override { return false; }
    std::unique_ptr<StoreTransaction> beginTransaction() override;

private:
    class Transaction;

    void set(std::string_view key, StoreValue value);
    const StoreValue* find(std::string_view key) const;

    // std::less<> lets string_view keys look up without building a string.
    std::map<std::string, StoreValue, std::less<>> values_;
    bool inTransaction_ = false;
};

// The engine's persistent key-value store as the game sees it: a flat map from
// a key to one 32-bit int, 32-bit float or UTF-8 string. A read names its kind
// and a default; a key that is absent or holds another kind reads as the
// default. A write replaces whatever the key held, kind included.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

enum class StoreValueKind { Int, Float, String };

// The alternatives are in StoreValueKind order.
using StoreValue = std::variant<int, float, std::string>;

inline StoreValueKind kindOf(const StoreValue& value) { return static_cast<StoreValueKind>(value.index()); }

// "int", "float" or "string": the names the run report uses.
const char* storeValueKindName(StoreValueKind kind);

struct StoreEntry {
    std::string key;
    StoreValue value;

    StoreValueKind kind() const { return kindOf(value); }
    bool operator==(const StoreEntry&) const = default;
};

// A group of writes a back-end keeps whole or not at all. It rolls back when it
// ends without commit(); one begun inside another joins it and leaves the
// outer one to decide.
class StoreTransaction {
public:
    virtual ~StoreTransaction() = default;
    // False when it could not begin: writes would not be grouped, so skip them.
    virtual bool active() const = 0;
    // True when the writes are kept (or handed to the outer transaction).
    virtual bool commit() = 0;
};

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual int getInt(std::string_view key, int defaultValue) const = 0;
    virtual float getFloat(std::string_view key, float defaultValue) const = 0;
    virtual std::string getString(std::string_view key, std::string_view defaultValue = "") const = 0;

    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;

    virtual bool hasKey(std::string_view key) const = 0;
    virtual void deleteKey(std::string_view key) = 0;
    virtual void deleteAll() = 0;

    // Every key with its kind and value, sorted by key (byte order).
    virtual std::vector<StoreEntry> entries() const = 0;

    // False when the values end with the process.
    virtual bool persistent() const = 0;

    // Every write so far survives a power loss too, not only the process
    // ending: called when the application leaves the foreground, after which
    // a phone may end it without a word.
    virtual void flush() {}

    // Begins a transaction at once (see StoreTransaction).
    virtual std::unique_ptr<StoreTransaction> beginTransaction() = 0;
};

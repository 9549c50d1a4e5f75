/*
 * Holds typed values in one ordered map. Typed reads go through find() and fall back to the
 * caller's default, while the setters go through set(), which replaces value and type together. A
 * transaction copies the whole map when it begins and moves that copy back when destroyed
 * uncommitted; inTransaction_ makes a nested one join the outer.
 */
#include "platform/store/memory_store.h"

// The pointer aims into the map, so it is valid only until that key is erased or the map is
// cleared or replaced.
const StoreValue* MemoryStore::find(std::string_view key) const
{
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int MemoryStore::getInt(std::string_view key, int defaultValue) const
{
    const StoreValue* value = find(key);
    // get_if yields null for another type and nothing is converted: after setFloat("a", 2.0f),
    // getInt("a", 7) returns 7.
    const int* stored = value ? std::get_if<int>(value) : nullptr;
    return stored ? *stored : defaultValue;
}

float MemoryStore::getFloat(std::string_view key, float defaultValue) const
{
    const StoreValue* value = find(key);
    const float* stored = value ? std::get_if<float>(value) : nullptr;
    return stored ? *stored : defaultValue;
}

std::string MemoryStore::getString(std::string_view key, std::string_view defaultValue) const
{
    const StoreValue* value = find(key);
    const std::string* stored = value ? std::get_if<std::string>(value) : nullptr;
    return stored ? *stored : std::string(defaultValue);
}

void MemoryStore::set(std::string_view key, StoreValue value)
{
    // Looking up first means a std::string key is built only for a new entry.
    const auto it = values_.find(key);
    if (it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace(std::string(key), std::move(value));
}

void MemoryStore::setInt(std::string_view key, int value) { set(key, value); }
void MemoryStore::setFloat(std::string_view key, float value) { set(key, value); }
void MemoryStore::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

bool MemoryStore::hasKey(std::string_view key) const { return find(key) != nullptr; }

void MemoryStore::deleteKey(std::string_view key)
{
    const auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void MemoryStore::deleteAll() { values_.clear(); }

std::vector<StoreEntry> MemoryStore::entries() const
{
    std::vector<StoreEntry> list;
    list.reserve(values_.size());
    for (const auto& [key, value] : values_) list.push_back({key, value});
    return list;
}

// Keeps a copy of every value from its beginning and puts it back unless committed.
class MemoryStore::Transaction final : public StoreTransaction {
public:
    explicit Transaction(MemoryStore& store)
        : store_(store), joined_(store.inTransaction_)
    {
        // A joined transaction takes no copy, so its writes stand or fall with the outer one.
        if (joined_) return;
        before_ = store_.values_;
        store_.inTransaction_ = true;
    }
    ~Transaction() override
    {
        if (joined_ || done_) return;
        // Replacing the whole map also brings back deleted keys and drops added ones.
        store_.values_ = std::move(before_);
        store_.inTransaction_ = false;
    }
    bool active() const override { return !done_; }
    bool commit() override
    {
        if (joined_ || done_) return true;
        // Set so that the destructor keeps the new values.
        done_ = true;
        store_.inTransaction_ = false;
        before_.clear();
        return true;
    }

private:
    MemoryStore& store_;
    bool joined_;
    bool done_ = false;
    std::map<std::string, StoreValue, std::less<>> before_;
};

std::unique_ptr<StoreTransaction> MemoryStore::beginTransaction() { return std::make_unique<Transaction>(*this); }

/*
 * Forwards each static call to the current back-end, looked up anew every time, so a switch takes
 * effect on the next call. Values are not carried over from the previous back-end.
 */
#include "platform/store/player_prefs.h"

#include "platform/store/memory_store.h"

namespace {

// A function-local static is initialised on first use, so calls made during static initialisation
// elsewhere still find a valid pointer.
KeyValueStore*& currentBackend()
{
    static KeyValueStore* store = nullptr;
    return store;
}

MemoryStore& fallbackStore()
{
    static MemoryStore store;
    return store;
}

}  // namespace

void PlayerPrefs::setBackend(KeyValueStore* store) { currentBackend() = store; }

KeyValueStore& PlayerPrefs::backend()
{
    KeyValueStore* store = currentBackend();
    return store ? *store : fallbackStore();
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return backend().getInt(key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return backend().getFloat(key, defaultValue); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue)
{
    return backend().getString(key, defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) { backend().setInt(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { backend().setFloat(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { backend().setString(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return backend().hasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { backend().deleteKey(key); }
void PlayerPrefs::DeleteAll() { backend().deleteAll(); }
void PlayerPrefs::Save() { backend().flush(); }

// The transaction belongs to the back-end current at this moment; after a setBackend() while it is
// open, new writes go elsewhere and its rollback does not cover them.
PlayerPrefs::Transaction::Transaction()
    : open_(backend().beginTransaction())
{
}

// Destroying open_ is what triggers the rollback of uncommitted writes.
PlayerPrefs::Transaction::~Transaction() = default;

bool PlayerPrefs::Transaction::active() const { return open_ && open_->active(); }

bool PlayerPrefs::Transaction::commit() { return open_ && open_->commit(); }

// The key-value store on one SQLite file. Every write is its own committed
// transaction before the call returns (WAL journal, synchronous=NORMAL), so a
// value survives the process being killed right after the write; only a power
// loss can take the last writes.
//
// Opening never fails: a file that is not a readable store of ours is moved
// aside to "<file>.corrupt-<N>" (never overwritten, never deleted) and the
// store starts empty; when the folder cannot be written at all the store keeps
// its values in memory. Both cases are logged as one error line.
//
// The file stays locked while the store is open: a second store on the same
// file (another copy of the game) finds it in use and keeps its values in memory.
#pragma once

#include "platform/store/key_value_store.h"
#include "platform/store/sqlite_transaction.h"

#include <filesystem>

struct sqlite3;
struct sqlite3_stmt;

class SqliteStore final : public KeyValueStore {
public:
    explicit SqliteStore(std::filesystem::path file);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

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
    // False after falling back to memory.
    bool persistent() const override { return persistent_; }
    // Checkpoints the journal into the file and empties it: synchronous=NORMAL
    // syncs the journal and the file on a checkpoint, not on every commit.
    void flush() override;

    const std::filesystem::path& file() const { return file_; }

    // Groups the writes made while it lives into one commit.
    SqliteTransaction transaction();
    std::unique_ptr<StoreTransaction> beginTransaction() override;

private:
    bool openFile();
    void openInMemory();
    bool prepareStatements();
    void close();
    void finishWrite(std::string_view key);

    std::filesystem::path file_;
    bool persistent_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* exists_ = nullptr;
    sqlite3_stmt* deleteOne_ = nullptr;
    sqlite3_stmt* deleteEvery_ = nullptr;
    sqlite3_stmt* list_ = nullptr;
    SqliteTransaction::Statements transactionStatements_;
};

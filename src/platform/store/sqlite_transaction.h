// Groups several writes of the SQLite store into one commit, so that a
// multi-key change is on disk entirely or not at all: it rolls back unless
// commit() succeeds.
#pragma once

#include "platform/store/key_value_store.h"

struct sqlite3_stmt;

class SqliteTransaction final : public StoreTransaction {
public:
    // The store's prepared BEGIN IMMEDIATE, COMMIT and ROLLBACK.
    struct Statements {
        sqlite3_stmt* begin = nullptr;
        sqlite3_stmt* commit = nullptr;
        sqlite3_stmt* rollback = nullptr;
    };

    // Begins at once. Inside another transaction it joins that one: commit()
    // and the destructor leave the outer transaction to decide.
    explicit SqliteTransaction(const Statements& statements);
    ~SqliteTransaction() override;
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    // False when BEGIN failed: the writes would not be grouped, so skip them.
    bool active() const override { return state_ == State::Open || state_ == State::Joined; }
    // True when the writes are committed (or handed to the outer transaction).
    bool commit() override;

private:
    enum class State { Open, Joined, Committed, Failed };

    Statements statements_;
    State state_ = State::Failed;
};

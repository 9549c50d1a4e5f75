/*
 * Begins a transaction on construction and ends it through commit() or, failing that, in the
 * destructor. state_ decides what either may do: an Open transaction issues COMMIT or ROLLBACK
 * itself, while a Joined one runs neither.
 */
#include "platform/store/sqlite_transaction.h"

#include "platform/core/log.h"

#include <sqlite3.h>

namespace {

int runOnce(sqlite3_stmt* statement)
{
    if (!statement) return SQLITE_MISUSE;
    const int rc = sqlite3_step(statement);
    // A statement has to be reset before it can run again. The reset repeats a failed step's
    // error, so sqlite3_errmsg still describes it afterwards.
    sqlite3_reset(statement);
    return rc;
}

}  // namespace

SqliteTransaction::SqliteTransaction(const Statements& statements)
    : statements_(statements)
{
    if (!statements_.begin) return;
    // Autocommit is off while a transaction is open on this connection, and SQLite refuses a BEGIN
    // inside another.
    if (!sqlite3_get_autocommit(sqlite3_db_handle(statements_.begin))) {
        state_ = State::Joined;
        return;
    }
    if (runOnce(statements_.begin) == SQLITE_DONE)
        state_ = State::Open;
    else
        Log::error("Store transaction could not begin: ", sqlite3_errmsg(sqlite3_db_handle(statements_.begin)));
}

SqliteTransaction::~SqliteTransaction()
{
    if (state_ != State::Open) return;
    if (runOnce(statements_.rollback) != SQLITE_DONE)
        Log::error("Store transaction could not roll back: ", sqlite3_errmsg(sqlite3_db_handle(statements_.rollback)));
}

bool SqliteTransaction::commit()
{
    if (state_ == State::Joined || state_ == State::Committed) return true;
    if (state_ != State::Open) return false;
    if (runOnce(statements_.commit) != SQLITE_DONE) {
        // A failed COMMIT may leave the transaction open; the destructor rolls it back.
        Log::error("Store transaction could not commit: ", sqlite3_errmsg(sqlite3_db_handle(statements_.commit)));
        // Autocommit back on means SQLite has already ended the transaction, so there is nothing
        // left to roll back. Otherwise the state stays Open and commit() can be tried again.
        if (sqlite3_get_autocommit(sqlite3_db_handle(statements_.commit))) state_ = State::Failed;
        return false;
    }
    state_ = State::Committed;
    return true;
}

#include "platform/store/sqlite_store.h"

#include "platform/core/log.h"

#include <sqlite3.h>

#include <limits>
#include <optional>

namespace fs = std::filesystem;

namespace {

// "LGST": tells our store apart from any other SQLite file at that path.
constexpr int kApplicationId = 0x4C475354;
constexpr int kSchemaVersion = 1;

// The kind column holds StoreValueKind as 0, 1, 2. No CHECK on it: an upsert
// that rewrites a checked column needs a statement journal, which costs an
// allocation and a page fault storm on every write. Rows of an unknown kind
// read as absent instead.
constexpr const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, "
    "kind INTEGER NOT NULL, "
    "value) WITHOUT ROWID";

// Side files SQLite keeps next to the database; they travel with it when it is moved aside.
constexpr const char* kSideSuffixes[] = {"-wal", "-shm", "-journal"};

enum class Problem { None, BadFile, CannotWrite };

struct Outcome {
    Problem problem = Problem::None;
    std::string reason;
};

Outcome badFile(std::string reason) { return {Problem::BadFile, std::move(reason)}; }
Outcome cannotWrite(std::string reason) { return {Problem::CannotWrite, std::move(reason)}; }

// A busy or locked file belongs to another running copy of the game, not to corruption.
Outcome readFailure(sqlite3* db, int rc)
{
    const int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return cannotWrite("in use by another process");
    return badFile(sqlite3_errmsg(db));
}

int bindText(sqlite3_stmt* statement, int index, std::string_view text)
{
    // A null pointer would bind SQL NULL instead of an empty string.
    return sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                             SQLITE_STATIC);
}

// Prepared once per open; used for the checks, never for a write of the game.
class Query {
public:
    Query(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
    ~Query() { sqlite3_finalize(statement_); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    int prepareResult() const { return rc_; }
    int step() { return rc_ = sqlite3_step(statement_); }
    int result() const { return rc_; }
    sqlite3_stmt* statement() const { return statement_; }

private:
    sqlite3_stmt* statement_ = nullptr;
    int rc_ = SQLITE_OK;
};

std::optional<int> pragmaInt(sqlite3* db, const char* sql)
{
    Query query(db, sql);
    if (query.prepareResult() != SQLITE_OK || query.step() != SQLITE_ROW) return std::nullopt;
    return sqlite3_column_int(query.statement(), 0);
}

// Whether the open file is a healthy store of ours, an empty file to set up, or neither.
Outcome checkContents(sqlite3* db)
{
    int tables = 0;
    {
        Query query(db, "SELECT count(*) FROM sqlite_schema");
        if (query.prepareResult() != SQLITE_OK) return readFailure(db, query.prepareResult());
        if (query.step() != SQLITE_ROW) return readFailure(db, query.result());
        tables = sqlite3_column_int(query.statement(), 0);
    }
    {
        Query query(db, "PRAGMA quick_check");
        if (query.prepareResult() != SQLITE_OK) return readFailure(db, query.prepareResult());
        if (query.step() != SQLITE_ROW) return readFailure(db, query.result());
        const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(query.statement(), 0));
        const std::string text = verdict ? verdict : "";
        if (text != "ok") {
            // The first finding is enough to name the damage, on one log line.
            std::string finding = text.size() > 120 ? text.substr(0, 120) + "..." : text;
            for (char& c : finding)
                if (c == '\n') c = ' ';
            return badFile("failed quick check: " + finding);
        }
    }
    const std::optional<int> applicationId = pragmaInt(db, "PRAGMA application_id");
    const std::optional<int> version = pragmaInt(db, "PRAGMA user_version");
    if (!applicationId || !version) return badFile(sqlite3_errmsg(db));

    if (*applicationId == 0 && tables == 0) return {};  // new or empty: set up below
    if (*applicationId != kApplicationId) return badFile("foreign schema: not a Longshot store");
    if (*version != kSchemaVersion) return badFile("unknown store schema version " + std::to_string(*version));

    std::string columns;
    {
        Query query(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid");
        if (query.prepareResult() != SQLITE_OK) return readFailure(db, query.prepareResult());
        while (query.step() == SQLITE_ROW) {
            const char* name = reinterpret_cast<const char*>(sqlite3_column_text(query.statement(), 0));
            columns += std::string(columns.empty() ? "" : ",") + (name ? name : "");
        }
        if (query.result() != SQLITE_DONE) return readFailure(db, query.result());
    }
    if (columns != "key,kind,value") return badFile("wrong schema: table prefs has columns (" + columns + ")");
    return {};
}

bool exec(sqlite3* db, const char* sql, std::string& error)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        error = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        return false;
    }
    return true;
}

// Journal mode, durability and the schema. The schema step is a write, so a
// file we may read but not write shows up here.
Outcome configure(sqlite3* db, bool onDisk)
{
    std::string error;
    if (onDisk) {
        Query query(db, "PRAGMA journal_mode=WAL");
        if (query.prepareResult() != SQLITE_OK || query.step() != SQLITE_ROW) return cannotWrite(sqlite3_errmsg(db));
        const char* mode = reinterpret_cast<const char*>(sqlite3_column_text(query.statement(), 0));
        if (!mode || std::string(mode) != "wal")
            Log::warning("Store journal mode is ", mode ? mode : "unknown", " instead of wal; writes stay safe but slower");
    }
    // Not persistent: every connection sets it again.
    if (!exec(db, "PRAGMA synchronous=NORMAL", error)) return cannotWrite(error);
    const std::string setup = std::string("BEGIN IMMEDIATE; ") + kCreateSchema + "; PRAGMA application_id=" +
                              std::to_string(kApplicationId) + "; PRAGMA user_version=" +
                              std::to_string(kSchemaVersion) + "; COMMIT";
    if (!exec(db, setup.c_str(), error)) {
        std::string ignored;
        exec(db, "ROLLBACK", ignored);
        return cannotWrite(error);
    }
    return {};
}

fs::path withSuffix(const fs::path& file, const std::string& suffix)
{
    fs::path result = file;
    result += suffix;
    return result;
}

bool anyExists(const fs::path& file)
{
    std::error_code ec;
    if (fs::exists(fs::symlink_status(file, ec))) return true;
    for (const char* side : kSideSuffixes)
        if (fs::exists(fs::symlink_status(withSuffix(file, side), ec))) return true;
    return false;
}

// Moves the file and its side files to the first free "<file>.corrupt-<N>".
std::optional<fs::path> moveAside(const fs::path& file, std::string& error)
{
    fs::path target;
    for (int n = 1;; ++n) {
        target = withSuffix(file, ".corrupt-" + std::to_string(n));
        if (!anyExists(target)) break;
    }
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (const char* side : kSideSuffixes) {
        const fs::path from = withSuffix(file, side);
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        // A stale journal left beside a fresh database would be replayed into it.
        fs::rename(from, withSuffix(target, side), ec);
        if (ec) {
            error = "moving " + from.string() + ": " + ec.message();
            return std::nullopt;
        }
    }
    return target;
}

int openConnection(const std::string& target, sqlite3** db)
{
    return sqlite3_open_v2(target.c_str(), db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
}

// Binds the key and steps the lookup; resets the statement when it goes.
class Lookup {
public:
    Lookup(sqlite3_stmt* statement, std::string_view key)
        : statement_(statement)
    {
        if (!statement_) return;
        bindText(statement_, 1, key);
        const int rc = sqlite3_step(statement_);
        found_ = rc == SQLITE_ROW;
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            Log::error("Store read of \"", key, "\" failed: ", sqlite3_errmsg(sqlite3_db_handle(statement_)));
    }
    ~Lookup()
    {
        if (statement_) sqlite3_reset(statement_);
    }
    Lookup(const Lookup&) = delete;
    Lookup& operator=(const Lookup&) = delete;

    bool found() const { return found_; }
    bool holds(StoreValueKind kind) const
    {
        return found_ && sqlite3_column_int(statement_, 0) == static_cast<int>(kind);
    }

private:
    sqlite3_stmt* statement_;
    bool found_ = false;
};

std::string columnString(sqlite3_stmt* statement, int column)
{
    const unsigned char* text = sqlite3_column_text(statement, column);
    const int bytes = sqlite3_column_bytes(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes)) : std::string();
}

// SQLite stores a NaN as NULL; a float row can hold NULL no other way.
float columnFloat(sqlite3_stmt* statement, int column)
{
    if (sqlite3_column_type(statement, column) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(sqlite3_column_double(statement, column));
}

}  // namespace

SqliteStore::SqliteStore(fs::path file)
    : file_(std::move(file))
{
    persistent_ = openFile();
    if (!persistent_) openInMemory();
}

SqliteStore::~SqliteStore() { close(); }

bool SqliteStore::openFile()
{
    const fs::path folder = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
    auto keepInMemory = [&](const std::string& reason) {
        close();
        Log::error("Store file ", file_.string(), " cannot be written (", reason,
                   "): progress is kept in memory only and ends with the run");
        return false;
    };

    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return keepInMemory(ec.message());

    auto tryOpen = [&](bool existed) -> Outcome {
        const int rc = openConnection(file_.string(), &db_);
        if (rc != SQLITE_OK) {
            std::string reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            return existed ? badFile("cannot be opened: " + reason) : cannotWrite(reason);
        }
        // Keep a bad file's journal as it is: a checkpoint on close would write into the file we keep aside.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // Held from the first access to close: no lock calls per read or write (a read then costs no
        // system call, a write two), and no shared-memory index. A second copy of the game on the same
        // file finds it busy and keeps its progress in memory.
        std::string error;
        if (!exec(db_, "PRAGMA locking_mode=EXCLUSIVE", error)) return cannotWrite(error);
        // A new file is checked too: a journal left from a deleted file would be replayed into it.
        Outcome outcome = checkContents(db_);
        if (outcome.problem == Problem::None) outcome = configure(db_, true);
        if (outcome.problem == Problem::None) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return outcome;
    };

    Outcome outcome = tryOpen(fs::exists(fs::symlink_status(file_, ec)));
    if (outcome.problem == Problem::BadFile) {
        close();
        std::string error;
        const std::optional<fs::path> aside = moveAside(file_, error);
        if (!aside) {
            Log::error("Store file ", file_.string(), " is unusable (", outcome.reason, ") and cannot be moved aside (",
                       error, "): progress is kept in memory only and ends with the run");
            return false;
        }
        Log::error("Store file ", file_.string(), " is unusable (", outcome.reason, "): moved aside to ",
                   aside->string(), " and starting empty");
        outcome = tryOpen(false);
    }
    if (outcome.problem != Problem::None) return keepInMemory(outcome.reason);
    if (!prepareStatements()) return keepInMemory(sqlite3_errmsg(db_));
    return true;
}

void SqliteStore::flush()
{
    if (!persistent_ || !db_) return;
    // An open transaction's writes are not committed yet; a checkpoint now would only fail as locked.
    if (!sqlite3_get_autocommit(db_)) return;
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) Log::error("Store flush of ", file_.string(), " failed: ", sqlite3_errmsg(db_));
}

void SqliteStore::openInMemory()
{
    if (openConnection(":memory:", &db_) != SQLITE_OK || configure(db_, false).problem != Problem::None ||
        !prepareStatements()) {
        Log::error("Store could not open even in memory: ", db_ ? sqlite3_errmsg(db_) : "out of memory",
                   "; every read gives its default");
        close();
    }
}

bool SqliteStore::prepareStatements()
{
    struct Entry {
        sqlite3_stmt** statement;
        const char* sql;
    };
    const Entry entries[] = {
        {&select_, "SELECT kind, value FROM prefs WHERE key = ?1"},
        {&upsert_,
         "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&exists_, "SELECT 1 FROM prefs WHERE key = ?1"},
        {&deleteOne_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteEvery_, "DELETE FROM prefs"},
        {&list_, "SELECT key, kind, value FROM prefs ORDER BY key"},
        {&transactionStatements_.begin, "BEGIN IMMEDIATE"},
        {&transactionStatements_.commit, "COMMIT"},
        {&transactionStatements_.rollback, "ROLLBACK"},
    };
    for (const Entry& entry : entries) {
        if (sqlite3_prepare_v3(db_, entry.sql, -1, SQLITE_PREPARE_PERSISTENT, entry.statement, nullptr) != SQLITE_OK)
            return false;
    }
    return true;
}

void SqliteStore::close()
{
    sqlite3_stmt** statements[] = {&select_,
                                   &upsert_,
                                   &exists_,
                                   &deleteOne_,
                                   &deleteEvery_,
                                   &list_,
                                   &transactionStatements_.begin,
                                   &transactionStatements_.commit,
                                   &transactionStatements_.rollback};
    for (sqlite3_stmt** statement : statements) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

int SqliteStore::getInt(std::string_view key, int defaultValue) const
{
    Lookup row(select_, key);
    return row.holds(StoreValueKind::Int) ? sqlite3_column_int(select_, 1) : defaultValue;
}

float SqliteStore::getFloat(std::string_view key, float defaultValue) const
{
    Lookup row(select_, key);
    return row.holds(StoreValueKind::Float) ? columnFloat(select_, 1) : defaultValue;
}

std::string SqliteStore::getString(std::string_view key, std::string_view defaultValue) const
{
    Lookup row(select_, key);
    return row.holds(StoreValueKind::String) ? columnString(select_, 1) : std::string(defaultValue);
}

void SqliteStore::finishWrite(std::string_view key)
{
    // Autocommit: the step commits before it returns.
    if (sqlite3_step(upsert_) != SQLITE_DONE)
        Log::error("Store write of \"", key, "\" failed: ", sqlite3_errmsg(db_));
    sqlite3_reset(upsert_);
}

void SqliteStore::setInt(std::string_view key, int value)
{
    if (!upsert_) return;
    bindText(upsert_, 1, key);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(StoreValueKind::Int));
    sqlite3_bind_int(upsert_, 3, value);
    finishWrite(key);
}

void SqliteStore::setFloat(std::string_view key, float value)
{
    if (!upsert_) return;
    bindText(upsert_, 1, key);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(StoreValueKind::Float));
    sqlite3_bind_double(upsert_, 3, static_cast<double>(value));
    finishWrite(key);
}

void SqliteStore::setString(std::string_view key, std::string_view value)
{
    if (!upsert_) return;
    bindText(upsert_, 1, key);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(StoreValueKind::String));
    bindText(upsert_, 3, value);
    finishWrite(key);
}

bool SqliteStore::hasKey(std::string_view key) const
{
    Lookup row(exists_, key);
    return row.found();
}

void SqliteStore::deleteKey(std::string_view key)
{
    if (!deleteOne_) return;
    bindText(deleteOne_, 1, key);
    if (sqlite3_step(deleteOne_) != SQLITE_DONE)
        Log::error("Store delete of \"", key, "\" failed: ", sqlite3_errmsg(db_));
    sqlite3_reset(deleteOne_);
}

void SqliteStore::deleteAll()
{
    if (!deleteEvery_) return;
    SqliteTransaction transaction(transactionStatements_);
    if (!transaction.active()) return;
    const int rc = sqlite3_step(deleteEvery_);
    sqlite3_reset(deleteEvery_);
    if (rc != SQLITE_DONE) {
        Log::error("Store delete of every key failed: ", sqlite3_errmsg(db_));
        return;
    }
    transaction.commit();
}

std::vector<StoreEntry> SqliteStore::entries() const
{
    std::vector<StoreEntry> list;
    if (!list_) return list;
    int rc;
    while ((rc = sqlite3_step(list_)) == SQLITE_ROW) {
        StoreEntry entry{columnString(list_, 0), 0};
        switch (sqlite3_column_int(list_, 1)) {
        case static_cast<int>(StoreValueKind::Int): entry.value = sqlite3_column_int(list_, 2); break;
        case static_cast<int>(StoreValueKind::Float): entry.value = columnFloat(list_, 2); break;
        case static_cast<int>(StoreValueKind::String): entry.value = columnString(list_, 2); break;
        default: continue;  // not written by us
        }
        list.push_back(std::move(entry));
    }
    if (rc != SQLITE_DONE) Log::error("Store listing failed: ", sqlite3_errmsg(db_));
    sqlite3_reset(list_);
    return list;
}

SqliteTransaction SqliteStore::transaction() { return SqliteTransaction(transactionStatements_); }

std::unique_ptr<StoreTransaction> SqliteStore::beginTransaction()
{
    return std::make_unique<SqliteTransaction>(transactionStatements_);
}

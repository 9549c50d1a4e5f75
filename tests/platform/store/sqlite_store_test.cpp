// The SQLite back-end: what survives a reopen or a kill, and what happens to
// files that are not a healthy store.
#include "platform/core/log.h"
#include "platform/store/sqlite_store.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <fstream>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string.
std::string readBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces existing content. The temporary stream is closed at the end of the statement, so the
// bytes can be read back on return.
void writeBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

fs::path withSuffix(fs::path file, const std::string& suffix) { return file += suffix; }

// Goes straight to SQLite, past SqliteStore, to build files the store would not make itself. The
// error text is allocated by SQLite, so it is released with sqlite3_free, which accepts null.
void rawSql(const fs::path& file, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// A healthy store big enough to span several pages, closed (so fully checkpointed).
void fillStore(const fs::path& file)
{
    // The values alone take 300 times 100 bytes, about 30 KB or eight pages of 4096 bytes. The
    // store closes when the function returns, so the callers can then damage the file directly.
    SqliteStore store(file);
    for (int i = 0; i < 300; ++i) store.setString("key" + std::to_string(i), std::string(100, 'v'));
}

// The inner block closes the first store, so the reads below come from the file. An overwritten
// key must hold its last value and a deleted one must stay gone.
TEST(SqliteStore, ValuesOfEachKindSurviveClosingAndReopening)
{
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    {
        SqliteStore store(file);
        ASSERT_TRUE(store.persistent());
        store.setInt("LevelsCleared", 7);
        store.setFloat("Sensitivity", 0.3f);
        store.setString("PlayerName", "Agent \xe2\x9c\x93");
        store.setInt("Dollars", 100);
        store.setInt("Dollars", -200);
        store.setInt("Grenades", 3);
        store.deleteKey("Grenades");
    }
    SqliteStore store(file);
    EXPECT_EQ(store.getInt("LevelsCleared", 0), 7);
    // Compared exactly, not nearly: 0.3 has no exact binary form, so this fails if storing the
    // float loses precision. The default differs from the stored value, so a missing key would
    // show.
    EXPECT_EQ(store.getFloat("Sensitivity", 0.5f), 0.3f);
    EXPECT_EQ(store.getString("PlayerName"), "Agent \xe2\x9c\x93");
    EXPECT_EQ(store.getInt("Dollars", 0), -200);
    EXPECT_FALSE(store.hasKey("Grenades"));
}

TEST(SqliteStore, CreatesMissingFolders)
{
    TempFolder folder;
    const fs::path file = folder / "a" / "b" / "prefs.db";
    {
        SqliteStore store(file);
        EXPECT_TRUE(store.persistent());
        store.setInt("Sound", 0);
    }
    // The default is 1, so getting 0 proves the value was read from the file.
    EXPECT_EQ(SqliteStore(file).getInt("Sound", 1), 0);
}

// The writes happen in a forked child that kills itself, so no destructor runs and the database is
// never closed in good order. The parent then opens what was left behind.
TEST(SqliteStore, WritesSurviveTheProcessBeingKilledRightAfterTheyReturn)
{
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        SqliteStore store(file);
        // _exit ends the child at once, without returning into the test runner or flushing output
        // buffers copied from the parent. The code 3 tells the parent that the store was not
        // persistent.
        if (!store.persistent()) ::_exit(3);
        store.setString("PlayerName", "Agent");
        store.setFloat("Sensitivity", 0.75f);
        store.setInt("Flashbang", 2);
        store.deleteKey("Flashbang");
        store.setInt("Dollars", 1234);
        // SIGKILL cannot be caught, so nothing gets a chance to clean up. The exit after it would
        // only be reached if the signal could not be raised.
        std::raise(SIGKILL);
        ::_exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Exit codes mean the setup failed: 3 for a store that was not persistent, 4 for a kill that
    // did not happen.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    // The kill left the writes in the journal: reopening has to recover them from there.
    ASSERT_TRUE(fs::exists(withSuffix(file, "-wal")));

    // Starts capturing before the store opens, since recovery and its messages happen in the
    // constructor.
    LogCapture log;
    SqliteStore store(file);
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(store.getInt("Dollars", 0), 1234);
    EXPECT_EQ(store.getFloat("Sensitivity", 0.5f), 0.75f);
    EXPECT_EQ(store.getString("PlayerName"), "Agent");
    EXPECT_FALSE(store.hasKey("Flashbang"));
    EXPECT_FALSE(log.contains("corrupt"));
}

// Same child and kill as above, but with a flush just before, after which the main file must be
// complete without the journal.
TEST(SqliteStore, AFlushPutsEveryWriteInTheFileItselfLeavingTheJournalEmpty)
{
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        SqliteStore store(file);
        if (!store.persistent()) ::_exit(3);
        store.setInt("Dollars", 1234);
        {
            // A flush inside the open transaction must neither fail nor disturb it: the commit
            // still has to go through and Grenades has to reach the file.
            SqliteTransaction open = store.transaction();
            store.setInt("Grenades", 4);
            store.flush();  // skipped, without an error, while the transaction is open
            open.commit();
        }
        store.setString("PlayerName", "Agent");
        // With no transaction open this flush takes effect, and it covers the earlier writes as
        // well.
        store.flush();
        std::raise(SIGKILL);
        ::_exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    // Nothing left in the journal, so losing it (a power cut before the system wrote it) loses nothing.
    std::error_code ec;
    // On failure file_size returns the largest value, not 0, so a missing journal would fail this
    // check too.
    EXPECT_EQ(fs::file_size(withSuffix(file, "-wal"), ec), 0u);
    // With the journal gone, the values read below can only come from the main file.
    fs::remove(withSuffix(file, "-wal"));

    LogCapture log;
    SqliteStore store(file);
    EXPECT_EQ(store.getInt("Dollars", 0), 1234);
    EXPECT_EQ(store.getInt("Grenades", 0), 4);
    EXPECT_EQ(store.getString("PlayerName"), "Agent");
    // Matches both "Error" and "error"; the log is checked for the reopening only, not for the
    // child's run.
    EXPECT_FALSE(log.contains("rror"));
}

// One way for a file to be unusable. make() creates it at a path where nothing exists yet, and
// reason ties the case to the check expected to catch it.
struct BadFile {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;  // part of the log line
};

// Found by gtest through its name and the argument's type; without it a failing case would be
// printed as raw bytes.
void PrintTo(const BadFile& bad, std::ostream* out) { *out << bad.name; }

const BadFile kBadFiles[] = {
    {"RandomBytes",
     [](const fs::path& file) {
         // The fixed seed gives the same bytes on every run.
         std::mt19937 random(7);
         std::string bytes(8192, '\0');
         for (char& byte : bytes) byte = static_cast<char>(random());
         writeBytes(file, bytes);
     },
     "not a database"},
    {"TruncatedDatabase",
     [](const fs::path& file) {
         fillStore(file);
         // The first half keeps the header, so the file still looks like a database, but the pages
         // it refers to are partly gone.
         fs::resize_file(file, fs::file_size(file) / 2);
     },
     "malformed"},
    {"DamagedTablePage",
     [](const fs::path& file) {
         // Only the start of the second page is overwritten. The header page stays intact, so the
         // damage shows up only when the content is checked.
         fillStore(file);
         std::string bytes = readBytes(file);
         // Page 2 is the table's root; an invalid page type fails the quick check.
         for (size_t i = 4096; i < 4104; ++i) bytes[i] = '\xff';
         writeBytes(file, bytes);
     },
     "quick check"},
    {"ForeignSchema",
     [](const fs::path& file) {
         // A perfectly valid database that belongs to something else: it must be set aside, not
         // have a table added to it.
         rawSql(file, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('x', 1)");
     },
     "foreign schema"},
    {"OurIdWrongColumns",
     [](const fs::path& file) {
         // The id and version are set, and a prefs table exists, so only comparing its columns can
         // turn this file down.
         rawSql(file, "PRAGMA application_id=1279742804; PRAGMA user_version=1; CREATE TABLE prefs(key TEXT, value)");
     },
     "wrong schema"},
    {"NewerSchemaVersion",
     [](const fs::path& file) {
         fillStore(file);
         // The data is intact, but a version above the store's own is not opened: the file is kept
         // aside whole.
         rawSql(file, "PRAGMA user_version=2");
     },
     "schema version 2"},
};

class SqliteStoreBadFile : public testing::TestWithParam<BadFile> {};

// Whatever the damage, the outcome is the same: the bad file survives under a new name, and the
// store works on a fresh one in its place.
TEST_P(SqliteStoreBadFile, IsMovedAsideAndTheStoreStartsEmptyAndHealthy)
{
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    GetParam().make(file);
    // Taken before the store opens, because opening moves the file away.
    const std::string original = readBytes(file);
    const fs::path aside = withSuffix(file, ".corrupt-1");

    {
        LogCapture log;
        SqliteStore store(file);
        EXPECT_TRUE(store.persistent());
        EXPECT_TRUE(store.entries().empty());
        // Some of the cases were filled with key1, so -1 shows that nothing was salvaged into the
        // new store.
        EXPECT_EQ(store.getInt("key1", -1), -1);
        store.setInt("LevelsCleared", 2);

        ASSERT_EQ(log.count(file.string()), 1) << "one line names the file";
        for (const std::string& line : log.lines()) {
            // The new name starts with the old one, so a line naming either passes this filter.
            // That line must then give both the new place and the reason.
            if (line.find(file.string()) == std::string::npos) continue;
            EXPECT_NE(line.find(aside.string()), std::string::npos) << line;
            EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;
        }
    }
    // Byte for byte the same, so looking into the file did not alter it.
    EXPECT_EQ(readBytes(aside), original);

    LogCapture log;
    SqliteStore reopened(file);
    EXPECT_EQ(reopened.getInt("LevelsCleared", 0), 2);
    // The replacement is healthy: a second opening has nothing to report.
    EXPECT_TRUE(log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, SqliteStoreBadFile, testing::ValuesIn(kBadFiles),
                         [](const testing::TestParamInfo<BadFile>& param) { return std::string(param.param.name); });

// SQLite takes a file of zero bytes for a new database, so it must not be moved aside.
TEST(SqliteStore, EmptyFileIsANewStoreNotACorruptOne)
{
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    writeBytes(file, "");
    LogCapture log;
    SqliteStore store(file);
    store.setInt("Sound", 0);
    EXPECT_TRUE(store.persistent());
    EXPECT_FALSE(log.contains("corrupt"));
    EXPECT_FALSE(fs::exists(withSuffix(file, ".corrupt-1")));
}

// A number counts as taken if either the copy or its journal exists. Here 1 is taken by a copy and
// 2 by a journal alone, so the bad file goes to 3; using 2 would pair it with another file's
// journal.
TEST(SqliteStore, MovingAsideNeverOverwritesAnEarlierCopy)
{
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    writeBytes(withSuffix(file, ".corrupt-1"), "first");
    writeBytes(withSuffix(file, ".corrupt-2-wal"), "second's journal");
    writeBytes(file, "third: not a database at all, just some text");

    SqliteStore store(file);
    EXPECT_EQ(readBytes(withSuffix(file, ".corrupt-1")), "first");
    EXPECT_EQ(readBytes(withSuffix(file, ".corrupt-2-wal")), "second's journal");
    EXPECT_FALSE(fs::exists(withSuffix(file, ".corrupt-2")));
    EXPECT_EQ(readBytes(withSuffix(file, ".corrupt-3")), "third: not a database at all, just some text");
}

// SQLite finds a journal by the database's name, so one left in place would sit beside the new
// store. It moves along under the same number, as .corrupt-1-wal.
TEST(SqliteStore, ABadFilesJournalIsMovedWithItAndNotReplayedIntoTheNewStore)
{
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    writeBytes(file, std::string(4096, 'x'));
    writeBytes(withSuffix(file, "-wal"), "journal of the bad file");

    SqliteStore store(file);
    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(store.entries().empty());
    EXPECT_EQ(readBytes(withSuffix(file, ".corrupt-1-wal")), "journal of the bad file");
}

TEST(SqliteStore, UnwritableFolderKeepsValuesInMemoryAndSaysSo)
{
    TempFolder folder;
    // A file where the folder should be: nothing can be created under it, even as root.
    writeBytes(folder / "blocked", "a file");
    const fs::path file = folder / "blocked" / "prefs.db";

    LogCapture log;
    SqliteStore store(file);
    EXPECT_FALSE(store.persistent());
    // One message about the folder, however many writes follow in memory.
    EXPECT_EQ(log.count((folder / "blocked").string()), 1);
    EXPECT_TRUE(log.contains("memory"));

    store.setInt("Dollars", 50);
    store.setString("PlayerName", "Agent");
    EXPECT_EQ(store.getInt("Dollars", 0), 50);
    EXPECT_EQ(store.getString("PlayerName"), "Agent");
    EXPECT_EQ(readBytes(folder / "blocked"), "a file");
}

// The second store falls back to memory instead of sharing the file. It reads back its own 5 while
// the first still has 100.
TEST(SqliteStore, ASecondStoreOnAnOpenFileKeepsItsValuesInMemory)
{
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    SqliteStore first(file);
    first.setInt("Dollars", 100);
    {
        LogCapture log;
        SqliteStore second(file);
        EXPECT_FALSE(second.persistent());
        EXPECT_TRUE(log.contains("in use"));
        second.setInt("Dollars", 5);
        EXPECT_EQ(second.getInt("Dollars", 0), 5);
    }
    EXPECT_EQ(first.getInt("Dollars", 0), 100);
    // A file that is in use is not a damaged one, so it must stay where it is.
    EXPECT_FALSE(fs::exists(withSuffix(file, ".corrupt-1")));
}

TEST(SqliteStore, TransactionRollsBackUnlessCommitted)
{
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    {
        SqliteStore store(file);
        store.setInt("Gun0", 1);
        {
            // Leaves its block without a commit: Gun0 returns to 1 and Gun1, new in the
            // transaction, vanishes.
            SqliteTransaction transaction = store.transaction();
            ASSERT_TRUE(transaction.active());
            store.setInt("Gun0", 0);
            store.setInt("Gun1", 1);
        }
        EXPECT_EQ(store.getInt("Gun0", -1), 1);
        EXPECT_FALSE(store.hasKey("Gun1"));
        {
            SqliteTransaction transaction = store.transaction();
            store.setInt("Gun2", 1);
            // Wipes Gun0 from before the transaction and Gun2 from within it. Gun1 is set
            // afterwards and is the one key left.
            store.deleteAll();  // joins the open transaction
            store.setInt("Gun1", 1);
            EXPECT_TRUE(transaction.commit());
        }
    }
    SqliteStore store(file);
    // Comparing the full list also catches keys that should have been deleted.
    const std::vector<StoreEntry> expected = {{"Gun1", 1}};
    EXPECT_EQ(store.entries(), expected);
}

}  // namespace

// A healthy store that cannot be written is read, left as it is, and said once;
// this run's writes live in memory. Root may write any file, so one case blocks
// the journal with a folder of its name and one opens the file as SQLite opens
// a file it may not write.
struct UnwritableStore {
    const char* name;
    // Makes the existing file unwritable in practice; called after the store that filled it has
    // closed.
    std::function<void(const fs::path&)> block;
    SqliteStore::Access access;
};

void PrintTo(const UnwritableStore& u, std::ostream* out) { *out << u.name; }

class SqliteStoreUnwritable : public testing::TestWithParam<UnwritableStore> {};

// The file's values must be readable and changeable for this run, with nothing of that reaching
// the disk.
TEST_P(SqliteStoreUnwritable, IsReadIntoMemoryAndLeftUntouched)
{
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    {
        SqliteStore store(file);
        store.setInt("Dollars", 1234);
        store.setInt("LevelsCleared", 3);
        store.setFloat("Sensitivity", 0.5f);
        store.setString("PlayerName", "Agent");
    }
    // Runs outside the block above, so that store has closed and the journal's name is free for a
    // folder to take.
    GetParam().block(file);
    const std::string original = readBytes(file);

    LogCapture log;
    {
        SqliteStore store(file, GetParam().access);
        EXPECT_FALSE(store.persistent());
        EXPECT_EQ(store.getInt("Dollars", 0), 1234);
        EXPECT_EQ(store.getInt("LevelsCleared", 0), 3);
        EXPECT_FLOAT_EQ(store.getFloat("Sensitivity", 0), 0.5f);
        EXPECT_EQ(store.getString("PlayerName"), "Agent");
        // Asking for an int as a string gives the default, which shows that values keep their kind
        // when they are read into memory.
        EXPECT_EQ(store.getString("Dollars", "kind kept"), "kind kept") << "an int stays an int";
        store.setInt("Dollars", 2000);
        EXPECT_EQ(store.getInt("Dollars", 0), 2000) << "this run's progress, in memory";
    }
    EXPECT_EQ(log.count(file.string()), 1) << "one warning";
    EXPECT_TRUE(log.contains("read-only"));
    // Being unwritable is not damage: neither the log nor the folder may show the file being set
    // aside.
    EXPECT_FALSE(log.contains("moved aside"));
    EXPECT_FALSE(fs::exists(withSuffix(file, ".corrupt-1")));
    EXPECT_EQ(readBytes(file), original);

    // Opened in the default mode. Even where the folder still blocks the journal, the values are
    // read from the file, so 1234 and not 2000 must come back.
    SqliteStore later(file);
    EXPECT_EQ(later.getInt("Dollars", 0), 1234) << "the file was never written";
}

// The first case blocks the journal and opens normally; the second leaves the disk alone and
// relies on the access mode, so its block does nothing.
INSTANTIATE_TEST_SUITE_P(
    Ways, SqliteStoreUnwritable,
    testing::Values(UnwritableStore{"JournalCannotBeCreated", [](const fs::path& f) { fs::create_directory(withSuffix(f, "-wal")); },
                                    SqliteStore::Access::ReadWrite},
                    UnwritableStore{"ReadOnlyFile", [](const fs::path&) {}, SqliteStore::Access::ReadOnly}),
    [](const testing::TestParamInfo<UnwritableStore>& p) { return std::string(p.param.name); });

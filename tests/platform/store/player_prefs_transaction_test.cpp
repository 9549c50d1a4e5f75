// PlayerPrefs::Transaction: several writes kept together or not at all, on
// both back-ends, nested use included.
#include "platform/core/log.h"
#include "platform/store/memory_store.h"
#include "platform/store/player_prefs.h"
#include "platform/store/sqlite_store.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The test parameter: each test below runs once per value.
enum class Backend { Memory, Sqlite };

// Installs the chosen store behind the static PlayerPrefs calls. That back-end is shared by the
// whole process, so the fixture has to take it out again when the test ends.
class PlayerPrefsTransactionTest : public testing::TestWithParam<Backend> {
protected:
    PlayerPrefsTransactionTest()
    {
        if (GetParam() == Backend::Memory)
            store_ = std::make_unique<MemoryStore>();
        else
            store_ = std::make_unique<SqliteStore>(folder_ / "prefs.db");
        // Only a raw pointer is handed over; store_ keeps ownership, so whoever replaces or
        // destroys the store must detach it first.
        PlayerPrefs::setBackend(store_.get());
        // Written outside a transaction, this is the value that a rollback has to bring back.
        PlayerPrefs::SetInt("Dollars", 1000);
    }
    // The body runs before the members are destroyed, so PlayerPrefs lets go of the store while it
    // still exists.
    ~PlayerPrefsTransactionTest() override { PlayerPrefs::setBackend(nullptr); }

    // What a reopened file (or the same memory) holds now.
    int stored(const char* key)
    {
        // The default of -1 marks a missing key, as no test stores that value.
        if (GetParam() == Backend::Memory) return store_->getInt(key, -1);
        PlayerPrefs::setBackend(nullptr);
        // The old store must be closed before the new one is made. Assigning directly would
        // construct the second while the first still held the file, and a second store on an open
        // file works in memory only.
        store_.reset();
        store_ = std::make_unique<SqliteStore>(folder_ / "prefs.db");
        PlayerPrefs::setBackend(store_.get());
        return store_->getInt(key, -1);
    }

    // Declared before store_, so the database is closed before the folder object goes.
    TempFolder folder_;
    std::unique_ptr<KeyValueStore> store_;
};

TEST_P(PlayerPrefsTransactionTest, CommittedWritesAreKeptTogether)
{
    {
        // The inner block ends the transaction's life before stored() closes and reopens the
        // store.
        PlayerPrefs::Transaction purchase;
        ASSERT_TRUE(purchase.active());
        PlayerPrefs::SetInt("Dollars", 400);
        PlayerPrefs::SetInt("Gun2Bought", 1);
        EXPECT_EQ(PlayerPrefs::GetInt("Dollars"), 400);  // reads see the transaction's own writes
        EXPECT_TRUE(purchase.commit());
    }
    EXPECT_EQ(stored("Dollars"), 400);
    EXPECT_EQ(stored("Gun2Bought"), 1);
}

// Covers both kinds of undo: an overwritten key gets its old value back, and keys first written
// inside the transaction disappear.
TEST_P(PlayerPrefsTransactionTest, EndingWithoutCommitPutsEveryKeyBack)
{
    {
        PlayerPrefs::Transaction purchase;
        PlayerPrefs::SetInt("Dollars", 400);
        PlayerPrefs::SetInt("Gun2Bought", 1);
        PlayerPrefs::SetString("PlayerName", "Agent");
    }
    EXPECT_EQ(PlayerPrefs::GetInt("Dollars"), 1000);
    EXPECT_FALSE(PlayerPrefs::HasKey("Gun2Bought"));
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerName"));
    // GetInt above reads through the live store; this also checks the file after a reopen.
    EXPECT_EQ(stored("Dollars"), 1000);
}

TEST_P(PlayerPrefsTransactionTest, AnInnerTransactionJoinsTheOuterOne)
{
    {
        PlayerPrefs::Transaction outer;
        PlayerPrefs::SetInt("Dollars", 400);
        {
            PlayerPrefs::Transaction inner;
            EXPECT_TRUE(inner.active());
            PlayerPrefs::SetInt("Gun2Bought", 1);
            // True here does not mean the write is kept: the outer transaction can still drop it.
            EXPECT_TRUE(inner.commit());  // left to the outer one
        }
        {
            PlayerPrefs::Transaction forgotten;  // ends uncommitted: still the outer one decides
            PlayerPrefs::SetInt("Grenades", 4);
        }
        // Still readable, so the inner end did not roll back on its own.
        EXPECT_EQ(PlayerPrefs::GetInt("Grenades"), 4);
        // The outer one ends without commit: every inner write goes too.
    }
    EXPECT_EQ(PlayerPrefs::GetInt("Dollars"), 1000);
    EXPECT_FALSE(PlayerPrefs::HasKey("Gun2Bought"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Grenades"));

    // The same nesting through atomically(), which commits when its body returns true. The inner
    // result becomes the outer body's result, so both writes are kept.
    EXPECT_TRUE(PlayerPrefs::atomically([] {
        PlayerPrefs::SetInt("Dollars", 400);
        return PlayerPrefs::atomically([] {
            PlayerPrefs::SetInt("Gun2Bought", 1);
            return true;
        });
    }));
    EXPECT_EQ(stored("Dollars"), 400);
    EXPECT_EQ(stored("Gun2Bought"), 1);
}

TEST_P(PlayerPrefsTransactionTest, AtomicallyKeepsNothingWhenTheBodySaysNo)
{
    // The body's false comes back as the result, and the write of 0 is undone.
    EXPECT_FALSE(PlayerPrefs::atomically([] {
        PlayerPrefs::SetInt("Dollars", 0);
        return false;
    }));
    EXPECT_EQ(stored("Dollars"), 1000);
    // Single writes after it commit one by one, as ever.
    PlayerPrefs::SetInt("Flashbang", 2);
    // Reading it back after a reopen shows that the refused transaction was not left open around
    // later writes.
    EXPECT_EQ(stored("Flashbang"), 2);
}

// The last argument names the runs by back-end instead of by index; gtest wants such names unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Backends, PlayerPrefsTransactionTest, testing::Values(Backend::Memory, Backend::Sqlite),
                         [](const testing::TestParamInfo<Backend>& param) {
                             return param.param == Backend::Memory ? "Memory" : "Sqlite";
                         });

}  // namespace

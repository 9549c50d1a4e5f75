// PlayerPrefs goes straight to the back-end the engine sets, and to a private
// memory store when none is set.
#include "platform/store/memory_store.h"
#include "platform/store/player_prefs.h"

#include <gtest/gtest.h>

namespace {

class PlayerPrefsTest : public testing::Test {
protected:
    // The back-end is shared by the whole process, and the tests set it to a store that lives only
    // as long as the test body. Clearing it here keeps the next test from reaching a dead store.
    ~PlayerPrefsTest() override { PlayerPrefs::setBackend(nullptr); }
};

TEST_F(PlayerPrefsTest, EveryCallReachesTheBackendAtOnce)
{
    MemoryStore store;
    PlayerPrefs::setBackend(&store);

    PlayerPrefs::SetInt("Dollars", 600);
    PlayerPrefs::SetFloat("Sensitivity", 0.25f);
    PlayerPrefs::SetString("PlayerName", "Agent");
    EXPECT_EQ(store.getInt("Dollars", 0), 600);
    EXPECT_EQ(store.getFloat("Sensitivity", 0), 0.25f);
    EXPECT_EQ(store.getString("PlayerName"), "Agent");

    // The other direction: a value written straight into the store shows up in PlayerPrefs, which
    // therefore can't be answering from a copy of its own.
    store.setInt("Grenades", 9);
    EXPECT_EQ(PlayerPrefs::GetInt("Grenades", 3), 9);
    EXPECT_TRUE(PlayerPrefs::HasKey("Grenades"));

    PlayerPrefs::DeleteKey("Grenades");
    EXPECT_FALSE(store.hasKey("Grenades"));
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(store.entries().empty());
}

TEST_F(PlayerPrefsTest, DefaultsAreZeroAndEmpty)
{
    MemoryStore store;
    PlayerPrefs::setBackend(&store);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentScore"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("PolicyAgreed"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("GPSeason"), "");
}

TEST_F(PlayerPrefsTest, WithoutABackendAMemoryStoreAnswers)
{
    MemoryStore store;
    PlayerPrefs::setBackend(&store);
    PlayerPrefs::SetInt("LevelsCleared", 5);
    PlayerPrefs::setBackend(nullptr);

    // The fallback store is separate from the one just detached: it doesn't see the 5, and the 2
    // written next doesn't reach store.
    EXPECT_FALSE(PlayerPrefs::HasKey("LevelsCleared"));
    PlayerPrefs::SetInt("LevelsCleared", 2);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelsCleared"), 2);
    EXPECT_EQ(store.getInt("LevelsCleared", 0), 5);
    // Empties the fallback store so that nothing is left in it for a later test.
    PlayerPrefs::DeleteAll();
}

}  // namespace

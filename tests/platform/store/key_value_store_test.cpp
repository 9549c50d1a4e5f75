// The behaviour every back-end of the store must share, run on each of them.
#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

// One store under test: a label and a factory. The factory is handed a folder so that a store kept
// in a file has somewhere to put it; the memory store ignores it.
struct Backend {
    const char* name;
    std::function<std::unique_ptr<KeyValueStore>(const std::filesystem::path& folder)> open;
};

// gtest finds this by argument-dependent lookup and prints the label when a parameter appears in a
// failure, instead of the raw bytes of the struct.
void PrintTo(const Backend& backend, std::ostream* out) { *out << backend.name; }

const Backend kBackends[] = {
    {"Memory", [](const std::filesystem::path&) { return std::make_unique<MemoryStore>(); }},
    {"Sqlite", [](const std::filesystem::path& folder) { return std::make_unique<SqliteStore>(folder / "prefs.db"); }},
};

class KeyValueStoreContract : public testing::TestWithParam<Backend> {
protected:
    // Must stay declared before store: members are built in order and destroyed in reverse, so the
    // folder exists when the factory runs and the store is closed before the folder is removed.
    TempFolder folder;
    std::unique_ptr<KeyValueStore> store = GetParam().open(folder.path());
};

TEST_P(KeyValueStoreContract, AbsentKeyReadsAsTheDefaultOfEachKind)
{
    EXPECT_EQ(store->getInt("LevelsCleared", 7), 7);
    EXPECT_EQ(store->getFloat("Sensitivity", 0.5f), 0.5f);
    EXPECT_EQ(store->getString("Tutorial", "NotDone"), "NotDone");
    EXPECT_EQ(store->getString("Tutorial"), "");
    EXPECT_FALSE(store->hasKey("LevelsCleared"));
}

TEST_P(KeyValueStoreContract, EveryValueOfEachKindReadsBackExactly)
{
    const int ints[] = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    for (int value : ints) {
        store->setInt("i", value);
        EXPECT_EQ(store->getInt("i", 42), value);
    }
    // 1e-40f is a subnormal, which a back-end would lose if it flushed tiny values to zero or went
    // through rounded text.
    const float floats[] = {0.1f, 1e-40f, std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity()};
    for (float value : floats) {
        store->setFloat("f", value);
        EXPECT_EQ(store->getFloat("f", 42.0f), value);
    }
    // -0.0f compares equal to 0.0f and a NaN equals nothing, not even itself, so these two are
    // checked with signbit and isnan instead of EXPECT_EQ.
    store->setFloat("f", -0.0f);
    EXPECT_TRUE(std::signbit(store->getFloat("f", 1.0f)));
    store->setFloat("f", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(store->getFloat("f", 1.0f)));

    // The literals are split because a hex escape takes in every hex digit after it, and c and d
    // are hex digits. The length 10 counts "nul", the zero byte and "inside" (3 + 1 + 6); without
    // it the string would end at the zero byte.
    const std::string strings[] = {"Agent \xc3\x9cn\xc3\xaf" "c\xc3\xb6" "d\xc3\xa9 \xe2\x9c\x93", std::string(5000, 'x'),
                                   std::string("nul\0inside", 10)};
    for (const std::string& value : strings) {
        store->setString("s", value);
        EXPECT_EQ(store->getString("s", "default"), value);
    }
    // An empty string is a value, not an absent key.
    store->setString("s", "");
    EXPECT_TRUE(store->hasKey("s"));
    EXPECT_EQ(store->getString("s", "default"), "");
}

TEST_P(KeyValueStoreContract, KeysAreCaseSensitive)
{
    store->setInt("Sound", 0);
    EXPECT_EQ(store->getInt("sound", 1), 1);
    EXPECT_FALSE(store->hasKey("SOUND"));
}

TEST_P(KeyValueStoreContract, ReadingAnotherKindGivesTheDefault)
{
    store->setInt("int", 5);
    store->setFloat("float", 2.5f);
    // The text looks like a number on purpose: getInt below must give its default and not a
    // converted 7.
    store->setString("string", "7");

    EXPECT_EQ(store->getFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store->getString("int", "d"), "d");
    EXPECT_EQ(store->getInt("float", -1), -1);
    EXPECT_EQ(store->getString("float", "d"), "d");
    EXPECT_EQ(store->getInt("string", -1), -1);
    EXPECT_EQ(store->getFloat("string", -1.0f), -1.0f);
}

TEST_P(KeyValueStoreContract, AWriteReplacesTheKindTheKeyHeld)
{
    store->setInt("PolicyAgreed", 1);
    store->setFloat("PolicyAgreed", 1.0f);
    EXPECT_EQ(store->getInt("PolicyAgreed", 0), 0);
    EXPECT_EQ(store->getFloat("PolicyAgreed", 0.0f), 1.0f);

    store->setString("PolicyAgreed", "yes");
    EXPECT_EQ(store->getFloat("PolicyAgreed", 0.0f), 0.0f);
    EXPECT_EQ(store->getString("PolicyAgreed"), "yes");
    // All kinds share one set of keys, so three writes of different kinds leave one entry, not one
    // for each kind.
    ASSERT_EQ(store->entries().size(), 1u);
    EXPECT_EQ(store->entries()[0].kind(), StoreValueKind::String);
}

TEST_P(KeyValueStoreContract, DeleteKeyRemovesOnlyThatKey)
{
    store->setInt("Grenades", 2);
    store->setInt("Flashbang", 1);
    store->deleteKey("Grenades");
    // Deleting a key that was never written must do nothing and leave the other keys alone.
    store->deleteKey("NeverWritten");
    EXPECT_FALSE(store->hasKey("Grenades"));
    EXPECT_EQ(store->getInt("Grenades", 3), 3);
    EXPECT_EQ(store->getInt("Flashbang", 0), 1);
}

TEST_P(KeyValueStoreContract, DeleteAllLeavesAnEmptyStoreThatStillWorks)
{
    store->setInt("LevelsCleared", 4);
    store->setFloat("Sensitivity", 0.2f);
    store->setString("PlayerName", "Agent");
    store->deleteAll();

    EXPECT_TRUE(store->entries().empty());
    EXPECT_FALSE(store->hasKey("PlayerName"));
    EXPECT_EQ(store->getInt("LevelsCleared", 0), 0);

    store->setInt("LevelsCleared", 1);
    EXPECT_EQ(store->getInt("LevelsCleared", 0), 1);
}

TEST_P(KeyValueStoreContract, EntriesListEveryKeyInByteOrderWithKindAndValue)
{
    store->setString("b", "two");
    store->setInt("a", 1);
    store->setFloat("C", 3.5f);
    // Overwriting must not add a second "a" to the list. Byte order puts "C" (0x43) before "a"
    // (0x61), where an order that ignores case would put it last.
    store->setInt("a", 11);

    const std::vector<StoreEntry> expected = {{"C", 3.5f}, {"a", 11}, {"b", std::string("two")}};
    EXPECT_EQ(store->entries(), expected);
}

// The label becomes part of the test name, so it has to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Backends, KeyValueStoreContract, testing::ValuesIn(kBackends),
                         [](const testing::TestParamInfo<Backend>& param) { return std::string(param.param.name); });

}  // namespace

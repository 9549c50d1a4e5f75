// The shared progress rules every writer of the store relies on, and the key
// inventory readers take names, kinds and defaults from.
#include "mission/progress_store.h"
#include "platform/store/memory_store.h"
#include "platform/store/player_prefs.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

namespace {

// Points PlayerPrefs at an in-memory store for the length of one test. The destructor body runs
// before the member is destroyed, so PlayerPrefs never holds a pointer to a dead store.
class ProgressStoreTest : public testing::Test {
protected:
    ProgressStoreTest() { PlayerPrefs::setBackend(&store); }
    ~ProgressStoreTest() override { PlayerPrefs::setBackend(nullptr); }

    MemoryStore store;
};

// An empty stored means the key is absent, and wrote is the result expected from
// raiseLevelsCleared.
struct LevelCase {
    std::optional<int> stored;
    int cleared;
    int expected;
    bool wrote;
};

TEST_F(ProgressStoreTest, LevelsClearedIsRaisedButNeverLowered)
{
    const LevelCase cases[] = {
        {std::nullopt, 1, 1, true},
        {7, 3, 7, false},  // replaying an earlier level
        {3, 3, 3, false},
        {2, 5, 5, true},
    };
    for (const LevelCase& c : cases) {
        // Each case starts from an empty store; otherwise the value of the case before would stand
        // in for an absent key.
        store.deleteAll();
        if (c.stored) store.setInt("LevelsCleared", *c.stored);
        EXPECT_EQ(raiseLevelsCleared(c.cleared), c.wrote) << "cleared " << c.cleared;
        // Reading with -1 as the default tells a missing key apart from any value the cases
        // expect.
        EXPECT_EQ(store.getInt("LevelsCleared", -1), c.expected) << "cleared " << c.cleared;
    }
}

TEST_F(ProgressStoreTest, DollarsChangeByReadModifyWriteOfTheStoredValue)
{
    EXPECT_EQ(addDollars(1500), 1500);  // absent reads as 0
    // Someone else wrote in between: the next change starts from the stored value.
    store.setInt("Dollars", 1000);
    // 1000 - 600 = 400. Had the 1500 returned above been remembered instead of read again, this
    // would give 900.
    EXPECT_EQ(addDollars(-600), 400);
    EXPECT_EQ(addDollars(-600), -200);  // a negative balance is stored as it is
    EXPECT_EQ(store.getInt("Dollars", 0), -200);

    store.setInt("Dollars", std::numeric_limits<int>::max() - 1);
    // The plain sum would pass the top of int by 9, so the balance has to stop at the maximum
    // instead of wrapping to a negative one.
    EXPECT_EQ(addDollars(10), std::numeric_limits<int>::max());
}

TEST_F(ProgressStoreTest, SoundToggleTurnsAnythingButOneIntoOne)
{
    struct Case {
        std::optional<int> stored;
        int expected;
    };
    // An absent key counts as sound on, matching the default of 1 in the key table, so the first
    // toggle gives 0. The 7 and -1 cases rule out arithmetic such as 1 - value, which would store
    // -6 and 2.
    const Case cases[] = {{std::nullopt, 0}, {1, 0}, {0, 1}, {7, 1}, {-1, 1}};
    for (const Case& c : cases) {
        store.deleteAll();
        if (c.stored) store.setInt("Sound", *c.stored);
        EXPECT_EQ(toggleSound(), c.expected);
        EXPECT_EQ(store.getInt("Sound", -1), c.expected);
    }
}

TEST(ProgressKeys, ComposedKeysUseDecimalIndicesWithoutLeadingZeros)
{
    // The index goes in as plain decimal, so 12 gives Gun12Bought and 0 gives Gun0Bought. These
    // strings name stored values, so a change in their form would lose what was saved under the
    // old ones.
    EXPECT_EQ(keys::gunBought(0), "Gun0Bought");
    EXPECT_EQ(keys::gunBought(12), "Gun12Bought");
    EXPECT_EQ(keys::gunUnlocked(2), "Gun2");
    EXPECT_EQ(keys::gunVideoCounter(1), "Gun1VideoCounter");
    EXPECT_EQ(keys::playStoreLink(10), "PlayStoreLink10");
    EXPECT_EQ(keys::iconLink(3), "IconLink3");
    EXPECT_EQ(keys::fileVersion("levels.xml"), "levels.xml_version");
}

// Comparing addresses, not just names, demands that the lookup return the table's own entry. A
// duplicate name would fail twice: at the insert, and because one lookup cannot return both
// entries.
TEST(ProgressKeys, TableNamesEachFixedKeyOnce)
{
    std::set<std::string_view> names;
    for (const ProgressKey& key : progressKeyTable()) {
        EXPECT_TRUE(names.insert(key.name).second) << key.name;
        EXPECT_EQ(findProgressKey(key.name), &key);
    }
    // Composed keys are not in the fixed table, and the lookup is case-sensitive.
    EXPECT_EQ(findProgressKey("Gun0Bought"), nullptr);
    EXPECT_EQ(findProgressKey("levelsCleared"), nullptr);
}

// A kind that disagrees with the readers' would make every read return the default.
TEST(ProgressKeys, KindsAndDefaultsThatAreEasyToGetWrong)
{
    // Each row fills all three defaults, with the ones that do not belong to its kind at zero or
    // empty, so a default put in the wrong field shows up too.
    struct Case {
        const char* name;
        StoreValueKind kind;
        int intDefault;
        float floatDefault;
        const char* stringDefault;
    };
    const Case cases[] = {
        {"Grenades", StoreValueKind::Int, 3, 0, ""},
        {"AirStrike", StoreValueKind::Int, 1, 0, ""},
        {"Sound", StoreValueKind::Int, 1, 0, ""},
        {"welcomeMsgObj", StoreValueKind::Int, 1, 0, ""},
        {"SelectedGunIndex", StoreValueKind::Int, -1, 0, ""},
        {"Sensitivity", StoreValueKind::Float, 0, 0.5f, ""},
        {"MySliderValue", StoreValueKind::Float, 0, 0.5f, ""},
        {"PolicyAgreed", StoreValueKind::Float, 0, 0.0f, ""},
        {"Animation", StoreValueKind::String, 0, 0, "NotPlayed"},
        {"Tutorial", StoreValueKind::String, 0, 0, "NotDone"},
        {"PlayerName", StoreValueKind::String, 0, 0, ""},
        {"Sounds", StoreValueKind::String, 0, 0, ""},
    };
    for (const Case& c : cases) {
        const ProgressKey* key = findProgressKey(c.name);
        // Stops the test on a missing key, since the checks below dereference the pointer.
        ASSERT_NE(key, nullptr) << c.name;
        EXPECT_EQ(key->kind, c.kind) << c.name;
        EXPECT_EQ(key->intDefault, c.intDefault) << c.name;
        EXPECT_EQ(key->floatDefault, c.floatDefault) << c.name;
        EXPECT_STREQ(key->stringDefault, c.stringDefault) << c.name;
    }
    // Two names that differ only by a suffix can differ in this flag, so it has to be looked up by
    // the full name.
    EXPECT_TRUE(findProgressKey("UserFirstTime")->markerOnly);
    EXPECT_TRUE(findProgressKey("FirstTime")->markerOnly);
    EXPECT_FALSE(findProgressKey("FirstTime_Hack")->markerOnly);
}

}  // namespace

namespace {

// A store whose process dies (here: throws) at the write of one key, after
// every write before it went through.
class DiesAtKey final : public KeyValueStore {
public:
    explicit DiesAtKey(std::string key) : key_(std::move(key)) {}
    MemoryStore kept;

    int getInt(std::string_view k, int d) const override { return kept.getInt(k, d); }
    float getFloat(std::string_view k, float d) const override { return kept.getFloat(k, d); }
    std::string getString(std::string_view k, std::string_view d) const override { return kept.getString(k, d); }
    // The comma operator runs dieAt first, so when it throws the value never reaches kept. The
    // other two setters work the same way.
    void setInt(std::string_view k, int v) override { dieAt(k), kept.setInt(k, v); }
    void setFloat(std::string_view k, float v) override { dieAt(k), kept.setFloat(k, v); }
    void setString(std::string_view k, std::string_view v) override { dieAt(k), kept.setString(k, v); }
    bool hasKey(std::string_view k) const override { return kept.hasKey(k); }
    void deleteKey(std::string_view k) override { kept.deleteKey(k); }
    void deleteAll() override { kept.deleteAll(); }
    std::vector<StoreEntry> entries() const override { return kept.entries(); }
    bool persistent() const override { return false; }
    // The values live in kept, so the transaction has to be opened there as well.
    std::unique_ptr<StoreTransaction> beginTransaction() override { return kept.beginTransaction(); }

private:
    void dieAt(std::string_view k) const
    {
        if (k == key_) throw std::runtime_error("killed");
    }
    std::string key_;
};

// 300 + 596 = 896 on the first clear, and 896 + 596 = 1492 on the replay. The return value tells
// only whether the level count rose, not whether money was paid.
TEST(RewardAndUnlock, TheRewardAndTheClearedLevelLandTogether)
{
    MemoryStore store;
    PlayerPrefs::setBackend(&store);
    PlayerPrefs::SetInt("Dollars", 300);
    EXPECT_TRUE(payMissionReward(596, 1));
    EXPECT_EQ(store.getInt("Dollars", -1), 896);
    EXPECT_EQ(store.getInt("LevelsCleared", -1), 1);
    EXPECT_FALSE(payMissionReward(596, 1)) << "a replay pays but unlocks nothing new";
    EXPECT_EQ(store.getInt("Dollars", -1), 1492);
    PlayerPrefs::setBackend(nullptr);
}

// Level 3 is above the stored 2, so the unlock has to be written and the throw is reached;
// clearing level 2 again would need no such write. Dollars must then still read 300 and not 896.
TEST(RewardAndUnlock, AKillBetweenTheRewardAndTheLevelKeepsNeither)
{
    DiesAtKey store("LevelsCleared");
    store.kept.setInt("Dollars", 300);
    store.kept.setInt("LevelsCleared", 2);
    PlayerPrefs::setBackend(&store);
    EXPECT_THROW(payMissionReward(596, 3), std::runtime_error);
    // Detached before the checks, which read kept directly, and before the local store goes out of
    // scope.
    PlayerPrefs::setBackend(nullptr);
    EXPECT_EQ(store.kept.getInt("Dollars", -1), 300) << "no pay without the unlock";
    EXPECT_EQ(store.kept.getInt("LevelsCleared", -1), 2);
}

}  // namespace

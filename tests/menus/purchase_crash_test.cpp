// Purchases against a process killed at any instant: a child buys and gives
// back guns and throwables in a loop on a real store file and is killed
// (SIGKILL) at random moments. After every kill the file must pass SQLite's
// integrity check and hold either the state before a purchase or the state
// after it: the cash plus the price of everything owned never changes.
// LONGSHOT_CRASH_ROUNDS sets the number of kills (default 30, a few seconds).
#include "menus/shop_purchase.h"
#include "mission/progress_store.h"
#include "platform/core/log.h"
#include "platform/store/player_prefs.h"
#include "platform/store/sqlite_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::array<int, 5> kPrices{700, 1500, 3000, 2000, 5000};
constexpr int kStartCash = 20000;

// Cash plus what everything owned was paid for.
int worth(const KeyValueStore& store)
{
    int total = store.getInt(keys::Dollars, 0);
    for (std::size_t g = 0; g < kPrices.size(); ++g)
        if (store.getInt(keys::gunBought(static_cast<int>(g)), 0) != 0) total += kPrices[g];
    total += shop::ThrowablePrice * (store.getInt(keys::Grenades, 0) + store.getInt(keys::Flashbang, 0));
    return total;
}

// Gives an owned gun or one throwable back for its price, in one transaction like a purchase.
void giveBack(int gun, bool throwable, bool flashBang)
{
    PlayerPrefs::atomically([&] {
        const int cash = PlayerPrefs::GetInt(keys::Dollars, 0);
        if (throwable) {
            const char* key = flashBang ? keys::Flashbang : keys::Grenades;
            const int stock = PlayerPrefs::GetInt(key, 0);
            if (stock <= 0) return false;
            PlayerPrefs::SetInt(key, stock - 1);
            PlayerPrefs::SetInt(keys::Dollars, cash + shop::ThrowablePrice);
            return true;
        }
        PlayerPrefs::SetInt(keys::gunBought(gun), 0);
        PlayerPrefs::SetInt(keys::Dollars, cash + kPrices[static_cast<std::size_t>(gun)]);
        return true;
    });
}

[[noreturn]] void shopUntilKilled(const fs::path& file, unsigned seed)
{
    SqliteStore store(file);
    PlayerPrefs::setBackend(&store);
    std::mt19937 random(seed);
    for (;;) {
        const int gun = static_cast<int>(random() % kPrices.size());
        const bool flashBang = random() % 2 == 0;
        switch (random() % 3) {
        case 0:
            if (shop::isGunOwned(gun))
                giveBack(gun, false, false);
            else
                shop::buyGun(gun, kPrices[static_cast<std::size_t>(gun)]);
            break;
        case 1: shop::buyThrowable(flashBang); break;
        default: giveBack(0, true, flashBang); break;
        }
    }
}

std::string integrity(const fs::path& file)
{
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        sqlite3_finalize(check);
    }
    sqlite3_close(db);
    return result;
}

int rounds()
{
    const char* env = std::getenv("LONGSHOT_CRASH_ROUNDS");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 30;
}

}  // namespace

TEST(PurchaseCrash, AKilledShopperLeavesEveryPurchaseWholeOrNotAtAll)
{
    const fs::path folder = fs::temp_directory_path() / ("longshot-crash-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "prefs.db";
    {
        SqliteStore store(file);
        ASSERT_TRUE(store.persistent());
        store.setInt(keys::Dollars, kStartCash);
    }
    std::mt19937 random(12345);
    std::set<int> cashSeen;
    for (int round = 0; round < rounds(); ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) shopUntilKilled(file, static_cast<unsigned>(round) + 1);
        // The child opens the file and shops; kill it somewhere in that.
        std::this_thread::sleep_for(std::chrono::microseconds(3000 + random() % 40000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        ASSERT_EQ(integrity(file), "ok");
        SqliteStore store(file);
        ASSERT_TRUE(store.persistent());
        EXPECT_EQ(worth(store), kStartCash);
        cashSeen.insert(store.getInt(keys::Dollars, 0));
    }
    // The child really shopped: the kills found the store in many states.
    EXPECT_GT(cashSeen.size(), static_cast<std::size_t>(rounds() / 3));
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

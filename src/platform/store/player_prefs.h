// The store as the game calls it: static reads and writes that go straight to
// the current back-end, with no caching, so every change is stored at once.
// The engine picks the back-end at start-up; until then (and in tests that set
// none) an internal memory store answers, so a read or write never crashes.
#pragma once

#include "platform/store/key_value_store.h"

#include <memory>
#include <string>
#include <string_view>

class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Makes every write so far safe from a power loss too (see KeyValueStore::flush).
    static void Save();

    // Several writes that must land together (a purchase: cash, owned flag,
    // chosen gun; a reward: cash and the cleared level). Every read and write
    // made while it lives goes to the same back-end as always; commit() keeps
    // them all, and ending without commit() (an early return, an exception)
    // puts every key back as it was. A crash at any instant leaves the store
    // as it was before or as it is after, never half of it. A transaction
    // begun inside another joins it: only the outermost one commits or rolls
    // back, so a helper may open its own without knowing its caller's.
    // Single writes outside a transaction still commit one by one.
    //
    //     PlayerPrefs::Transaction purchase;
    //     if (!purchase.active()) return;   // the store could not begin one
    //     PlayerPrefs::SetInt("Dollars", cash - price);
    //     PlayerPrefs::SetInt("Gun2Bought", 1);
    //     purchase.commit();
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        bool active() const;
        // True when the writes are kept (or left to the outer transaction).
        bool commit();

    private:
        std::unique_ptr<StoreTransaction> open_;
    };

    // Runs fn inside one transaction and commits when it returns true.
    // False when nothing was kept (fn said no, or the store could not begin).
    template <class F> static bool atomically(F&& fn)
    {
        Transaction transaction;
        if (!transaction.active() || !fn()) return false;
        return transaction.commit();
    }

    // Not owned; must outlive its use. nullptr returns to the internal memory store.
    static void setBackend(KeyValueStore* store);
    static KeyValueStore& backend();
};

// The store file: any bytes at the store's path open (moved aside when bad),
// and every key reads back only as the kind it holds.
#include "fuzz_check.h"
#include "platform/store/sqlite_store.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// Writes the input as the database file, opens a store over it, compares each listed entry with
// the typed getters, and then checks that the store still takes a write. Bad bytes must therefore
// still give a usable store.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace fs = std::filesystem;
    static const fs::path folder = fs::temp_directory_path() / ("longshot-fuzz-store-" + std::to_string(getpid()));
    // Removes whatever the previous input left beside the database, so each input starts from its
    // own bytes alone.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "progress.db";
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    fuzzWorld();
    {
        SqliteStore store(file);
        for (const StoreEntry& e : store.entries()) {
            FUZZ_CHECK(store.hasKey(e.key), "a listed key exists");
            const bool isInt = e.kind() == StoreValueKind::Int, isFloat = e.kind() == StoreValueKind::Float,
                       isString = e.kind() == StoreValueKind::String;
            FUZZ_CHECK(isInt || isFloat || isString, "a listed value has a known kind");
            // The default doubles as a marker: if a text entry were converted instead of refused,
            // getInt would return something other than -12345 and the run would stop.
            if (!isInt) FUZZ_CHECK(store.getInt(e.key, -12345) == -12345, "an int read of another kind gives the default");
            if (!isFloat) FUZZ_CHECK(store.getFloat(e.key, -0.5f) == -0.5f, "a float read of another kind gives the default");
            if (!isString) FUZZ_CHECK(store.getString(e.key, "default") == "default", "a string read of another kind gives the default");
        }
        store.setInt("Dollars", 7);
        FUZZ_CHECK(store.getInt("Dollars", 0) == 7, "a write reads back");
    }
    fuzzWorld().log().clear();
    return 0;
}

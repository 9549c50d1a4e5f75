// A data folder in a bad state: the run still plays, what was saved is kept,
// and the log says once what was wrong.
#include "longshot_run.h"
#include "test_world.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& file)
{
    // Binary, because cache files are compared byte for byte. A file that cannot be opened reads
    // as an empty string.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct BadDataDir {
    const char* name;
    // Called between two runs, when no game has the folder open.
    std::function<void(const fs::path& data)> spoil;
    const char* logSays;
    bool progressKept;  // the report shows the Dollars saved before
};

void PrintTo(const BadDataDir& c, std::ostream* out) { *out << c.name; }

class BadDataFolder : public testing::TestWithParam<BadDataDir> {};

TEST_P(BadDataFolder, PlaysKeepsWhatWasSavedAndSaysSo)
{
    TestWorld w;
    const fs::path data = w.dataDir() / "data";
    // A first run leaves a store with progress and a navmesh cache.
    ASSERT_EQ(runLongshot("--headless --scene Gameplay --level 1 --autoplay --seed 1", w.dataDir()).status, 0);
    // The baseline comes from a second process, so these Dollars were read back from disk, and
    // from the same command as the run after the damage.
    const LongshotRun first = runLongshot("--headless --scene Gameplay --level 1 --seconds 0.5", w.dataDir());
    ASSERT_EQ(first.status, 0);
    const int dollars = first.report["store"].value("Dollars", 0);
    // Must be above zero: a lost store also reads as 0 through the default and would pass for a
    // kept one.
    ASSERT_GT(dollars, 0);

    GetParam().spoil(data);
    const LongshotRun run = runLongshot("--headless --scene Gameplay --level 1 --seconds 0.5", w.dataDir());
    EXPECT_EQ(run.status, 0);
    const std::string log = readText(w.dataDir() / "log.txt");
    EXPECT_NE(log.find(GetParam().logSays), std::string::npos) << log;
    // With progress in memory only, the saved Dollars are out of reach, so that row checks just
    // the status, the log and the folder.
    if (GetParam().progressKept) {
        EXPECT_EQ(run.report["store"].value("Dollars", 0), dollars);
    }
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << "nothing moved aside: " << entry.path();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadDataFolder,
    testing::Values(
        BadDataDir{"DamagedNavmeshCache",
                   [](const fs::path& data) {
                       for (const auto& e : fs::directory_iterator(data / "navmesh")) {
                           std::string bytes = readText(e.path());
                           // Flips bits in bytes 40, 47, 54 and so on. The length and the first 40
                           // bytes stay as they were, so the damage can be noticed only in the
                           // contents.
                           for (std::size_t i = 40; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(bytes[i] ^ 0x55);
                           std::ofstream(e.path(), std::ios::binary | std::ios::trunc) << bytes;
                       }
                   },
                   "navmesh is baked again", true},
        BadDataDir{"StoreJournalCannotBeCreated", [](const fs::path& data) { fs::create_directory(data / "progress.db-wal"); },
                   "cannot be written (read-only)", true},
        BadDataDir{"StoreIsAFolder",
                   [](const fs::path& data) {
                       // The real store has to move away first so that a folder can take its name.
                       fs::rename(data / "progress.db", data / "saved.db");
                       fs::create_directory(data / "progress.db");
                   },
                   "progress is kept in memory only", false}),
    [](const testing::TestParamInfo<BadDataDir>& p) { return std::string(p.param.name); });

// The damaged cache is replaced: the run after the one that rebaked reads it back.
TEST(BadDataFolderNavmesh, TheRebakedCacheIsReadOnTheNextStart)
{
    TestWorld w;
    const fs::path cache = w.dataDir() / "data" / "navmesh";
    ASSERT_EQ(runLongshot("--headless --scene Gameplay --level 2 --seconds 0.2", w.dataDir()).status, 0);
    std::map<fs::path, std::string> good;
    for (const auto& e : fs::directory_iterator(cache)) {
        // The good bytes are kept before the next statement empties the file and writes back its
        // first third: 900 bytes become 300.
        good[e.path()] = readText(e.path());
        std::ofstream(e.path(), std::ios::binary | std::ios::trunc) << good[e.path()].substr(0, good[e.path()].size() / 3);
    }
    // Without any cache files the comparison loop below would pass without checking anything.
    ASSERT_FALSE(good.empty());
    ASSERT_EQ(runLongshot("--headless --scene Gameplay --level 2 --seconds 0.2", w.dataDir()).status, 0);
    // Equal bytes also mean that baking the same level twice gives the same file, so a bake whose
    // result varies from run to run would fail here.
    for (const auto& [file, bytes] : good) EXPECT_EQ(readText(file), bytes) << file;
    ASSERT_EQ(runLongshot("--headless --scene Gameplay --level 2 --seconds 0.2", w.dataDir()).status, 0);
    // Relies on log.txt holding the latest run alone; a rebake message from the second run would
    // otherwise be found here.
    EXPECT_EQ(readText(w.dataDir() / "log.txt").find("baked again"), std::string::npos);
}

}  // namespace

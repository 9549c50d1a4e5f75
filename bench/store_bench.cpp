// Cost of one store call on a real SQLite file: each write is a committed
// transaction (WAL, synchronous=NORMAL). The goal is a median write under 100 us.
#include "platform/core/log.h"
#include "platform/store/sqlite_store.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include <unistd.h>

namespace {

class StoreFile {
public:
    StoreFile()
    {
        std::random_device random;
        folder_ = std::filesystem::temp_directory_path() /
                  ("longshot-store-bench-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
        std::filesystem::create_directories(folder_);
        store_ = std::make_unique<SqliteStore>(folder_ / "prefs.db");
        if (!store_->persistent()) Log::error("bench store fell back to memory: figures are meaningless");
        // A store the size the game keeps: a few dozen keys.
        for (int i = 0; i < 40; ++i) store_->setInt("Key" + std::to_string(i), i);
    }
    ~StoreFile()
    {
        store_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    SqliteStore& store() { return *store_; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<SqliteStore> store_;
};

void BM_SetInt(benchmark::State& state)
{
    StoreFile file;
    int value = 0;
    for (auto _ : state) file.store().setInt("Dollars", ++value);
}

void BM_SetFloat(benchmark::State& state)
{
    StoreFile file;
    float value = 0.0f;
    for (auto _ : state) file.store().setFloat("Sensitivity", value += 0.001f);
}

void BM_GetInt(benchmark::State& state)
{
    StoreFile file;
    file.store().setInt("LevelsCleared", 7);
    for (auto _ : state) benchmark::DoNotOptimize(file.store().getInt("LevelsCleared", 0));
}

}  // namespace

BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SetFloat)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

/*
 * Builds the engine with its store, paths, scene loader and services, and takes them down in a
 * safe order. Source files register service factories before a Runtime exists; the constructor
 * then runs them sorted by order, once everything they may rely on is set up.
 */
#include "platform/runtime/runtime.h"

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/data/scene_loader.h"
#include "platform/store/memory_store.h"
#include "platform/store/player_prefs.h"
#include "platform/store/sqlite_store.h"
#include "platform/system/address_opener.h"
#include "platform/system/app_paths.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {
std::vector<ServiceRegistry::Entry>& registry()
{
    // A function-local static is built on first use, so registrations made during static
    // initialisation work whichever source file is initialised first.
    static std::vector<ServiceRegistry::Entry> entries;
    return entries;
}
}  // namespace

void ServiceRegistry::add(const char* name, int order, ServiceFactory factory)
{
    registry().push_back({name, order, std::move(factory)});
}

std::vector<ServiceRegistry::Entry> ServiceRegistry::entries()
{
    auto list = registry();
    // Sorts a copy, and stably: services with equal orders keep the sequence in which they were
    // registered.
    std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    return list;
}

std::string Runtime::defaultDataDir()
{
    // A variable that is set but empty counts as unset, otherwise the path would start at the
    // filesystem root.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/longshot";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/longshot";
    return "./longshot-data";
}

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options))
{
    dataDir_ = options_.dataDir.empty() ? defaultDataDir() : options_.dataDir;
    if (options_.memoryStore) {
        store_ = std::make_unique<MemoryStore>();
    } else {
        std::error_code ec;
        std::filesystem::create_directories(dataDir_, ec);
        if (ec) Log::error("Cannot create the data folder \"", dataDir_, "\": ", ec.message());
        store_ = std::make_unique<SqliteStore>(std::filesystem::path(dataDir_) / "progress.db");
    }
    PlayerPrefs::setBackend(store_.get());
    AppPaths::setPersistentDataPath(dataDir_);

    // A headless run never starts a browser.
    if (options_.headless) AddressOpener::useLogOnly();
    else AddressOpener::useDesktopOpener();
    engine_ = std::make_unique<Engine>();
    Random::seed(options_.seed);
    SceneLoader::install(*engine_);
    for (const auto& entry : ServiceRegistry::entries())
        if (auto service = entry.factory(options_, *engine_)) engine_->addService(std::move(service));
}

Runtime::~Runtime()
{
    // The engine and its services go first, while the store still exists. PlayerPrefs then lets go
    // of its pointer before the store_ member is destroyed.
    engine_.reset();
    PlayerPrefs::setBackend(nullptr);
}

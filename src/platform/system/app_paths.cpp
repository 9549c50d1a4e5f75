/*
 * Holds the persistent folder and the content host as shared values, both empty at first, and
 * builds content addresses from the host. configuredContentHost only reads and checks the setting;
 * it takes effect once setContentHost stores it for contentAddress to use.
 */
#include "platform/system/app_paths.h"

#include "platform/core/log.h"
#include "platform/core/text_file.h"

#include <nlohmann/json.hpp>

namespace {
std::string& persistent()
{
    static std::string path;
    return path;
}
std::string& host()
{
    static std::string h;
    return h;
}
}  // namespace

const std::string& AppPaths::persistentDataPath() { return persistent(); }

void AppPaths::setPersistentDataPath(const std::string& path)
{
    // "/a//" becomes "/a", but a lone "/" is kept so that the root does not turn into an empty
    // path.
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    persistent() = p;
}

std::string AppPaths::dataPath() { return LONGSHOT_DATA_DIR; }

const std::string& AppPaths::contentHost() { return host(); }
void AppPaths::setContentHost(const std::string& h) { host() = h; }

std::string AppPaths::contentAddress(const std::string& address)
{
    if (address.find("://") != std::string::npos) return address;
    if (host().empty()) return {};
    std::string base = host();
    if (base.back() != '/') base += '/';
    // Leading slashes go because base already ends in one: host "h" and address "//a/b" give
    // "h/a/b".
    std::size_t start = 0;
    while (start < address.size() && address[start] == '/') ++start;
    return base + address.substr(start);
}

bool AppPaths::isContentHost(const std::string& h)
{
    return (h.rfind("http://", 0) == 0 && h.size() > 7) || (h.rfind("https://", 0) == 0 && h.size() > 8);
}

std::string AppPaths::configuredContentHost(bool development)
{
    const std::string path = dataPath() + "/settings/content.json";
    const TextFile file = readTextFile(path);
    if (!file.ok) return {};
    // With exceptions off, bad JSON gives a discarded value, which fails is_object below.
    const nlohmann::json j = nlohmann::json::parse(file.text, nullptr, false);
    const char* key = development ? "developmentHost" : "releaseHost";
    if (!j.is_object() || !j.contains(key) || !j[key].is_string()) {
        Log::warning(path, ": no ", key, "; playing offline");
        return {};
    }
    const std::string h = j[key].get<std::string>();
    // An empty host is a valid way to choose offline play, so it gives no warning.
    if (!h.empty() && !isContentHost(h)) {
        Log::warning(path, ": ", key, " \"", h, "\" is not an http or https address; playing offline");
        return {};
    }
    return h;
}

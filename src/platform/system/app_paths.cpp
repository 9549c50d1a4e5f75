#include "platform/system/app_paths.h"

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
    std::size_t start = 0;
    while (start < address.size() && address[start] == '/') ++start;
    return base + address.substr(start);
}

/*
 * Asks the system for its name and memory on each call, unless pretend has stored values, which
 * then answer both queries until stopPretending clears them.
 */
#include "platform/system/device_info.h"

#include <optional>
#include <sys/utsname.h>
#include <unistd.h>

namespace {
struct Pretended {
    std::string os;
    int memory;
};
std::optional<Pretended>& pretended()
{
    static std::optional<Pretended> p;
    return p;
}
}  // namespace

std::string DeviceInfo::operatingSystem()
{
    if (pretended()) return pretended()->os;
    utsname u{};
    if (uname(&u) != 0) return "unknown";
    return std::string(u.sysname) + " " + u.release;
}

int DeviceInfo::systemMemoryMB()
{
    if (pretended()) return pretended()->memory;
    const long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGESIZE);
    // sysconf gives -1 when it cannot tell; the caller then gets 0.
    if (pages <= 0 || size <= 0) return 0;
    // Widened before multiplying, so a 32-bit long cannot overflow: 2097152 pages of 4096 bytes
    // give 8192.
    return static_cast<int>(static_cast<long long>(pages) * size / (1024 * 1024));
}

void DeviceInfo::pretend(const std::string& os, int memory) { pretended() = Pretended{os, memory}; }
void DeviceInfo::stopPretending() { pretended().reset(); }

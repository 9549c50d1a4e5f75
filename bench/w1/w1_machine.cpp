/*
 * Reads the CPU model and load from /proc for the report, and counts the cores this process may
 * use.
 */
#include "w1_machine.h"

#include <algorithm>
#include <fstream>
#include <thread>

#include <sched.h>

namespace w1 {

MachineInfo describeMachine()
{
    MachineInfo info;
    info.cpus = std::thread::hardware_concurrency();
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);) {
        if (line.rfind("model name", 0) == 0) {
            // Without a colon, find returns npos and adding 1 wraps to 0, so the next line has to
            // test for the colon again.
            const auto start = line.find_first_not_of(' ', line.find(':') + 1);
            if (line.find(':') != std::string::npos && start != std::string::npos) info.cpuModel = line.substr(start);
            break;
        }
    }
    if (info.cpuModel.empty()) info.cpuModel = "unknown";
    std::ifstream loadavg("/proc/loadavg");
    std::string one, five, fifteen;
    if (loadavg >> one >> five >> fifteen) info.loadAverage = one + " " + five + " " + fifteen;
    return info;
}

int usableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    // The result is at least 1 on both paths, because hardware_concurrency may return 0.
    if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set) > 0 ? CPU_COUNT(&set) : 1;
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace w1

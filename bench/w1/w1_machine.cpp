/*
 * Reads the CPU and load figures from Linux's /proc files, leaving a fallback or an empty text
 * where a file cannot be read.
 */
#include "w1_machine.h"

#include <fstream>
#include <thread>

namespace w1 {

MachineInfo describeMachine()
{
    MachineInfo info;
    info.cpus = std::thread::hardware_concurrency();
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);) {
        if (line.rfind("model name", 0) == 0) {
            // Without a colon, find() returns npos and adding 1 wraps to 0, so the search stays
            // valid; the next line then rejects the result.
            const auto start = line.find_first_not_of(' ', line.find(':') + 1);
            if (line.find(':') != std::string::npos && start != std::string::npos) info.cpuModel = line.substr(start);
            // The first entry is enough, as the file repeats the name for each logical CPU.
            break;
        }
    }
    if (info.cpuModel.empty()) info.cpuModel = "unknown";
    std::ifstream loadavg("/proc/loadavg");
    std::string one, five, fifteen;
    if (loadavg >> one >> five >> fifteen) info.loadAverage = one + " " + five + " " + fifteen;
    return info;
}

}  // namespace w1

// What the run was measured on: CPU model, CPU count and the load at start.
#pragma once

#include <string>

namespace w1 {

struct MachineInfo {
    std::string cpuModel;
    unsigned cpus = 0;
    std::string loadAverage;  // /proc/loadavg's 1, 5 and 15 minute figures
};

MachineInfo describeMachine();

// The cores this process may run on (taskset narrows them): the bake's threads.
int usableCores();

}  // namespace w1

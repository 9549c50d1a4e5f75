// What the game may know about the device: the operating system's description
// and the system memory. Tests (and tools) can stand in for another device.
#pragma once

#include <string>

class DeviceInfo {
public:
    static std::string operatingSystem();  // e.g. "Linux 6.1.0-13-amd64"
    static int systemMemoryMB();
    static void pretend(const std::string& operatingSystem, int systemMemoryMB);
    static void stopPretending();
};

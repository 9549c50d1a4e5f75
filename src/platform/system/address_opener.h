// Opening a web or store address in the system's browser. The address is
// handed to the platform's opener as one argument (never through a shell, so
// an address cannot run commands); a headless run only logs it.
#pragma once

#include <functional>
#include <vector>
#include <string>

class AddressOpener {
public:
    using Handler = std::function<void(const std::string& address)>;

    // Addresses from downloaded content may only be web or store pages:
    // http, https, market or itms-apps, with something after the scheme.
    static bool isWebOrStoreAddress(const std::string& address);
    // Empty addresses are logged and ignored.
    static void open(const std::string& address);
    // Windowed runs install the desktop opener; tests install their own.
    static void setHandler(Handler handler);
    static void useDesktopOpener();
    static void useLogOnly();
    // The argument vector the desktop opener runs for an address.
    static std::vector<std::string> desktopCommand(const std::string& address);
};

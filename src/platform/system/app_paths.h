// Where the application keeps its things, and where its remote content lives.
// The runtime sets the persistent data folder (the store's folder); the app
// sets the content host from its settings. An empty host means offline: no
// request is made for remote content.
#pragma once

#include <string>

class AppPaths {
public:
    // The persistent data folder, without a trailing separator.
    static const std::string& persistentDataPath();
    static void setPersistentDataPath(const std::string& path);
    // The folder of the files shipped with the game (data/).
    static std::string dataPath();

    // The base address of the remote content ("http://127.0.0.1:8642/"), or empty.
    static const std::string& contentHost();
    static void setContentHost(const std::string& host);
    // The host data/settings/content.json names for development or release
    // builds; empty when the file or the entry is missing or not an http(s) address.
    static std::string configuredContentHost(bool development);
    static bool isContentHost(const std::string& host);
    // A content address: absolute addresses stay as they are, a relative one is
    // joined to the host; empty when it is relative and there is no host.
    static std::string contentAddress(const std::string& address);
};

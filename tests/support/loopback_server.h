// A loopback HTTP server for network tests: tests/support/loopback_server.py
// run as a child process on a free port of 127.0.0.1, serving a temporary
// folder under /files/ and a few deliberately bad answers (see the script).
#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>

class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool running() const { return port_ > 0; }
    // "http://127.0.0.1:PORT" + path.
    std::string address(const std::string& path) const;
    // Puts a file where /files/NAME serves it.
    void serve(const std::string& name, const std::string& content) const;

private:
    std::filesystem::path folder_;
    pid_t pid_ = -1;
    int port_ = 0;
};

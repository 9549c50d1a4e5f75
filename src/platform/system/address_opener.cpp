/*
 * Passes an address to one replaceable handler, which logs it or starts the desktop's opener in a
 * child process. open drops empty addresses and calls whatever handler() holds; setHandler,
 * useDesktopOpener and useLogOnly swap that shared handler for later calls. isWebOrStoreAddress is
 * a separate test that open does not apply.
 */
#include "platform/system/address_opener.h"

#include "platform/core/log.h"

#include <cerrno>
#include <cstring>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

void logOnly(const std::string& address) { Log::info("Open address: ", address); }

AddressOpener::Handler& handler()
{
    static AddressOpener::Handler h = logOnly;
    return h;
}

void launch(const std::string& address)
{
    const std::vector<std::string> command = AddressOpener::desktopCommand(address);
    std::vector<char*> argv;
    // argv only points into command's strings, so command must stay alive and unchanged until
    // execvp.
    for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Children are reaped by the system: the game does not wait for the browser.
    signal(SIGCHLD, SIG_IGN);
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[0], argv.data());
        // Reached only when execvp fails; _exit ends the child without running exit handlers or
        // flushing buffers copied from the parent.
        _exit(127);
    }
    if (pid < 0) Log::error("Cannot open the address ", address, ": ", std::strerror(errno));
    else Log::info("Open address: ", address);
}

}  // namespace

std::vector<std::string> AddressOpener::desktopCommand(const std::string& address) { return {"xdg-open", address}; }

bool AddressOpener::isWebOrStoreAddress(const std::string& address)
{
    for (const char* scheme : {"http://", "https://", "market://", "itms-apps://"}) {
        const std::size_t n = std::strlen(scheme);
        // A bare scheme fails, and so does one in capitals, as the comparison is exact.
        if (address.size() > n && address.compare(0, n, scheme) == 0) {
            // No control characters or blanks: an address is one word.
            for (const char c : address)
                if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
            return true;
        }
    }
    return false;
}

void AddressOpener::open(const std::string& address)
{
    if (address.empty()) {
        Log::warning("No address to open (the setting is empty)");
        return;
    }
    handler()(address);
}

// Calling an empty std::function throws, so an empty handler becomes logOnly.
void AddressOpener::setHandler(Handler h) { handler() = h ? std::move(h) : Handler(logOnly); }
void AddressOpener::useDesktopOpener() { handler() = launch; }
void AddressOpener::useLogOnly() { handler() = logOnly; }

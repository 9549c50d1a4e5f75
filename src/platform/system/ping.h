// Network ping for connectivity checks: one small request to "a.b.c.d:port"
// (IPv4, port 53 when none is given) answered by any reply, never blocking
// the frame. The default sends a DNS query over UDP, which public resolvers
// answer; a refused or unreachable port, or a bad address, ends the ping at
// once without a reply. Tests and tools may install their own sender.
#pragma once

#include <functional>
#include <memory>
#include <string>

class Ping {
public:
    virtual ~Ping() = default;
    // Answered or failed.
    virtual bool isDone() = 0;
    // Milliseconds from send to reply; -1 while waiting and when no reply came.
    virtual int time() const = 0;
    const std::string& address() const { return address_; }

protected:
    std::string address_;
};

class PingService {
public:
    using Sender = std::function<std::unique_ptr<Ping>(const std::string& address)>;

    static std::unique_ptr<Ping> send(const std::string& address);
    static void setSender(Sender sender);  // empty: the UDP sender
};

/*
 * Measures the time to a reply over a non-blocking UDP socket, unless an installed sender makes
 * the Ping instead. UdpPing's constructor parses the address, connects and sends; the owner then
 * calls isDone repeatedly, and the call that finds a reply records the time. fail ends a ping
 * early, with time -1.
 */
#include "platform/system/ping.h"

#include "platform/core/log.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// A DNS question for the root's name servers: any resolver answers it.
constexpr unsigned char kQuery[] = {0x4c, 0x53, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                    0x00, 0x00, 0x02, 0x00, 0x01};

class UdpPing : public Ping {
public:
    explicit UdpPing(const std::string& address)
    {
        address_ = address;
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(53);
        std::string host = address;
        // "a.b.c.d:5353" splits into the host and port 5353; atoi gives 0 for text that is no
        // number, which the range check refuses.
        if (const auto colon = address.rfind(':'); colon != std::string::npos) {
            host = address.substr(0, colon);
            const int port = std::atoi(address.c_str() + colon + 1);
            if (port <= 0 || port > 65535) {
                fail("bad port");
                return;
            }
            to.sin_port = htons(static_cast<std::uint16_t>(port));
        }
        // Only dotted numbers pass; a host name is refused, so no name lookup can hold up the
        // frame.
        if (inet_pton(AF_INET, host.c_str(), &to.sin_addr) != 1) {
            fail("not an IPv4 address");
            return;
        }
        fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd_ < 0) {
            fail("no socket");
            return;
        }
        // Connected, so a refused port comes back as an error on this socket.
        if (connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
            fail("unreachable");
            return;
        }
        sent_ = Clock::now();
        if (::send(fd_, kQuery, sizeof kQuery, 0) < 0) {
            fail("send failed");
            return;
        }
    }
    ~UdpPing() override
    {
        if (fd_ >= 0) close(fd_);
    }

    bool isDone() override
    {
        if (done_) return true;
        pollfd p{fd_, POLLIN, 0};
        // Timeout 0 makes poll return at once. No time limit is kept here: a lost reply leaves
        // isDone false, so the caller decides when to give up.
        if (poll(&p, 1, 0) <= 0) return false;
        unsigned char reply[512];
        const ssize_t got = recv(fd_, reply, sizeof reply, 0);
        // poll also reports a pending error, such as a refused port, and recv then returns it.
        if (got < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) return false;
            fail("no reply");
            return true;
        }
        // The clock stops at this call, not at arrival: a reply after 12 ms first polled at 16 ms
        // counts as 16.
        time_ = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent_).count());
        done_ = true;
        return true;
    }
    int time() const override { return time_; }

private:
    void fail(const char* why)
    {
        Log::info("Ping ", address_, ": ", why);
        done_ = true;
        time_ = -1;
    }

    int fd_ = -1;
    bool done_ = false;
    int time_ = -1;
    Clock::time_point sent_;
};

PingService::Sender& sender()
{
    static PingService::Sender s;
    return s;
}

}  // namespace

std::unique_ptr<Ping> PingService::send(const std::string& address)
{
    if (sender()) return sender()(address);
    return std::make_unique<UdpPing>(address);
}

void PingService::setSender(Sender s) { sender() = std::move(s); }

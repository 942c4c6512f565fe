/*
 * Serves one client connection from its first request to its close. process_and_close_socket wraps
 * the socket in a SocketStream, then alternates between waitForRequest and httplib's
 * process_request, which reads and writes through that stream. A stop shows as svr_sock_ being
 * INVALID_SOCKET. The stream never closes the socket; process_and_close_socket does so once, after
 * draining what the peer still sends.
 */
#include "core/keep_alive_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace devserver {

namespace {

constexpr int kSliceMs = 20;

// Whole milliseconds for poll(): 5 s and 250000 us give 5250; a rest below 1000 us is dropped.
int toMs(time_t sec, time_t usec)
{
    return static_cast<int>(sec * 1000 + usec / 1000);
}

// True on any event, an error or hang-up included, so that the recv() or send() that follows
// reports it. A timeout and a failed poll() both give false. A signal restarts the full timeout.
bool waitFor(socket_t sock, short events, int timeoutMs)
{
    pollfd p { sock, events, 0 };
    for (;;) {
        const int r = ::poll(&p, 1, timeoutMs);
        if (r >= 0)
            return r > 0;
        if (errno != EINTR)
            return false;
    }
}

void describe(const sockaddr_storage& addr, std::string& ip, int& port)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (addr.ss_family == AF_INET) {
        const auto* a = reinterpret_cast<const sockaddr_in*>(&addr);
        inet_ntop(AF_INET, &a->sin_addr, text, sizeof text);
        port = ntohs(a->sin_port);
    } else if (addr.ss_family == AF_INET6) {
        const auto* a = reinterpret_cast<const sockaddr_in6*>(&addr);
        inet_ntop(AF_INET6, &a->sin6_addr, text, sizeof text);
        port = ntohs(a->sin6_port);
    }
    // For any other address family the text is still empty here and port keeps the caller's value.
    ip = text;
}

// A plain socket stream with a small read buffer: httplib reads the request
// line and headers a byte at a time.
class SocketStream final : public httplib::Stream {
public:
    SocketStream(socket_t sock, int readTimeoutMs, int writeTimeoutMs)
        : sock_(sock)
        , readTimeoutMs_(readTimeoutMs)
        , writeTimeoutMs_(writeTimeoutMs)
    {
    }

    bool is_readable() const override { return waitFor(sock_, POLLIN, readTimeoutMs_); }
    bool is_writable() const override { return waitFor(sock_, POLLOUT, writeTimeoutMs_); }

    ssize_t read(char* ptr, size_t size) override
    {
        if (pos_ < len_) {
            const size_t n = std::min(size, len_ - pos_);
            std::memcpy(ptr, buf_ + pos_, n);
            pos_ += n;
            return static_cast<ssize_t>(n);
        }
        if (!is_readable())
            return -1;
        // A read at least as large as the buffer goes straight to the caller's memory. The buffer
        // is used up at this point, so no earlier bytes are overtaken.
        if (size >= sizeof buf_)
            return receive(ptr, size);
        const ssize_t got = receive(buf_, sizeof buf_);
        if (got <= 0)
            return got;
        // If 1 byte is asked for and 300 arrive, len_ becomes 300 and pos_ 1: the next 299
        // single-byte reads need no system call.
        len_ = static_cast<size_t>(got);
        pos_ = std::min(size, len_);
        std::memcpy(ptr, buf_, pos_);
        return static_cast<ssize_t>(pos_);
    }

    ssize_t write(const char* ptr, size_t size) override
    {
        if (!is_writable())
            return -1;
        for (;;) {
            // MSG_NOSIGNAL makes a write to a closed peer fail with EPIPE instead of raising
            // SIGPIPE. The count returned may be below size.
            const ssize_t n = ::send(sock_, ptr, size, MSG_NOSIGNAL);
            if (n >= 0 || errno != EINTR)
                return n;
        }
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override
    {
        sockaddr_storage addr {};
        socklen_t len = sizeof addr;
        if (getpeername(sock_, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            describe(addr, ip, port);
    }

    void get_local_ip_and_port(std::string& ip, int& port) const override
    {
        sockaddr_storage addr {};
        socklen_t len = sizeof addr;
        if (getsockname(sock_, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            describe(addr, ip, port);
    }

    socket_t socket() const override { return sock_; }

private:
    ssize_t receive(char* ptr, size_t size)
    {
        for (;;) {
            const ssize_t n = ::recv(sock_, ptr, size, 0);
            if (n >= 0 || errno != EINTR)
                return n;
        }
    }

    socket_t sock_;
    int readTimeoutMs_;
    int writeTimeoutMs_;
    char buf_[4096];
    size_t pos_ = 0;
    size_t len_ = 0;
};

} // namespace

bool KeepAliveServer::waitForRequest(socket_t sock) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
    while (svr_sock_ != INVALID_SOCKET) {
        // Readable also means the peer hung up; process_request sees that.
        if (waitFor(sock, POLLIN, kSliceMs))
            return true;
        // Checked after the poll, so even a timeout of 0 gives the peer one slice.
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
    }
    return false;
}

bool KeepAliveServer::process_and_close_socket(socket_t sock)
{
    int yes = 1;
    setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);

    SocketStream stream(
        sock, toMs(read_timeout_sec_, read_timeout_usec_), toMs(write_timeout_sec_, write_timeout_usec_));
    bool ok = true;
    for (size_t left = keep_alive_max_count_; left > 0 && waitForRequest(sock); --left) {
        // With a maximum of 100, left runs from 100 down to 1 and the 100th request is answered as
        // the last. The stop is checked again because it can come after the wait.
        const bool closeAfter = left == 1 || svr_sock_ == INVALID_SOCKET;
        bool closed = false;
        ok = process_request(stream, closeAfter, closed, nullptr);
        if (!ok || closed)
            break;
    }
    // A lingering close: after the last answer, what the peer still sends
    // (the rest of a body refused by its length) is read and dropped while
    // it keeps coming, so that the peer reads the answer, not a reset.
    ::shutdown(sock, SHUT_WR);
    // Five seconds bound the whole drain if the peer keeps sending; 100 ms of silence end it
    // sooner.
    const auto lingerUntil = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    char sink[16384];
    while (std::chrono::steady_clock::now() < lingerUntil && waitFor(sock, POLLIN, 100))
        if (::recv(sock, sink, sizeof sink, 0) <= 0)
            break;
    ::close(sock);
    return ok;
}

} // namespace devserver

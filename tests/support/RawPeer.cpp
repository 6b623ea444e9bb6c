#include "support/RawPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "ServiceBaseLib/WireProtocol.h"

namespace {
// Each peer listens on an address of its own in the loopback range, not on
// 127.0.0.1: a connect left over from another test (a retry to a server that
// has stopped, a refused port reused) cannot land in this peer's backlog
// and be accepted in place of the client under test.
std::string ownLoopbackAddress() {
    static unsigned next = static_cast<unsigned>(::getpid()) * 7u;
    const unsigned n = next++;
    return "127." + std::to_string(1 + n / 62500 % 250) + "." + std::to_string(1 + n / 250 % 250) + "." +
           std::to_string(2 + n % 250);
}

int listenOn(const std::string& host, int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address;
    std::memset(&address, 0, sizeof address);
    address.sin_family = AF_INET;
    ::inet_pton(AF_INET, host.c_str(), &address.sin_addr);
    address.sin_port = 0;
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd, 4);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}
}  // namespace

RawPeer::RawPeer() : host_(ownLoopbackAddress()) { listener_ = listenOn(host_, port_); }

RawPeer::~RawPeer() {
    close();
    if (listener_ >= 0) ::close(listener_);
}

int RawPeer::closedPort() {
    // The port stays bound, never listening, for the rest of the process: a
    // connect to it is refused, and no listener of another test process run
    // alongside can take the port and receive that connect instead.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address;
    std::memset(&address, 0, sizeof address);
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

bool RawPeer::accept(int ms) {
    pollfd wait{listener_, POLLIN, 0};
    if (::poll(&wait, 1, ms) <= 0) return false;
    connection_ = ::accept(listener_, nullptr, nullptr);
    send_.reset();
    recv_.reset();
    return connection_ >= 0;
}

void RawPeer::write(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> out = bytes;
    send_.apply(out.data(), out.size());
    size_t done = 0;
    while (done < out.size()) {
        ssize_t n = ::send(connection_, out.data() + done, out.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

std::vector<uint8_t> RawPeer::readFrame(int ms) {
    for (;;) {
        if (pending_.size() >= 4) {
            uint32_t size = wire::readWord(pending_.data());
            if (size >= wire::kFrameMin && pending_.size() >= size) {
                std::vector<uint8_t> frame(pending_.begin(), pending_.begin() + size);
                pending_.erase(pending_.begin(), pending_.begin() + size);
                return frame;
            }
        }
        pollfd wait{connection_, POLLIN, 0};
        if (::poll(&wait, 1, ms) <= 0) return {};
        uint8_t buffer[4096];
        ssize_t n = ::recv(connection_, buffer, sizeof buffer, 0);
        if (n <= 0) return {};
        recv_.apply(buffer, static_cast<size_t>(n));
        pending_.insert(pending_.end(), buffer, buffer + n);
    }
}

void RawPeer::close() {
    if (connection_ >= 0) ::close(connection_);
    connection_ = -1;
}

std::vector<uint8_t> RawPeer::frame(uint32_t type, uint32_t number, const std::string& json) {
    std::vector<uint8_t> out(wire::kFrameMin + json.size(), 0);
    wire::writeWord(out.data(), static_cast<uint32_t>(out.size()));
    wire::writeWord(out.data() + 4, type);
    wire::writeWord(out.data() + 12, number);
    wire::writeWord(out.data() + 16, static_cast<uint32_t>(json.size()));
    std::memcpy(out.data() + wire::kFrameHeader, json.data(), json.size());
    return out;
}

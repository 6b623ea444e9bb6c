/*
 * Opens one TCP connection to the loopback address and trades enciphered frames over it. Outgoing
 * bytes pass through send_ to the socket; incoming ones gather undeciphered in pending_, from
 * which readFrame() and readBytes() take them. Each cipher keeps its place in its stream, so bytes
 * must pass through it once and in order. A time-out leaves the connection open, while an end of
 * stream sets ended_, after which nothing more is received.
 */
#include "server/LoopbackClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstring>

#include "ServiceBaseLib/WireProtocol.h"
#include "server/base/JsonText.h"

LoopbackClient::LoopbackClient(uint16_t port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return;
    sockaddr_in address;
    std::memset(&address, 0, sizeof address);
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    timeval limit{5, 0};  // a server that stops reading cannot block a send for ever
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // On a failure fd_ stays -1, so connected() is false and later sends and reads return at once.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return;
    }
    fd_ = fd;
}

LoopbackClient::~LoopbackClient() {
    if (fd_ >= 0) ::close(fd_);
}

bool LoopbackClient::send(std::vector<uint8_t> bytes, bool encipher) {
    if (fd_ < 0) return false;
    // The bytes were taken by value, so enciphering in place does not change the caller's copy.
    if (encipher) send_.apply(bytes.data(), bytes.size());
    size_t done = 0;
    while (done < bytes.size()) {
        // A send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a broken
        // connection into an error instead of a SIGPIPE that would end the test process.
        ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool LoopbackClient::request(uint32_t type, uint32_t number, const std::string& json) {
    return send(frame(type, number, json));
}

bool LoopbackClient::receive(std::chrono::steady_clock::time_point deadline) {
    if (fd_ < 0 || ended_) return false;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // With exactly 0 left, poll still picks up data that is already there, without waiting.
    if (left.count() < 0) return false;
    pollfd wait{fd_, POLLIN, 0};
    if (::poll(&wait, 1, static_cast<int>(left.count())) <= 0) return false;
    uint8_t buffer[65536];
    ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n <= 0) {
        ended_ = true;  // an end of stream or a reset
        return false;
    }
    pending_.insert(pending_.end(), buffer, buffer + n);
    return true;
}

std::vector<uint8_t> LoopbackClient::readBytes(size_t count, bool decipher, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (pending_.size() < count && receive(deadline)) {
    }
    const size_t taken = std::min(count, pending_.size());
    std::vector<uint8_t> bytes(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(taken));
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(taken));
    if (decipher) recv_.apply(bytes.data(), bytes.size());
    return bytes;
}

std::optional<LoopbackClient::Frame> LoopbackClient::readFrame(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (pending_.size() < 4) {
        if (!receive(deadline)) return std::nullopt;
    }
    uint8_t sizeWord[4];
    std::memcpy(sizeWord, pending_.data(), 4);
    StreamCipher peek = recv_;  // reading the size must not move the cipher
    peek.apply(sizeWord, 4);
    const uint32_t size = wire::readWord(sizeWord);
    // Checked before waiting for the rest, so a nonsense size fails at once instead of running
    // into the time limit.
    if (size < wire::kFrameMin || size > wire::kFrameMax) return std::nullopt;
    while (pending_.size() < size) {
        if (!receive(deadline)) return std::nullopt;
    }
    std::vector<uint8_t> bytes = readBytes(size);
    Frame frame;
    frame.type = wire::readWord(bytes.data() + 4);
    frame.number = wire::readWord(bytes.data() + 12);
    const uint32_t length = wire::readWord(bytes.data() + 16);
    // The size counts the whole frame and the length only its text, so they differ by kFrameMin: a
    // text of 10 bytes needs a size of kFrameMin + 10.
    if (length != size - wire::kFrameMin || bytes.back() != 0) return std::nullopt;
    frame.payload.assign(bytes.begin() + wire::kFrameHeader, bytes.end() - 1);
    gameserver::JsonText::parse(frame.payload, frame.json);
    return frame;
}

bool LoopbackClient::waitForClose(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (receive(deadline)) pending_.clear();
    return ended_;
}

std::vector<uint8_t> LoopbackClient::frame(uint32_t type, uint32_t number, const std::string& payload) {
    // The zero fill supplies the word at offset 8 and the closing zero byte.
    std::vector<uint8_t> bytes(wire::kFrameMin + payload.size(), 0);
    wire::writeWord(bytes.data(), static_cast<uint32_t>(bytes.size()));
    wire::writeWord(bytes.data() + 4, type);
    wire::writeWord(bytes.data() + 12, number);
    wire::writeWord(bytes.data() + 16, static_cast<uint32_t>(payload.size()));
    std::memcpy(bytes.data() + wire::kFrameHeader, payload.data(), payload.size());
    return bytes;
}

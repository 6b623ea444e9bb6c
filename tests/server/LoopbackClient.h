#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <json/value.h>

#include "ServiceBaseLib/StreamCipher.h"

// A bare client of the game server for its tests: one blocking loopback
// TCP connection that enciphers what it sends and deciphers what it reads
// like the game does, but sends whatever bytes a test gives it. Reads wait
// for data with a real-time limit.
class LoopbackClient {
public:
    struct Frame {
        uint32_t type = 0;
        uint32_t number = 0;
        std::string payload;
        Json::Value json;  // null when the payload is not JSON
    };
    // How long a read waits before the test gives the server up: a cap for
    // a server that hangs, long enough for the heaviest action (thousands
    // of records in one change set) under the thread checker on a busy
    // machine.
    static constexpr std::chrono::milliseconds kWait{20000};

    explicit LoopbackClient(uint16_t port);
    ~LoopbackClient();
    LoopbackClient(const LoopbackClient&) = delete;
    LoopbackClient& operator=(const LoopbackClient&) = delete;

    bool connected() const { return fd_ >= 0; }
    // Writes all the bytes, enciphered with the send cipher or not; false
    // when the connection failed.
    bool send(std::vector<uint8_t> bytes, bool encipher = true);
    bool request(uint32_t type, uint32_t number, const std::string& json);
    // The next whole frame, deciphered; nothing on a time-out, a close or a
    // size word no frame can have.
    std::optional<Frame> readFrame(std::chrono::milliseconds limit = kWait);
    // Exactly `count` bytes (fewer on a time-out or a close), deciphered or
    // as they came (the receive cipher then does not advance).
    std::vector<uint8_t> readBytes(size_t count, bool decipher = true, std::chrono::milliseconds limit = kWait);
    // True when the server closes the connection (an end of stream or a
    // reset) within the limit; what arrives before is dropped.
    bool waitForClose(std::chrono::milliseconds limit = kWait);

    // A frame laid out by hand: size, type, zero, number, length, text, 0.
    static std::vector<uint8_t> frame(uint32_t type, uint32_t number, const std::string& payload);

private:
    // One receive into pending_; false on a time-out or a close.
    bool receive(std::chrono::steady_clock::time_point deadline);

    int fd_ = -1;
    bool ended_ = false;
    StreamCipher send_;
    StreamCipher recv_;
    std::vector<uint8_t> pending_;  // received, not yet deciphered
};

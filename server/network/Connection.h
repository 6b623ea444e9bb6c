#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <asio/ip/tcp.hpp>

#include "ServiceBaseLib/StreamCipher.h"
#include "server/network/ConnectionState.h"
#include "server/network/FrameCutter.h"

namespace gameserver {

// One client connection: deciphers what arrives with the receive cipher,
// cuts it into frames and hands each to the server; enciphers what it
// sends with the send cipher, in the order sent. Both ciphers start at 0.
// A protocol error, the client closing, or too much unsent data closes
// it. Used on the server's thread only.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    using FrameHandler = std::function<void(Connection&, const std::vector<uint8_t>& frame)>;
    using ClosedHandler = std::function<void(uint64_t id)>;
    // Called once with true when the bytes were handed to the system, or
    // false when the connection closed first.
    using Written = std::function<void(bool)>;

    // Unsent bytes beyond this (1 MiB) mean the client does not read: it is
    // closed, so that no client holds more of the server's memory.
    static constexpr size_t kMaxUnsent = size_t{1} << 20;

    Connection(asio::ip::tcp::socket socket, uint64_t id, FrameHandler onFrame, ClosedHandler onClosed);
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void start();

    uint64_t id() const { return id_; }
    ConnectionState& state() { return state_; }
    bool open() const { return !closed_; }
    // Bytes queued to send, not yet handed to the system.
    size_t queued() const { return unsentBytes_; }

    // A frame of the type and number with the JSON text; false when the
    // text does not fit a frame or the connection is closing.
    bool sendFrame(uint32_t type, uint32_t number, const std::string& json, Written written = {});
    // {"action_type": kind, "data": data} as a push frame (type 1002, number 0).
    bool sendPush(int kind, const Json::Value& data, Written written = {});
    // Any bytes, enciphered with the send cipher (which then advances) or not.
    void sendBytes(std::vector<uint8_t> bytes, bool encipher, Written written = {});

    // Stops taking requests, sends what is queued, then closes.
    void closeAfterWrites();
    // Closes at once; what is queued is dropped.
    void close();

private:
    struct Outgoing {
        std::vector<uint8_t> bytes;
        Written written;
    };

    void readMore();
    void received(size_t length);
    void writeNext();

    asio::ip::tcp::socket socket_;
    uint64_t id_;
    FrameHandler onFrame_;
    ClosedHandler onClosed_;
    ConnectionState state_;
    StreamCipher recvCipher_;
    StreamCipher sendCipher_;
    FrameCutter cutter_;
    std::array<uint8_t, 16384> readBuffer_{};
    std::deque<std::shared_ptr<Outgoing>> unsent_;
    size_t unsentBytes_ = 0;
    bool writing_ = false;
    bool closing_ = false;  // no more requests; close once all is sent
    bool closed_ = false;
};

}  // namespace gameserver

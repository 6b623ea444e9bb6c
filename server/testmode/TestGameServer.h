#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <json/value.h>

#include "server/base/ServerCodes.h"
#include "server/network/HandlerRegistry.h"
#include "server/network/Request.h"
#include "server/network/ServerOptions.h"

namespace gameserver {

class Connection;
class GameServer;

// The game server inside a test: it listens on a free loopback port on its
// own thread from construction until destruction. A test scripts the reply
// data of kinds, sends pushes, well-formed frames of its own or raw bytes
// (bad sizes, half frames, frames merged in one write) to the newest open
// connection, closes it, and reads the requests that arrived. Every wait is
// on a condition with a real-time limit; the calls that act on the
// connection return once the server has done it (bytes handed to the
// system, connection closed).
class TestGameServer {
public:
    struct Received {
        uint64_t connection;
        uint32_t frameType;
        uint32_t number;
        std::string text;  // the payload as it arrived
        Json::Value json;  // null when the text is not JSON
    };
    enum class Cipher { On, Off };

    static constexpr std::chrono::milliseconds kWait{5000};

    // Serves at most `maxConnections` clients at once, as game_server does.
    explicit TestGameServer(size_t maxConnections = ServerOptions::kDefaultMaxConnections);
    ~TestGameServer();
    TestGameServer(const TestGameServer&) = delete;
    TestGameServer& operator=(const TestGameServer&) = delete;

    uint16_t port() const { return port_; }
    // The real server's handlers; scripted replies are handlers too.
    HandlerRegistry& handlers();

    // The kind is answered with this "data" (it should hold "ret").
    void scriptReply(uint32_t frameType, int kind, Json::Value data);
    // The kind is recorded and never answered.
    void scriptNoReply(uint32_t frameType, int kind);

    // To the newest open connection; false when there is none or it closed
    // before the bytes were sent.
    bool push(int kind, const Json::Value& data);
    bool sendFrame(uint32_t type, uint32_t number, const std::string& payload);
    bool sendRaw(std::vector<uint8_t> bytes, Cipher cipher = Cipher::On);
    // Closes the newest open connection after what was sent before; false
    // when there is none.
    bool closeConnection();

    // The bytes queued for the newest open connection that the system has
    // not taken yet; nothing when none is open.
    std::optional<size_t> queuedBytes();

    // Connections accepted, and closed (by either side), so far.
    bool waitForConnections(size_t count, std::chrono::milliseconds limit = kWait);
    bool waitForClosed(size_t count, std::chrono::milliseconds limit = kWait);
    size_t openConnections() const;
    // The request at `index` (0 = the first received), once it has arrived.
    std::optional<Received> waitForRequest(size_t index, std::chrono::milliseconds limit = kWait);
    std::vector<Received> requests() const;

private:
    // Runs `work` on the server's thread and waits until it reports done.
    bool onServer(std::function<void(std::function<void(bool)> done)> work);
    // Records a request; false when it is not to be answered.
    bool recordRequest(const Request& request, uint64_t connection);
    void connectionChanged(uint64_t id, bool open);
    // The newest open connection, on the server's thread (null: none).
    std::shared_ptr<Connection> newest() const;

    std::unique_ptr<GameServer> server_;
    uint16_t port_ = 0;
    std::thread thread_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Received> requests_;
    std::set<std::pair<uint32_t, int>> silent_;
    std::set<uint64_t> open_;
    size_t accepted_ = 0;
    size_t closed_ = 0;
};

}  // namespace gameserver

#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <json/value.h>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>

#include "server/network/Connection.h"
#include "server/network/ConnectionState.h"
#include "server/network/HandlerRegistry.h"
#include "server/network/Request.h"
#include "server/network/RequestDispatcher.h"
#include "server/network/ServerOptions.h"

namespace gameserver {

// The game server: listens on 127.0.0.1, speaks the enciphered frame
// protocol on every connection and answers each request with the handler
// registered for its frame type and kind:
//
//     server.handlers().add(kAction, kinds::action("login"), [](const Json::Value& params, ConnectionState& s) {
//         ...
//         return Json::Value(...);  // the reply's "data", with "ret"
//     });
//
// Everything but handlers(), stop() and context() belongs to the server's
// thread, the one that calls run(); other threads post to context().
class GameServer {
public:
    // Sees every request before its handler; false: the server does not answer it.
    using RequestObserver = std::function<bool(const Request& request, ConnectionState& state)>;
    using ConnectionObserver = std::function<void(uint64_t id, bool open)>;

    // Listens on 127.0.0.1:port (0: a free port) and serves at most
    // `maxConnections` clients at once: one more is closed as soon as it is
    // taken. Throws std::system_error when it cannot listen.
    explicit GameServer(uint16_t port = 0, size_t maxConnections = ServerOptions::kDefaultMaxConnections);
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    uint16_t port() const { return port_; }
    HandlerRegistry& handlers() { return handlers_; }
    asio::io_context& context() { return context_; }

    // Set before run().
    void setRequestObserver(RequestObserver observer) { requestObserver_ = std::move(observer); }
    void setConnectionObserver(ConnectionObserver observer) { connectionObserver_ = std::move(observer); }

    // Serves on the calling thread until stop().
    void run();
    // Any thread: closes every connection and the listener; run() returns.
    void stop();

    std::shared_ptr<Connection> connection(uint64_t id) const;
    std::vector<uint64_t> connectionIds() const;  // oldest first
    // A push to one connection; false when it is gone.
    bool push(uint64_t connectionId, int kind, const Json::Value& data);
    // The open connections the account is logged in on, oldest first.
    std::vector<uint64_t> connectionsOf(int64_t account) const;

private:
    void accept();
    void retryAccept();
    void handleFrame(Connection& connection, const std::vector<uint8_t>& frame);
    void connectionClosed(uint64_t id);
    void closeAll();

    asio::io_context context_;  // first: outlives every socket
    asio::ip::tcp::acceptor acceptor_;
    asio::steady_timer retry_;
    HandlerRegistry handlers_;
    RequestDispatcher dispatcher_;
    RequestObserver requestObserver_;
    ConnectionObserver connectionObserver_;
    std::map<uint64_t, std::shared_ptr<Connection>> connections_;
    size_t maxConnections_;
    uint64_t nextId_ = 1;
    uint16_t port_ = 0;
    bool stopped_ = false;
};

}  // namespace gameserver

/*
 * Accepts clients on the loopback address and gives each a Connection whose two callbacks lead
 * back here, one for a frame and one for the close. A frame is decoded into a request, answered
 * through the dispatcher, and followed by the pushes its handler queued. connections_ holds the
 * server's reference to each connection, and the close callback removes it. Either one accept or
 * one retry wait is pending at a time, until stopped_ ends the chain.
 */
#include "server/network/GameServer.h"

#include <chrono>
#include <string>
#include <utility>

#include <asio/error.hpp>
#include <asio/ip/address_v4.hpp>
#include <asio/post.hpp>

#include "ServiceBaseLib/WireProtocol.h"
#include "server/base/ServerCodes.h"
#include "server/base/ServerLog.h"

namespace gameserver {

GameServer::GameServer(uint16_t port, size_t maxConnections)
    : acceptor_(context_), retry_(context_), dispatcher_(handlers_), maxConnections_(maxConnections) {
    const asio::ip::tcp::endpoint endpoint(asio::ip::address_v4::loopback(), port);
    acceptor_.open(endpoint.protocol());
    acceptor_.set_option(asio::ip::tcp::acceptor::reuse_address(true));
    acceptor_.bind(endpoint);
    acceptor_.listen();
    // Read back from the socket, because with port 0 the system chooses the number at bind.
    port_ = acceptor_.local_endpoint().port();
    accept();
}

void GameServer::run() { context_.run(); }

void GameServer::stop() {
    // Posted because the connections belong to the thread in run(). A stop() made before run()
    // stays queued and takes effect once run() starts.
    asio::post(context_, [this] {
        closeAll();
        context_.stop();
    });
}

void GameServer::accept() {
    acceptor_.async_accept([this](const asio::error_code& error, asio::ip::tcp::socket socket) {
        // Closing the acceptor aborts a pending accept, but one that had already completed arrives
        // without an error; stopped_ catches that case.
        if (stopped_ || error == asio::error::operation_aborted) return;
        if (error) {
            // Out of descriptors and the like: try again a little later.
            ServerLog::line("accept: " + error.message());
            retryAccept();
            return;
        }
        // With a limit of 2 and two connections held, the third client is taken and closed at
        // once, and accepting goes on.
        if (connections_.size() >= maxConnections_) {
            ServerLog::line("a client past the limit of " + std::to_string(maxConnections_) +
                            " connections disconnected");
            asio::error_code ignored;
            socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
            socket.close(ignored);
            accept();
            return;
        }
        const uint64_t id = nextId_++;
        auto connection = std::make_shared<Connection>(
            std::move(socket), id,
            [this](Connection& from, const std::vector<uint8_t>& frame) { handleFrame(from, frame); },
            [this](uint64_t closed) { connectionClosed(closed); });
        // Registered before the observer is told, so the observer can already look the connection
        // up by its id.
        connections_[id] = connection;
        if (connectionObserver_) connectionObserver_(id, true);
        connection->start();
        accept();
    });
}

void GameServer::retryAccept() {
    retry_.expires_after(std::chrono::milliseconds(100));
    retry_.async_wait([this](const asio::error_code& error) {
        // Cancelling the timer gives an error, but not when the wait has already expired and its
        // handler is queued; stopped_ covers that.
        if (!error && !stopped_) accept();
    });
}

void GameServer::handleFrame(Connection& connection, const std::vector<uint8_t>& frame) {
    // Reading these words needs no length check here, as the cutter passes on no frame shorter
    // than wire::kFrameMin.
    const uint32_t type = wire::readWord(frame.data() + 4);
    const uint32_t number = wire::readWord(frame.data() + 12);
    if (type != kAction && type != kQuery) {
        // Clients send requests only; anything else is not our protocol.
        ServerLog::line("connection " + std::to_string(connection.id()) + ": a frame of type " + std::to_string(type) +
                        " from the client");
        connection.closeAfterWrites();
        return;
    }
    // The payload lies between the header and the trailing zero, which is left out; an empty
    // payload gives an empty text.
    std::string text(frame.begin() + wire::kFrameHeader, frame.end() - 1);
    const Request request = Request::decode(type, number, std::move(text));
    ConnectionState& state = connection.state();
    if (requestObserver_ && !requestObserver_(request, state)) return;
    // The reply is sent before the pushes are taken, which puts it ahead of them in the
    // connection's queue. Taking them empties the list even if the connection has closed
    // meanwhile.
    connection.sendFrame(type, number, dispatcher_.answerText(request, state));
    for (const ConnectionState::Push& push : state.takeQueuedPushes()) connection.sendPush(push.kind, push.data);
}

void GameServer::connectionClosed(uint64_t id) {
    // The observer hears of a close only when the id was still registered. Erasing may drop the
    // server's last reference, which Connection::close() outlasts by holding its own.
    if (connections_.erase(id) > 0 && connectionObserver_) connectionObserver_(id, false);
}

void GameServer::closeAll() {
    stopped_ = true;
    asio::error_code ignored;
    acceptor_.close(ignored);
    retry_.cancel();
    auto open = connections_;  // closing one erases it
    for (auto& entry : open) entry.second->close();
    connections_.clear();
}

std::shared_ptr<Connection> GameServer::connection(uint64_t id) const {
    auto found = connections_.find(id);
    return found == connections_.end() ? nullptr : found->second;
}

std::vector<uint64_t> GameServer::connectionIds() const {
    std::vector<uint64_t> ids;
    // Ids count up from 1 and the map is sorted by id, which gives the oldest first.
    for (const auto& entry : connections_) ids.push_back(entry.first);
    return ids;
}

std::vector<uint64_t> GameServer::connectionsOf(int64_t account) const {
    std::vector<uint64_t> ids;
    // 0 stands for no login; without this check it would match every open connection that has not
    // logged in.
    if (account == 0) return ids;
    for (const auto& entry : connections_)
        if (entry.second->open() && entry.second->state().accountId() == account) ids.push_back(entry.first);
    return ids;
}

bool GameServer::push(uint64_t connectionId, int kind, const Json::Value& data) {
    auto target = connection(connectionId);
    return target != nullptr && target->sendPush(kind, data);
}

}  // namespace gameserver

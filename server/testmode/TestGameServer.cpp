/*
 * Runs a real GameServer on a thread of its own and lets a test steer and watch it. Calls that
 * touch a connection go through onServer(), which posts work to the server's thread and blocks
 * until it reports back. In the other direction, the server's observers record requests and
 * connection changes under mutex_ and wake the waiting test through changed_.
 */
#include "server/testmode/TestGameServer.h"

#include <utility>

#include <asio/post.hpp>

#include "server/network/Connection.h"
#include "server/network/GameServer.h"
#include "server/rules/fixed/FixedAnswers.h"

namespace gameserver {

// Port 0 lets the system choose a free port, which is read back for the test to connect to.
TestGameServer::TestGameServer(size_t maxConnections) : server_(std::make_unique<GameServer>(0, maxConnections)) {
    port_ = server_->port();
    // Every kind has an answer; a scripted reply replaces its kind's.
    installFixedAnswers(server_->handlers());
    // Handlers and observers are set before the thread starts, so the first client already meets
    // them. A false from this observer leaves the request unanswered.
    server_->setRequestObserver([this](const Request& request, ConnectionState& state) {
        return recordRequest(request, state.connectionId());
    });
    server_->setConnectionObserver([this](uint64_t id, bool open) { connectionChanged(id, open); });
    thread_ = std::thread([this] { server_->run(); });
}

// The order matters: stop() ends run(), join() waits for the thread to leave it, and the server
// goes while the mutex and records its observers use still exist.
TestGameServer::~TestGameServer() {
    server_->stop();
    thread_.join();
    server_.reset();
}

HandlerRegistry& TestGameServer::handlers() { return server_->handlers(); }

void TestGameServer::scriptReply(uint32_t frameType, int kind, Json::Value data) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Undoes an earlier scriptNoReply(), which would otherwise keep the new reply from being
        // sent.
        silent_.erase({frameType, kind});
    }
    server_->handlers().add(frameType, kind,
                            [data = std::move(data)](const Json::Value&, ConnectionState&) { return data; });
}

void TestGameServer::scriptNoReply(uint32_t frameType, int kind) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The kind's handler stays registered; recordRequest() looks in this set and holds back the
    // answer.
    silent_.insert({frameType, kind});
}

bool TestGameServer::push(int kind, const Json::Value& data) {
    // The arguments are captured by value because onServer() may give up waiting while the work is
    // still queued.
    return onServer([this, kind, data](std::function<void(bool)> done) {
        auto connection = newest();
        if (!connection) return done(false);
        connection->sendPush(kind, data, std::move(done));
    });
}

bool TestGameServer::sendFrame(uint32_t type, uint32_t number, const std::string& payload) {
    return onServer([this, type, number, payload](std::function<void(bool)> done) {
        auto connection = newest();
        if (!connection) return done(false);
        connection->sendFrame(type, number, payload, std::move(done));
    });
}

bool TestGameServer::sendRaw(std::vector<uint8_t> bytes, Cipher cipher) {
    // Sharing the bytes lets the copyable std::function carry them without copying the buffer, and
    // lets its const call operator still move them out.
    auto shared = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
    return onServer([this, shared, cipher](std::function<void(bool)> done) {
        auto connection = newest();
        if (!connection) return done(false);
        connection->sendBytes(std::move(*shared), cipher == Cipher::On, std::move(done));
    });
}

bool TestGameServer::closeConnection() {
    return onServer([this](std::function<void(bool)> done) {
        auto connection = newest();
        if (!connection) return done(false);
        // An empty write completes after everything sent before it.
        std::weak_ptr<Connection> weak = connection;
        // The weak pointer keeps this callback from prolonging the connection's life. If the
        // connection is already gone, the call still reports true.
        connection->sendBytes({}, false, [weak, done = std::move(done)](bool) {
            if (auto open = weak.lock()) open->close();
            done(true);
        });
    });
}

std::optional<size_t> TestGameServer::queuedBytes() {
    // Shared and not a plain local, so work that runs after a timeout still writes to living
    // memory.
    auto queued = std::make_shared<size_t>(0);
    const bool open = onServer([this, queued](std::function<void(bool)> done) {
        auto connection = newest();
        if (!connection) return done(false);
        *queued = connection->queued();
        done(true);
    });
    if (!open) return std::nullopt;
    return *queued;
}

bool TestGameServer::waitForConnections(size_t count, std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(mutex_);
    // accepted_ only grows, so a connection that has closed since still counts, and a count
    // already reached returns at once.
    return changed_.wait_for(lock, limit, [&] { return accepted_ >= count; });
}

bool TestGameServer::waitForClosed(size_t count, std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return closed_ >= count; });
}

size_t TestGameServer::openConnections() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return open_.size();
}

std::optional<TestGameServer::Received> TestGameServer::waitForRequest(size_t index, std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Index 2 needs three recorded requests. The result is a copy taken under the lock, so later
    // arrivals cannot disturb it.
    if (!changed_.wait_for(lock, limit, [&] { return requests_.size() > index; })) return std::nullopt;
    return requests_[index];
}

std::vector<TestGameServer::Received> TestGameServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

// Must not be called on the server's thread: it would block the very thread that has to run the
// work. If done is not called within kWait, the result is false, though the work may still run
// later.
bool TestGameServer::onServer(std::function<void(std::function<void(bool)> done)> work) {
    struct Outcome {
        std::mutex mutex;
        std::condition_variable reported;
        bool done = false;
        bool ok = false;
    };
    // Held by both this call and the callback, so a report that comes after the timeout still
    // finds its mutex and flags.
    auto outcome = std::make_shared<Outcome>();
    std::function<void(bool)> done = [outcome](bool ok) {
        std::lock_guard<std::mutex> lock(outcome->mutex);
        // Only the first report counts.
        if (outcome->done) return;
        outcome->done = true;
        outcome->ok = ok;
        outcome->reported.notify_all();
    };
    asio::post(server_->context(), [work = std::move(work), done]() mutable { work(std::move(done)); });
    std::unique_lock<std::mutex> lock(outcome->mutex);
    outcome->reported.wait_for(lock, kWait, [&] { return outcome->done; });
    return outcome->done && outcome->ok;
}

bool TestGameServer::recordRequest(const Request& request, uint64_t connection) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Recording comes before the decision to answer, so silenced kinds can still be awaited. A
    // request without a kind cannot be silenced.
    requests_.push_back(Received{connection, request.frameType, request.number, request.text, request.json});
    changed_.notify_all();
    return !(request.hasKind && silent_.count({request.frameType, request.kind}) > 0);
}

void TestGameServer::connectionChanged(uint64_t id, bool open) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (open) {
        open_.insert(id);
        ++accepted_;
    } else {
        open_.erase(id);
        ++closed_;
    }
    changed_.notify_all();
}

std::shared_ptr<Connection> TestGameServer::newest() const {
    auto ids = server_->connectionIds();
    // Takes the last id, and so relies on connectionIds() listing the newest connection last.
    return ids.empty() ? nullptr : server_->connection(ids.back());
}

}  // namespace gameserver

/*
 * Runs the game server on its own thread over a store that outlives each start and stop. start()
 * builds the world, the server, the pacer and the rules in that order, then begins serving; stop()
 * ends the thread before releasing them. Edits from the test's thread are posted to the server's
 * thread, or use a world opened just for them while it is stopped.
 */
#include "server/RulesServerThread.h"

#include <future>
#include <stdexcept>
#include <utility>

#include <asio/post.hpp>

#include "server/ManualPacer.h"
#include "server/base/ServerCodes.h"
#include "server/network/ConnectionState.h"
#include "server/network/GameServer.h"
#include "server/rules/GameRules.h"
#include "server/rules/fixed/FixedAnswers.h"
#include "support/RunsThreads.h"

using namespace gameserver;

RulesServerThread::RulesServerThread(RoleSeed seed) : seed_(std::move(seed)) {
    RunsThreads::expectActive("RulesServerThread");
    std::string error;
    if (!tables_.load(GameTables::defaultDir(), error)) throw std::runtime_error(error);
    start();
}

RulesServerThread::~RulesServerThread() { stop(); }

uint16_t RulesServerThread::port() const { return server_ ? server_->port() : 0; }

std::unique_ptr<GameWorld> RulesServerThread::openWorld() {
    auto world = std::make_unique<GameWorld>();
    std::string error;
    if (!world->open(data_.path() + "/store", GameTables::defaultDir(), error)) throw std::runtime_error(error);
    // The clock reads the atomic at every call, so setNow() takes effect without a restart.
    world->setClock([this] { return now_.load(); });
    return world;
}

// A second call while running does nothing. The seed's other records are made before the thread
// exists, so nothing else uses the world then.
void RulesServerThread::start() {
    if (server_) return;
    world_ = openWorld();
    std::string error;
    if (!seed_.makeOthers(*world_, error)) throw std::runtime_error(error);
    server_ = std::make_unique<GameServer>(0);
    installFixedAnswers(server_->handlers());
    pacer_ = std::make_unique<ManualPacer>(server_->context());
    StageLink link;
    link.pacer = pacer_.get();
    link.push = [server = server_.get()](uint64_t connection, int kind, const Json::Value& data) {
        return server->push(connection, kind, data);
    };
    link.connectionsOf = [server = server_.get()](int64_t account) { return server->connectionsOf(account); };
    installGameRules(server_->handlers(), *world_, seed_, link);
    thread_ = std::thread([this] { server_->run(); });
}

// The server is told to stop first, since join() waits for run() to return. The world goes last
// because the installed rules refer to it. Repeated calls find nothing left to do.
void RulesServerThread::stop() {
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
    pacer_.reset();
    world_.reset();
}

void RulesServerThread::advanceBattle(double seconds) {
    if (pacer_) pacer_->advance(seconds);
}

// A connection state with only the account set stands in for a logged-in player. Without a role,
// `change` is never run.
bool RulesServerThread::applyEdit(GameWorld& world, const std::string& ticket, const Change& change) {
    ConnectionState connection(0);
    connection.setAccountId(world.store().accountForTicket(ticket));
    RoleEdit edit(world, connection);
    if (!edit.ok()) return false;
    change(edit);
    return edit.commit()["ret"] == kRetOk;
}

bool RulesServerThread::edit(const std::string& ticket, const Change& change) {
    return onWorld([&ticket, &change](GameWorld& world) { return applyEdit(world, ticket, change); });
}

// Must not be called from the server's thread while it runs: it would wait for itself.
bool RulesServerThread::onWorld(const std::function<bool(GameWorld&)>& use) {
    if (!server_) return use(*openWorld());
    // The world belongs to the server's thread: the use waits its turn
    // there, between two requests.
    auto done = std::make_shared<std::promise<bool>>();
    std::future<bool> result = done->get_future();
    // `use` can be captured by reference because this call blocks until the result is set.
    asio::post(server_->context(), [this, done, &use] { done->set_value(use(*world_)); });
    return result.get();
}

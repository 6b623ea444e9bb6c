#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "server/rules/login/RoleSeed.h"
#include "server/store/GameTables.h"
#include "server/store/GameWorld.h"
#include "server/store/RoleEdit.h"
#include "support/TempDir.h"

namespace gameserver {
class GameServer;
}
class ManualPacer;

// The bundled game server with its rules and its store in a folder of the
// test's own, serving loopback TCP on a thread of its own from construction
// until destruction (or stop()), adding the records of `seed` to every role
// it creates (game_server --seed). Throws std::runtime_error when the tables
// or the store cannot be read.
class RulesServerThread {
public:
    using Change = std::function<void(gameserver::RoleEdit&)>;

    explicit RulesServerThread(gameserver::RoleSeed seed = gameserver::RoleSeed());
    ~RulesServerThread();
    RulesServerThread(const RulesServerThread&) = delete;
    RulesServerThread& operator=(const RulesServerThread&) = delete;

    // The port of the running server (0 while stopped).
    uint16_t port() const;

    // The server's clock (seconds); the running server reads it at once.
    void setNow(int64_t seconds) { now_ = seconds; }
    int64_t now() const { return now_; }

    // Moves the battle clock the running server paces stages on (it starts
    // at 0 with each start()) and returns once every push due by then is
    // sent.
    void advanceBattle(double seconds);

    // stop() closes every connection; start() serves the same store again,
    // as a new process would.
    void start();
    void stop();
    bool running() const { return server_ != nullptr; }

    // Runs `change` on an edit of the role of the account that logs in with
    // `ticket` and saves it; false when that account has no role or the
    // store refuses. While the server runs the edit is one more request on
    // its thread: connections stay open and the next request sees the
    // change. While it is stopped the edit goes straight to the store.
    bool edit(const std::string& ticket, const Change& change);
    // Runs `use` on the server's world (its store: the gift codes, ...) in
    // the same way as edit(); what `use` returns.
    bool onWorld(const std::function<bool(gameserver::GameWorld&)>& use);

    const std::string& dataDir() const { return data_.path(); }
    const gameserver::GameTables& tables() const { return tables_; }

private:
    // A world on the test's store, reading the test's clock.
    std::unique_ptr<gameserver::GameWorld> openWorld();
    static bool applyEdit(gameserver::GameWorld& world, const std::string& ticket, const Change& change);

    TempDir data_;
    gameserver::GameTables tables_;
    gameserver::RoleSeed seed_;
    std::atomic<int64_t> now_{1798800000};  // 2027-01-01 10:40 UTC
    std::unique_ptr<gameserver::GameWorld> world_;
    std::unique_ptr<gameserver::GameServer> server_;
    std::unique_ptr<ManualPacer> pacer_;
    std::thread thread_;
};

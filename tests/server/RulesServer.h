#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <json/value.h>

#include "server/RoleSession.h"
#include "server/RulesServerThread.h"
#include "server/store/RoleEdit.h"

// The bundled game server with its rules and its store in a folder of the
// test's own, on a thread of its own (RulesServerThread), and one loopback
// client that speaks to it (a RoleSession); every role it creates gets the
// records of `seed`. More players join it with OtherRole on thread(). restart() stops the server and starts a new one
// on the same store, as a new process would.
class RulesServer {
public:
    explicit RulesServer(gameserver::RoleSeed seed = gameserver::RoleSeed());
    ~RulesServer();
    RulesServer(const RulesServer&) = delete;
    RulesServer& operator=(const RulesServer&) = delete;

    // The server's clock (seconds), read by the running server at once.
    void setNow(int64_t seconds) { server_.setNow(seconds); }
    int64_t now() const { return server_.now(); }

    // Moves the battle clock the server paces stages on (see
    // RulesServerThread::advanceBattle).
    void advanceBattle(double seconds) { server_.advanceBattle(seconds); }

    void restart();
    // Changes the logged-in role straight in the store, as a test's setup
    // (cards, equipment, chips the role could not get otherwise): stops the
    // server, runs `change` on an edit of the role, saves it, starts the
    // server again and logs in with the same ticket.
    void seed(const std::function<void(gameserver::RoleEdit&)>& change);
    // Shows `look` the logged-in role as the store holds it, between two
    // requests of the running server (no restart, no login).
    void peek(const std::function<void(const gameserver::RoleState&)>& look);
    // A new client connection (the old one is closed).
    void reconnect();

    // The reply's "data" ({"ret": ...}), or null when no reply came.
    Json::Value action(int kind, const Json::Value& params = Json::Value(Json::objectValue)) {
        return session_->action(kind, params);
    }
    Json::Value query(int kind, const Json::Value& params = Json::Value(Json::objectValue)) {
        return session_->query(kind, params);
    }
    // The same, the params given as JSON text.
    Json::Value action(int kind, const std::string& params) { return session_->action(kind, params); }
    Json::Value query(int kind, const std::string& params) { return session_->query(kind, params); }
    Json::Value action(int kind, const char* params) { return action(kind, std::string(params)); }
    Json::Value query(int kind, const char* params) { return query(kind, std::string(params)); }
    // The whole reply ({"action_type", "params", "data"}) to a request sent
    // as this text; null when no reply came.
    Json::Value exchange(uint32_t frameType, const std::string& requestText) {
        return session_->exchange(frameType, requestText);
    }

    // Logs in with a ticket; the login's "ret".
    int login(const std::string& ticket);
    // Logs in with a new ticket and creates a role with the first starting
    // card; true when both worked.
    bool newRole(const std::string& ticket = "player-1", const std::string& name = "Hero");

    // What the queries say now: the role record, the card with that id
    // (null when none), and the whole lists.
    Json::Value role();
    Json::Value card(int id);
    Json::Value list(int queryKind, const char* member, const Json::Value& params = Json::Value(Json::objectValue));

    // The pushes received so far that no test took, oldest first
    // ({"action_type", "data"}), and what comes before the next reply:
    // nextPush() waits (with the client's real-time limit) for one; null
    // when none comes. Pushes that arrive while a reply is awaited are kept.
    Json::Value nextPush() { return session_->nextPush(); }
    std::vector<Json::Value> takePushes() { return session_->takePushes(); }

    const std::string& dataDir() const { return server_.dataDir(); }
    const gameserver::GameTables& tables() const { return server_.tables(); }
    // The server itself, for more players (OtherRole).
    RulesServerThread& thread() { return server_; }

private:
    void start();
    void stop();

    RulesServerThread server_;
    std::string ticket_;
    std::unique_ptr<RoleSession> session_;
};

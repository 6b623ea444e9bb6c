#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <json/value.h>

#include "server/RoleSession.h"
#include "server/RulesServerThread.h"

// A second player of a test, beside the one a RulesServer or a PlayerTest
// plays: a connection of its own to the same running server (RulesServer::
// thread(), PlayerTest::server()), logged in with its own channel ticket
// and with a role of its own, made on construction (or found, when the
// store already holds the ticket's role). id() is the role's id, its
// account, by which friend and mail requests name it:
//
//     OtherRole ann(server(), "ann-ticket", "Ann");
//     ASSERT_TRUE(ann.ok());
//     ann.action(kAddRelation, {"id": 1, "id2": <the player's id>});
//
// The server's clock is the one it runs on. A restart of the server
// (RulesServer::restart, seed) closes the connection: reconnect() then.
class OtherRole {
public:
    OtherRole(RulesServerThread& server, std::string ticket, std::string name);

    // Logged in with a role.
    bool ok() const { return id_ != 0; }
    int64_t id() const { return id_; }
    // The name asked for (a role found by its ticket keeps its own).
    const std::string& name() const { return name_; }

    // The reply's "data" ({"ret": ...}) of an action or query of this role,
    // the params as JSON or as JSON text; null when no reply came.
    Json::Value action(int kind, const Json::Value& params = Json::Value(Json::objectValue)) {
        return session_->action(kind, params);
    }
    Json::Value query(int kind, const Json::Value& params = Json::Value(Json::objectValue)) {
        return session_->query(kind, params);
    }
    Json::Value action(int kind, const char* params) { return session_->action(kind, std::string(params)); }
    Json::Value query(int kind, const char* params) { return session_->query(kind, std::string(params)); }
    // The role record ("game_role") as the role-info query answers it.
    Json::Value role() { return query(kRoleInfo)["game_role"]; }

    // The pushes this role received (RulesServer::nextPush, takePushes).
    Json::Value nextPush() { return session_->nextPush(); }
    std::vector<Json::Value> takePushes() { return session_->takePushes(); }

    // A new connection to the running server, logged in again; ok() after.
    bool reconnect();

private:
    static constexpr int kRoleInfo = 2;
    bool logIn();

    RulesServerThread& server_;
    std::string ticket_, name_;
    std::unique_ptr<RoleSession> session_;
    int64_t id_ = 0;
};

#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <json/value.h>

#include "server/LoopbackClient.h"
#include "server/store/GameTables.h"

// One connection of a player to the bundled game server, over loopback
// TCP: requests in the game's frames with numbers of their own, the
// replies they wait for, the pushes that came between, the login and the
// creation of a role. RulesServer and OtherRole each speak through one.
class RoleSession {
public:
    RoleSession(uint16_t port, const gameserver::GameTables& tables);

    bool connected() const { return client_.connected(); }

    // The reply's "data" ({"ret": ...}), or null when no reply came.
    Json::Value action(int kind, const Json::Value& params = Json::Value(Json::objectValue));
    Json::Value query(int kind, const Json::Value& params = Json::Value(Json::objectValue));
    // The same, the params given as JSON text (a test's error when they are not JSON).
    Json::Value action(int kind, const std::string& params);
    Json::Value query(int kind, const std::string& params);
    // The whole reply ({"action_type", "params", "data"}) to a request sent
    // as this text; null when no reply came.
    Json::Value exchange(uint32_t frameType, const std::string& requestText);

    // Logs in with a ticket; the login's "ret" (-1 when none came).
    int login(const std::string& ticket);
    // Logs in with a new ticket and creates a role named `name` with the
    // first starting card; true when both worked.
    bool newRole(const std::string& ticket, const std::string& name);

    // See RulesServer::nextPush and takePushes.
    Json::Value nextPush();
    std::vector<Json::Value> takePushes();

private:
    Json::Value request(uint32_t type, int kind, const Json::Value& params);

    const gameserver::GameTables& tables_;
    LoopbackClient client_;
    uint32_t number_ = 1;
    std::deque<Json::Value> pushes_;
};

/*
 * Joins a server thread with one player's session and remembers the last ticket used, so that
 * edits reach that player's role. Requests go through the session, while seed() and peek() go to
 * the store through the server thread.
 */
#include "server/RulesServer.h"

#include <stdexcept>
#include <utility>

using namespace gameserver;

// The server member already runs once constructed, so start() here only adds the session.
RulesServer::RulesServer(RoleSeed seed) : server_(std::move(seed)) { start(); }

RulesServer::~RulesServer() { stop(); }

void RulesServer::start() {
    server_.start();
    session_ = std::make_unique<RoleSession>(server_.port(), server_.tables());
}

void RulesServer::stop() {
    session_.reset();
    server_.stop();
}

void RulesServer::restart() {
    stop();
    start();
}

// The server is started again before a failure is thrown, so the object stays usable. The new
// connection knows no player, hence the login.
void RulesServer::seed(const std::function<void(RoleEdit&)>& change) {
    stop();
    const bool saved = server_.edit(ticket_, change);
    start();
    if (!saved) throw std::runtime_error("seed: no role to change, or the store refused");
    login(ticket_);
}

void RulesServer::peek(const std::function<void(const RoleState&)>& look) {
    if (!server_.edit(ticket_, [&look](RoleEdit& edit) { look(edit.state()); }))
        throw std::runtime_error("peek: no role to read");
}

// The ticket is kept, but the new connection has to log in before it acts for the role.
void RulesServer::reconnect() {
    session_.reset();
    session_ = std::make_unique<RoleSession>(server_.port(), server_.tables());
}

int RulesServer::login(const std::string& ticket) {
    ticket_ = ticket;
    return session_->login(ticket);
}

bool RulesServer::newRole(const std::string& ticket, const std::string& name) {
    ticket_ = ticket;
    return session_->newRole(ticket, name);
}

Json::Value RulesServer::role() { return query(2)["game_role"]; }

// Anything but exactly one record in the reply gives null.
Json::Value RulesServer::card(int id) {
    Json::Value params(Json::objectValue);
    params["id_array"].append(id);
    const Json::Value list = query(14, params)["list"];
    return list.size() == 1 ? list[0]["game_card"] : Json::Value();
}

// A missing reply or list gives an empty array, not null.
Json::Value RulesServer::list(int queryKind, const char* member, const Json::Value& params) {
    Json::Value records(Json::arrayValue);
    const Json::Value data = query(queryKind, params);
    for (const Json::Value& element : data["list"]) records.append(element[member]);
    return records;
}

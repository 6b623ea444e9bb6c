/*
 * Speaks the game's request and reply frames over one connection and sorts what comes back. Each
 * action or query is wrapped in an envelope and ends in exchange(), which waits for the matching
 * reply. Pushes read meanwhile go to a queue that nextPush() and takePushes() empty. Login and
 * role creation are ordinary actions built on the same path.
 */
#include "server/RoleSession.h"

#include <stdexcept>
#include <utility>

#include "server/base/JsonText.h"
#include "server/base/ServerCodes.h"

using namespace gameserver;

namespace {
Json::Value parsedParams(const std::string& text) {
    Json::Value value;
    if (!JsonText::parse(text, value)) throw std::invalid_argument("test params are not JSON: " + text);
    return value;
}
}  // namespace

RoleSession::RoleSession(uint16_t port, const GameTables& tables) : tables_(tables), client_(port) {}

// A missing reply is a null value, and its "data" is null too, so callers need no separate check.
Json::Value RoleSession::request(uint32_t type, int kind, const Json::Value& params) {
    Json::Value envelope(Json::objectValue);
    envelope["action_type"] = kind;
    envelope["params"] = params;
    return exchange(type, JsonText::write(envelope))["data"];
}

// The number is used up even when sending fails: the first request has 1, the next 2. A frame that
// matches neither type and number nor kPush is dropped, so a late reply to an earlier request
// cannot be taken for this one.
Json::Value RoleSession::exchange(uint32_t frameType, const std::string& requestText) {
    const uint32_t number = number_++;
    if (!client_.request(frameType, number, requestText)) return Json::Value();
    for (;;) {
        auto frame = client_.readFrame();
        if (!frame) return Json::Value();
        if (frame->type == frameType && frame->number == number) return frame->json;
        if (frame->type == kPush) pushes_.push_back(frame->json);
    }
}

// Queued pushes go first, which keeps the order of arrival. Other frames read while waiting are
// discarded.
Json::Value RoleSession::nextPush() {
    while (pushes_.empty()) {
        auto frame = client_.readFrame();
        if (!frame) return Json::Value();
        if (frame->type == kPush) pushes_.push_back(frame->json);
    }
    Json::Value push = std::move(pushes_.front());
    pushes_.pop_front();
    return push;
}

// Does not read the connection: only pushes already queued by earlier calls are returned.
std::vector<Json::Value> RoleSession::takePushes() {
    std::vector<Json::Value> taken(pushes_.begin(), pushes_.end());
    pushes_.clear();
    return taken;
}

Json::Value RoleSession::action(int kind, const Json::Value& params) { return request(kAction, kind, params); }
Json::Value RoleSession::query(int kind, const Json::Value& params) { return request(kQuery, kind, params); }
Json::Value RoleSession::action(int kind, const std::string& params) { return action(kind, parsedParams(params)); }
Json::Value RoleSession::query(int kind, const std::string& params) { return query(kind, parsedParams(params)); }

int RoleSession::login(const std::string& ticket) {
    Json::Value params(Json::objectValue);
    params["account_name"] = "wm";
    params["pwd"] = "d41d8cd98f00b204e9800998ecf8427e";
    params["type"] = 2;
    params["l_k"] = ticket;
    const Json::Value data = action(1, params);
    return data["ret"].isInt() ? data["ret"].asInt() : -1;
}

// The login must answer kRetNoRole, so a ticket that already has a role gives false before any
// creation is sent.
bool RoleSession::newRole(const std::string& ticket, const std::string& name) {
    if (login(ticket) != kRetNoRole) return false;
    Json::Value params(Json::objectValue);
    params["role_name"] = name;
    params["card_id"] = tables_.rows("create_role_card").front()["card_type"];
    return action(2, params)["ret"] == kRetOk;
}

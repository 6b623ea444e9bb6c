#include "server/RulesServer.h"

#include <stdexcept>
#include <utility>

#include "server/base/JsonText.h"
#include "server/base/ServerCodes.h"

using namespace gameserver;

RulesServer::RulesServer(RoleSeed seed) : server_(std::move(seed)) { start(); }

RulesServer::~RulesServer() { stop(); }

void RulesServer::start() {
    server_.start();
    client_ = std::make_unique<LoopbackClient>(server_.port());
}

void RulesServer::stop() {
    client_.reset();
    server_.stop();
}

void RulesServer::restart() {
    stop();
    start();
}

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

void RulesServer::reconnect() {
    client_.reset();
    pushes_.clear();
    client_ = std::make_unique<LoopbackClient>(server_.port());
}

Json::Value RulesServer::request(uint32_t type, int kind, const Json::Value& params) {
    Json::Value envelope(Json::objectValue);
    envelope["action_type"] = kind;
    envelope["params"] = params;
    return exchange(type, JsonText::write(envelope))["data"];
}

Json::Value RulesServer::exchange(uint32_t frameType, const std::string& requestText) {
    const uint32_t number = number_++;
    if (!client_->request(frameType, number, requestText)) return Json::Value();
    for (;;) {
        auto frame = client_->readFrame();
        if (!frame) return Json::Value();
        if (frame->type == frameType && frame->number == number) return frame->json;
        if (frame->type == kPush) pushes_.push_back(frame->json);
    }
}

Json::Value RulesServer::nextPush() {
    while (pushes_.empty()) {
        auto frame = client_->readFrame();
        if (!frame) return Json::Value();
        if (frame->type == kPush) pushes_.push_back(frame->json);
    }
    Json::Value push = std::move(pushes_.front());
    pushes_.pop_front();
    return push;
}

std::vector<Json::Value> RulesServer::takePushes() {
    std::vector<Json::Value> taken(pushes_.begin(), pushes_.end());
    pushes_.clear();
    return taken;
}

Json::Value RulesServer::action(int kind, const Json::Value& params) { return request(kAction, kind, params); }
Json::Value RulesServer::query(int kind, const Json::Value& params) { return request(kQuery, kind, params); }

static Json::Value parsed(const std::string& text) {
    Json::Value value;
    if (!JsonText::parse(text, value)) throw std::invalid_argument("test params are not JSON: " + text);
    return value;
}

Json::Value RulesServer::action(int kind, const std::string& params) { return action(kind, parsed(params)); }
Json::Value RulesServer::query(int kind, const std::string& params) { return query(kind, parsed(params)); }

int RulesServer::login(const std::string& ticket) {
    ticket_ = ticket;
    Json::Value params(Json::objectValue);
    params["account_name"] = "wm";
    params["pwd"] = "d41d8cd98f00b204e9800998ecf8427e";
    params["type"] = 2;
    params["l_k"] = ticket;
    const Json::Value data = action(1, params);
    return data["ret"].isInt() ? data["ret"].asInt() : -1;
}

bool RulesServer::newRole(const std::string& ticket, const std::string& name) {
    if (login(ticket) != kRetNoRole) return false;
    Json::Value params(Json::objectValue);
    params["role_name"] = name;
    params["card_id"] = tables().rows("create_role_card").front()["card_type"];
    return action(2, params)["ret"] == kRetOk;
}

Json::Value RulesServer::role() { return query(2)["game_role"]; }

Json::Value RulesServer::card(int id) {
    Json::Value params(Json::objectValue);
    params["id_array"].append(id);
    const Json::Value list = query(14, params)["list"];
    return list.size() == 1 ? list[0]["game_card"] : Json::Value();
}

Json::Value RulesServer::list(int queryKind, const char* member, const Json::Value& params) {
    Json::Value records(Json::arrayValue);
    const Json::Value data = query(queryKind, params);
    for (const Json::Value& element : data["list"]) records.append(element[member]);
    return records;
}

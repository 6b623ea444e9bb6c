#include "support/FuzzServer.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <utility>

#include <stdlib.h>

#include "ServiceBaseLib/WireProtocol.h"
#include "engine/platform/Log.h"
#include "server/RoleSeeds.h"
#include "server/base/JsonField.h"
#include "server/base/JsonText.h"
#include "server/base/ServerCodes.h"
#include "server/base/ServerLog.h"
#include "server/base/Utf8.h"
#include "server/network/HandlerRegistry.h"
#include "server/network/RequestDispatcher.h"
#include "server/rules/GameRules.h"
#include "server/rules/KindNumbers.h"
#include "server/rules/fixed/FixedAnswers.h"
#include "server/store/GameWorld.h"
#include "server/store/RoleEdit.h"
#include "support/TempDir.h"

namespace fuzz {

using namespace gameserver;

namespace {

// The server's clock for every input: 2027-01-01 10:40 UTC, the rule tests' date.
constexpr int64_t kNow = 1798800000;
constexpr const char* kPlayerTicket = "fuzz-player";
constexpr const char* kNewcomerTicket = "fuzz-newcomer";
constexpr const char* kMemoryFolder = "/dev/shm";
// The members of a request and of its reply.
constexpr const char* kKind = "action_type";
constexpr const char* kParams = "params";
constexpr const char* kData = "data";
constexpr const char* kRet = "ret";
constexpr uint64_t kGuestConnection = 1, kNewcomerConnection = 2, kPlayerConnection = 3;

}  // namespace

struct FuzzServer::World {
    TempDir folder;
    GameWorld world;  // before the handlers, which hold it
    HandlerRegistry handlers;
    RequestDispatcher dispatcher{handlers};
    int64_t player = 0;
    int64_t newcomer = 0;
    RoleState made;

    // The reply's data to an action or query sent on the connection.
    Json::Value send(ConnectionState& connection, uint32_t type, int kind, const Json::Value& params) {
        const Request request = Request::decode(type, 1, requestText(kind, JsonText::write(params)));
        return dispatcher.answer(request, connection)[kData];
    }

    int64_t login(const char* ticket, int expected) {
        ConnectionState connection(0);
        Json::Value params(Json::objectValue);
        params["l_k"] = ticket;
        expect(seeds::ret(send(connection, kAction, kinds::action("login"), params)) == expected,
               "the fuzz accounts log in");
        return connection.accountId();
    }

    // The role's first starting card as captain, then a bag of everything
    // the rules act on: cards of several types and levels (one more in the
    // team),
    // worn and loose equipment (one of a type no table has), item stacks
    // (one as large as a count can be), chips, and a level and balances
    // that pay for most actions.
    void makePlayer() {
        player = login(kPlayerTicket, kRetNoRole);
        ConnectionState connection(0);
        connection.setAccountId(player);
        Json::Value params(Json::objectValue);
        params["role_name"] = "Hero";
        params["card_id"] = world.tables().rows("create_role_card").front()["card_type"];
        expect(seeds::ret(send(connection, kAction, kinds::action("create_role"), params)) == kRetOk,
               "the fuzz player's role is made");

        RoleEdit edit(world, connection);
        expect(edit.ok(), "the fuzz player has a role to seed");
        const int captain = edit.state().cards.records().begin()->first;
        seeds::card(edit, 10013, 30);
        seeds::card(edit, 10013, 7);
        const int member = seeds::card(edit, 10023, 5);
        seeds::card(edit, 10014, 40);
        seeds::card(edit, 10033);
        seeds::piece(edit, 101, captain);
        seeds::piece(edit, 201, member);
        seeds::piece(edit, 102);
        seeds::piece(edit, 203, 0, 7);
        seeds::piece(edit, 9999);
        seeds::items(edit, 39, 5);
        seeds::items(edit, 40, 2);
        seeds::items(edit, 31, 3);
        seeds::items(edit, 32, std::numeric_limits<int32_t>::max());
        seeds::chips(edit, 601, 25);
        seeds::chips(edit, 603, 15);
        seeds::chips(edit, 603, 10);
        Record& role = edit.state().role;
        role.set(keys::role::kLevel, 30);
        role.set(keys::role::kGold, 10000000);
        role.set(keys::role::kCardExp, 1000000);
        role.set(keys::role::kStone, 5000);
        role.set(keys::role::kDiamonds, 5000);
        role.set(keys::role::kPrestige, 5000);
        expect(seeds::ret(edit.commit()) == kRetOk, "the fuzz player's role is seeded");
        Json::Value join(Json::objectValue);
        join["old_card_id"] = 0;
        join["new_card_id"] = member;
        join["id"] = 1;
        expect(seeds::ret(send(connection, kAction, kinds::action("switch_team_card_one_by_one"), join)) == kRetOk,
               "a second card joins the fuzz player's team");
        made = *world.role(player);
    }
};

void expect(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: broken: %s\n", what);
    std::abort();
}

FuzzServer& FuzzServer::get() {
    // Never destroyed, so that no static outlives it; its world (the store
    // and its folder) goes when the process ends.
    static FuzzServer* server = new FuzzServer();
    return *server;
}

void FuzzServer::closeAtExit() { get().world_.reset(); }

FuzzServer::FuzzServer() {
    if (std::getenv("FUZZ_LOG") == nullptr) {
        ServerLog::setQuiet(true);
        lumen::setLogSink([](const lumen::LogRecord&) {});
    }
    // The store commits every save to the disk; in a folder in memory the
    // targets run about twice as fast. A TMPDIR of the caller's own stays.
    if (std::getenv("TMPDIR") == nullptr && std::filesystem::is_directory(kMemoryFolder))
        setenv("TMPDIR", kMemoryFolder, 0);
    open();
    std::atexit(closeAtExit);
}

void FuzzServer::open() {
    world_.reset();  // its lock and store go before the new ones are made
    world_ = std::make_unique<World>();
    World& w = *world_;
    std::string error;
    if (!w.world.open(w.folder.path() + "/store", GameTables::defaultDir(), error)) {
        std::fprintf(stderr, "fuzz: %s\n", error.c_str());
        std::abort();
    }
    w.world.setClock([] { return kNow; });
    installFixedAnswers(w.handlers);
    installGameRules(w.handlers, w.world);
    w.makePlayer();
    w.newcomer = w.login(kNewcomerTicket, kRetNoRole);
    playerActed_ = false;
}

ConnectionState FuzzServer::guest() { return ConnectionState(kGuestConnection); }

ConnectionState FuzzServer::newcomer() {
    ConnectionState connection(kNewcomerConnection);
    connection.setAccountId(world_->newcomer);
    return connection;
}

ConnectionState FuzzServer::player() {
    if (playerActed_) world_->world.keep(world_->player, world_->made);
    playerActed_ = false;
    ConnectionState connection(kPlayerConnection);
    connection.setAccountId(world_->player);
    return connection;
}

const RoleState& FuzzServer::madeRole() const { return world_->made; }

const RoleState& FuzzServer::playerRole() { return *world_->world.role(world_->player); }

Json::Value FuzzServer::answer(const Request& request, ConnectionState& connection) {
    const std::string text = world_->dispatcher.answerText(request, connection);
    expect(text.size() <= wire::kPayloadMax, "a reply fits one frame");
    expect(Utf8::wellFormed(text), "a reply is UTF-8 text");
    Json::Value parsed;
    expect(JsonText::parse(text, parsed) && parsed.isObject(), "a reply is a JSON object");
    const Json::Value& reply = parsed;  // const: looking up adds no members
    expect(reply.size() == 3 && reply.isMember(kKind) && reply.isMember(kParams) && reply.isMember(kData),
           "a reply holds action_type, params and data");
    const Json::Value& kind = reply[kKind];
    expect(JsonField::isInteger(kind) && kind.asInt() == (request.hasKind ? request.kind : 0),
           "a reply has the request's kind");
    const Json::Value& data = reply[kData];
    expect(data.isObject() && JsonField::isInteger(data[kRet]), "a reply's data holds an integer ret");
    expect(connection.replyRoom() == std::numeric_limits<size_t>::max(), "the reply room is lifted after a request");
    // Only an action done saves a role, so only then is there anything to
    // put back (copying the role for every input would halve the speed).
    if (request.frameType == kAction && data[kRet] == kRetOk && connection.accountId() == world_->player)
        playerActed_ = true;
    return data;
}

std::string FuzzServer::requestText(int kind, const std::string& params) {
    return std::string("{\"") + kKind + "\":" + std::to_string(kind) + ",\"" + kParams + "\":" + params + "}";
}

void FuzzServer::endInput(unsigned every) {
    if (++inputs_ % every == 0 || world_->world.role(world_->newcomer) != nullptr) open();
}

}  // namespace fuzz

// The game's rules on the server's store: one request of the logged-in
// player, whose role (FuzzServer) is as it was made before every input.
//
// Input: a first line "action <kind>" or "query <kind>" naming the request
// by the client's name of its kind, then its params text, sent as
// {"action_type": <kind>, "params": <text>}.
//
// Beside what every reply must be: a query or a refused action leaves the
// role as it was; an action done keeps the role's balances within what the
// client holds, and its change set names every record and key it changed,
// so that the client's copy of the role stays the server's.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <json/value.h>

#include "server/RoleSeeds.h"
#include "server/base/ServerCodes.h"
#include "server/network/ConnectionState.h"
#include "server/network/Request.h"
#include "server/rules/KindNumbers.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleState.h"
#include "support/FuzzGame.h"
#include "support/FuzzServer.h"

namespace {

using gameserver::RoleState;
namespace keys = gameserver::keys;

// What the first line starts with, before the kind's name.
constexpr std::string_view kActionLine = "action ", kQueryLine = "query ";

constexpr const char* kBalances[] = {keys::role::kGold, keys::role::kStone, keys::role::kDiamonds,
                                     keys::role::kPrestige, keys::role::kCardExp};

// The lists an action's reply carries changes of, by their member.
struct Changed {
    const char* member;
    gameserver::RecordList RoleState::*list;
};
constexpr Changed kChangedLists[] = {
    {keys::changes::kCards, &RoleState::cards},
    {keys::changes::kItems, &RoleState::items},
    {keys::changes::kEquipment, &RoleState::equipment},
    {keys::changes::kChips, &RoleState::chips},
};

bool sameRole(const RoleState& a, const RoleState& b) {
    if (a.role.value() != b.role.value() || a.detail.value() != b.detail.value() || a.meta.value() != b.meta.value())
        return false;
    for (const RoleState::Named& named : RoleState::lists())
        if ((a.*named.list).records() != (b.*named.list).records()) return false;
    return true;
}

bool names(const Json::Value& ids, int id) {
    for (const Json::Value& named : ids)
        if (named.isInt() && named.asInt() == id) return true;
    return false;
}

// Every key of the record that changed is in the reply with its new value.
void expectKeysNamed(const Json::Value& before, const Json::Value& after, const Json::Value& changes,
                     const char* what) {
    for (const std::string& key : after.getMemberNames())
        if (before[key] != after[key]) fuzz::expect(changes[key] == after[key], what);
}

void expectListNamed(const gameserver::RecordList& before, const gameserver::RecordList& after,
                     const Json::Value& changes) {
    const Json::Value& added = changes[keys::changes::kAdded];
    const Json::Value& removed = changes[keys::changes::kRemoved];
    const Json::Value& modified = changes[keys::changes::kModified];
    for (const auto& [id, record] : after.records()) {
        const Json::Value* was = before.find(id);
        if (was == nullptr)
            fuzz::expect(names(added, id), "a new record is in the change set's _add");
        else if (*was != record)
            fuzz::expect(names(modified, id), "a changed record is in the change set's _mod");
    }
    for (const auto& [id, record] : before.records())
        if (after.find(id) == nullptr) fuzz::expect(names(removed, id), "a removed record is in the change set's _del");
    for (const Json::Value& id : added)
        fuzz::expect(id.isInt() && after.find(id.asInt()) != nullptr, "an id in _add is a record the role has");
    for (const Json::Value& id : removed)
        fuzz::expect(id.isInt() && after.find(id.asInt()) == nullptr, "an id in _del is no record the role has");
    fuzz::expect(changes.isMember(keys::changes::kModifiedMark) == changes.isMember(keys::changes::kModified),
                 "_chgs comes with _mod");
}

void expectDone(const RoleState& before, const RoleState& after, const Json::Value& data) {
    for (const char* balance : kBalances) {
        const Json::Value& value = after.role.value()[balance];
        fuzz::expect(value.isInt() && value.asInt() >= 0, "a balance stays within 0 and the largest int");
    }
    expectKeysNamed(before.role.value(), after.role.value(), data[keys::member::kRole],
                    "a changed key of the role is in the reply's game_role");
    expectKeysNamed(before.detail.value(), after.detail.value(), data[keys::member::kDetail],
                    "a changed key of the detail is in the reply's game_role_detail");
    for (const Changed& changed : kChangedLists)
        expectListNamed(before.*changed.list, after.*changed.list, data[changed.member]);
}

// The number a kind is sent with; 0 for a name the client has no kind of.
template <size_t N>
int kindNumber(const gameserver::kinds::Kind (&kinds)[N], std::string_view name) {
    for (const gameserver::kinds::Kind& kind : kinds)
        if (kind.name == name) return kind.sent;
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::NamedInput input = fuzz::splitName(data, size);
    const std::string_view line = input.name;
    uint32_t type = 0;
    int kind = 0;
    if (line.substr(0, kActionLine.size()) == kActionLine) {
        type = gameserver::kAction;
        kind = kindNumber(gameserver::kinds::kActions, line.substr(kActionLine.size()));
    } else if (line.substr(0, kQueryLine.size()) == kQueryLine) {
        type = gameserver::kQuery;
        kind = kindNumber(gameserver::kinds::kQueries, line.substr(kQueryLine.size()));
    }
    if (kind == 0) return 0;

    fuzz::FuzzServer& server = fuzz::FuzzServer::get();
    const gameserver::Request request =
        gameserver::Request::decode(type, 1, fuzz::FuzzServer::requestText(kind, input.body));
    gameserver::ConnectionState player = server.player();
    const Json::Value answered = server.answer(request, player);
    if (type == gameserver::kQuery || seeds::ret(answered) != gameserver::kRetOk)
        fuzz::expect(sameRole(server.playerRole(), server.madeRole()), "a query or a refusal changes nothing");
    else
        expectDone(server.madeRole(), server.playerRole(), answered);
    server.endInput(1000);
    return 0;
}

/*
 * Answers requests from the sample state, whatever the role has done before. installFixedAnswers()
 * first gives each listed action and query a bare {"ret": 0}, then registers fuller answers for
 * some of the same kinds. Most of these are built once at installation and copied out on each
 * request. The by-id and card skill handlers instead read the params and pick from the sample
 * records every time.
 */
#include "server/rules/fixed/FixedAnswers.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "server/base/JsonField.h"
#include "server/base/ServerCodes.h"
#include "server/rules/KindNumbers.h"
#include "server/rules/RuleParams.h"
#include "server/store/RecordKeys.h"
#include "server/testmode/SampleState.h"

namespace gameserver {

namespace {

using kinds::action;
using kinds::query;
namespace member = keys::member;
namespace reply = keys::reply;

// The kinds answered with more than {"ret": 0}.
constexpr int kRoleInfo = query("role_info");
constexpr int kRoleDetail = query("role_detail");
constexpr int kCardIds = query("role_card_list");
constexpr int kCardSkills = query("role_card_skill_list");
constexpr int kTeam = query("card_team_list");
constexpr int kItems = query("role_item_list");
constexpr int kItemsById = query("role_item_list_ids");
constexpr int kCardsById = query("role_card_list_ids");
constexpr int kInBattle = query("role_in_battle");
constexpr int kBuffs = query("role_buff_list");
constexpr int kChipsById = query("query_item_chip_list_in_array");
constexpr int kEquipIds = query("equip_id_array");
constexpr int kEquipById = query("equip_list_in_array");
constexpr int kLaunchBattle = action("battle_launch_battle");

// Each launch is answered with this same id, and nothing is stored: the role_in_battle answer
// registered here stays 0 afterwards.
constexpr int kLaunchedBattle = 1001;

using Records = std::vector<Json::Value>;

// The integers of the "id_array" param in their order, each once; anything
// but an array names no ids, and elements that are not integers are skipped.
std::vector<int> requestedIds(const Json::Value& params) {
    std::vector<int> ids;
    // The object test comes first because looking up a member by name throws on params that are,
    // say, an array or a number.
    if (!params.isObject() || !params["id_array"].isArray()) return ids;
    for (const Json::Value& element : params["id_array"]) {
        if (!JsonField::isInteger(element)) continue;
        const int id = element.asInt();
        // The search through the ids already taken keeps the order of the request, which a set
        // would lose: [7, 3, 7] becomes [7, 3].
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    return ids;
}

Json::Value ok() {
    Json::Value data(Json::objectValue);
    data["ret"] = kRetOk;
    return data;
}

Json::Value okWith(const char* member, Json::Value payload) {
    Json::Value data = ok();
    data[member] = std::move(payload);
    return data;
}

// {"ret": 0, "list": [{member: record}, ...]} of the records `keep` accepts.
template <class Keep>
Json::Value listOf(const char* member, const Records& records, Keep keep) {
    // Created as an array so that the client gets an empty list, not null, when no record passes.
    Json::Value list(Json::arrayValue);
    for (const Json::Value& record : records) {
        if (!keep(record)) continue;
        Json::Value element(Json::objectValue);
        element[member] = record;
        list.append(std::move(element));
    }
    return okWith(reply::kList, std::move(list));
}

Json::Value listOf(const char* member, const Records& records) {
    return listOf(member, records, [](const Json::Value&) { return true; });
}

// {"ret": 0, "list": [id, ...]} of the records' own ids.
Json::Value idsOf(const Records& records) {
    Json::Value list(Json::arrayValue);
    for (const Json::Value& record : records) list.append(record[keys::kRecordId]);
    return okWith(reply::kList, std::move(list));
}

// The answer is moved into the handler and so lives as long as it does. Each call returns a copy,
// so what is done to one reply cannot show in the next.
Handler fixed(Json::Value data) {
    return [data = std::move(data)](const Json::Value&, ConnectionState&) { return data; };
}

// The records named by the "id_array" param, in its order; ids without a
// record are left out.
Handler byIds(const char* member, const Records& records) {
    // The records are held by reference, not copied, so the vector passed in must outlive the
    // handler; a temporary list would dangle. The member name is likewise kept only as a pointer.
    return [member, &records](const Json::Value& params, ConnectionState&) {
        Records found;
        // Going through the ids on the outside gives the order of the request: ids [9, 4, 5] over
        // records 4 and 9 give record 9, then record 4, and nothing for 5.
        for (int id : requestedIds(params)) {
            auto record = std::find_if(records.begin(), records.end(),
                                       [id](const Json::Value& r) { return r[keys::kRecordId].asInt() == id; });
            if (record != records.end()) found.push_back(*record);
        }
        return listOf(member, found);
    };
}

}  // namespace

void installFixedAnswers(HandlerRegistry& handlers) {
    // These go first because the fuller answers below are added under the same kinds and are meant
    // to take their place. Run last, the loops would put the bare answer in again.
    for (const kinds::Kind& kind : kinds::kActions) handlers.add(kAction, kind.sent, fixed(ok()));
    for (const kinds::Kind& kind : kinds::kQueries) handlers.add(kQuery, kind.sent, fixed(ok()));

    // The by-id and card skill handlers keep references into this state after the function
    // returns, so it has to live as long as the registry uses them.
    const SampleState& sample = SampleState::get();
    handlers.add(kQuery, kRoleInfo, fixed(okWith(member::kRole, sample.role)));
    handlers.add(kQuery, kRoleDetail, fixed(okWith(member::kDetail, sample.roleDetail)));
    // Bare ids only; the records behind them come from the by-id handlers below, which read the
    // same sample lists, so an id given here can be found there.
    handlers.add(kQuery, kCardIds, fixed(idsOf(sample.cards)));
    handlers.add(kQuery, kEquipIds, fixed(idsOf(sample.equipment)));
    handlers.add(kQuery, kTeam, fixed(listOf(member::kTeam, sample.teamSlots)));
    handlers.add(kQuery, kItems, fixed(listOf(member::kItem, sample.items)));
    handlers.add(kQuery, kBuffs, fixed(listOf(member::kBuff, sample.buffs)));
    handlers.add(kQuery, kInBattle, fixed(okWith(reply::kBattleId, 0)));
    handlers.add(kQuery, kCardSkills, [&sample](const Json::Value& params, ConnectionState&) {
        const std::optional<int> card = RuleParams::integer(params, "id");
        // Without a usable "id" the optional is empty and the filter turns every skill down: the
        // answer is then an empty list with "ret" 0, not a refusal. The test of the optional also
        // has to stand before it is dereferenced.
        return listOf(member::kCardSkill, sample.cardSkills, [card](const Json::Value& skill) {
            return card && skill[keys::cardSkill::kCard].asInt() == *card;
        });
    });
    handlers.add(kQuery, kItemsById, byIds(member::kItem, sample.items));
    handlers.add(kQuery, kCardsById, byIds(member::kCard, sample.cards));
    handlers.add(kQuery, kChipsById, byIds(member::kChip, sample.chips));
    handlers.add(kQuery, kEquipById, byIds(member::kEquip, sample.equipment));

    // Nothing may sort after "battle_id": the client reads the battle id
    // from the member whose name sorts highest.
    handlers.add(kAction, kLaunchBattle, fixed(okWith(reply::kBattleId, kLaunchedBattle)));
}

}  // namespace gameserver

#include "FixedAnswers.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "JsonField.h"
#include "Protocol/ActionKinds.h"
#include "Protocol/QueryKinds.h"
#include "RuleParams.h"
#include "SampleState.h"
#include "ServerCodes.h"

namespace gameserver {

namespace {

// The client's kinds by name, with the number each is sent with.
struct Kind {
    std::string_view name;
    int sent;
};

#define FIXED_ANSWERS_KIND(NO, SENT, K, ...) Kind{#K, SENT},
constexpr Kind kActions[] = {ACTION_KINDS(FIXED_ANSWERS_KIND)};
constexpr Kind kQueries[] = {QUERY_KINDS(FIXED_ANSWERS_KIND)};
#undef FIXED_ANSWERS_KIND

// The number a kind is sent with; a name the client lacks does not compile.
template <size_t N>
constexpr int sent(const Kind (&kinds)[N], std::string_view name) {
    for (const Kind& kind : kinds)
        if (kind.name == name) return kind.sent;
    throw std::logic_error("not a kind of the client");
}
constexpr int action(std::string_view name) { return sent(kActions, name); }
constexpr int query(std::string_view name) { return sent(kQueries, name); }

// The kinds answered with more than {"ret": 0} (the number is what the
// client sends today).
constexpr int kRoleInfo = query("role_info");                       // 2
constexpr int kRoleDetail = query("role_detail");                   // 3
constexpr int kCardIds = query("role_card_list");                   // 5
constexpr int kCardSkills = query("role_card_skill_list");          // 7
constexpr int kTeam = query("card_team_list");                      // 11
constexpr int kItems = query("role_item_list");                     // 12
constexpr int kItemsById = query("role_item_list_ids");             // 13
constexpr int kCardsById = query("role_card_list_ids");             // 14
constexpr int kInBattle = query("role_in_battle");                  // 15
constexpr int kBuffs = query("role_buff_list");                     // 33
constexpr int kChipsById = query("query_item_chip_list_in_array");  // 44
constexpr int kEquipIds = query("equip_id_array");                  // 50
constexpr int kEquipById = query("equip_list_in_array");            // 51
constexpr int kLaunchBattle = action("battle_launch_battle");       // 100

constexpr int kLaunchedBattle = 1001;

using Records = std::vector<Json::Value>;

// The integers of the "id_array" param in their order, each once; anything
// but an array names no ids, and elements that are not integers are skipped.
std::vector<int> requestedIds(const Json::Value& params) {
    std::vector<int> ids;
    if (!params.isObject() || !params["id_array"].isArray()) return ids;
    for (const Json::Value& element : params["id_array"]) {
        if (!JsonField::isInteger(element)) continue;
        const int id = element.asInt();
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
    Json::Value list(Json::arrayValue);
    for (const Json::Value& record : records) {
        if (!keep(record)) continue;
        Json::Value element(Json::objectValue);
        element[member] = record;
        list.append(std::move(element));
    }
    return okWith("list", std::move(list));
}

Json::Value listOf(const char* member, const Records& records) {
    return listOf(member, records, [](const Json::Value&) { return true; });
}

// {"ret": 0, "list": [id, ...]} of the records' own ids.
Json::Value idsOf(const Records& records) {
    Json::Value list(Json::arrayValue);
    for (const Json::Value& record : records) list.append(record["0"]);
    return okWith("list", std::move(list));
}

Handler fixed(Json::Value data) {
    return [data = std::move(data)](const Json::Value&, ConnectionState&) { return data; };
}

// The records named by the "id_array" param, in its order; ids without a
// record are left out.
Handler byIds(const char* member, const Records& records) {
    return [member, &records](const Json::Value& params, ConnectionState&) {
        Records found;
        for (int id : requestedIds(params)) {
            auto record = std::find_if(records.begin(), records.end(),
                                       [id](const Json::Value& r) { return r["0"].asInt() == id; });
            if (record != records.end()) found.push_back(*record);
        }
        return listOf(member, found);
    };
}

}  // namespace

void installFixedAnswers(HandlerRegistry& handlers) {
    for (const Kind& kind : kActions) handlers.add(kAction, kind.sent, fixed(ok()));
    for (const Kind& kind : kQueries) handlers.add(kQuery, kind.sent, fixed(ok()));

    const SampleState& sample = SampleState::get();
    handlers.add(kQuery, kRoleInfo, fixed(okWith("game_role", sample.role)));
    handlers.add(kQuery, kRoleDetail, fixed(okWith("game_role_detail", sample.roleDetail)));
    handlers.add(kQuery, kCardIds, fixed(idsOf(sample.cards)));
    handlers.add(kQuery, kEquipIds, fixed(idsOf(sample.equipment)));
    handlers.add(kQuery, kTeam, fixed(listOf("game_role_card_team", sample.teamSlots)));
    handlers.add(kQuery, kItems, fixed(listOf("game_item", sample.items)));
    handlers.add(kQuery, kBuffs, fixed(listOf("game_role_buff", sample.buffs)));
    handlers.add(kQuery, kInBattle, fixed(okWith("battle_id", 0)));
    handlers.add(kQuery, kCardSkills, [&sample](const Json::Value& params, ConnectionState&) {
        const std::optional<int> card = RuleParams::integer(params, "id");
        return listOf("game_card_skill", sample.cardSkills,
                      [card](const Json::Value& skill) { return card && skill["1"].asInt() == *card; });
    });
    handlers.add(kQuery, kItemsById, byIds("game_item", sample.items));
    handlers.add(kQuery, kCardsById, byIds("game_card", sample.cards));
    handlers.add(kQuery, kChipsById, byIds("game_item_chip", sample.chips));
    handlers.add(kQuery, kEquipById, byIds("game_equip", sample.equipment));

    // Nothing may sort after "battle_id": the client reads the battle id
    // from the member whose name sorts highest.
    handlers.add(kAction, kLaunchBattle, fixed(okWith("battle_id", kLaunchedBattle)));
}

}  // namespace gameserver

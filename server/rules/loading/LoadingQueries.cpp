// The queries of the loading road and the hub that answer from the store,
// and the newbie-guide checkpoint (the world boss and the buffs answer in
// server/rules/worldboss).
#include <algorithm>
#include <functional>
#include <string>

#include "server/base/ServerCodes.h"
#include "server/rules/GameRules.h"
#include "server/rules/KindNumbers.h"
#include "server/rules/RuleParams.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleEdit.h"
#include "server/store/RoleRecords.h"

namespace gameserver {

namespace {

namespace member = keys::member;
namespace reply = keys::reply;

// Being constexpr, each name becomes its number while compiling, so the handlers are registered by
// number with no lookup of names at run time.
constexpr int kRoleInfo = kinds::query("role_info");
constexpr int kRoleDetail = kinds::query("role_detail");
constexpr int kCardIds = kinds::query("role_card_list");
constexpr int kCardSkills = kinds::query("role_card_skill_list");
constexpr int kRoleSkills = kinds::query("role_skill_list");
constexpr int kUnions = kinds::query("card_union_list");
constexpr int kTeam = kinds::query("card_team_list");
constexpr int kItems = kinds::query("role_item_list");
constexpr int kItemsById = kinds::query("role_item_list_ids");
constexpr int kCardsById = kinds::query("role_card_list_ids");
constexpr int kInBattle = kinds::query("role_in_battle");
constexpr int kExhibits = kinds::query("card_exhibit_list");
constexpr int kChips = kinds::query("query_item_chip_list");
constexpr int kChipsById = kinds::query("query_item_chip_list_in_array");
constexpr int kGuideValue = kinds::query("query_new_guide_value");
constexpr int kEquipIds = kinds::query("equip_id_array");
constexpr int kEquipById = kinds::query("equip_list_in_array");
// The action that stores the guide checkpoint.
constexpr int kSetGuideValue = kinds::action("set_new_guide_value");

using Answer = std::function<Json::Value(const RoleState& role, const Json::Value& params, GameWorld& world)>;

// Starts from the same bare return-code reply that the refusals use, so a client can read the code
// in one way whether or not a payload follows it.
Json::Value okWith(const char* member, Json::Value payload) {
    Json::Value data = RoleEdit::refuse(kRetOk);
    data[member] = std::move(payload);
    return data;
}

// {"ret": 0, "list": [{member: record}, ...]} of the records `keep` accepts.
Json::Value listOf(const char* member, const RecordList& records,
                   const std::function<bool(const Json::Value&)>& keep = nullptr) {
    // Created as an array so that a role with no matching record answers with an empty list
    // instead of a null.
    Json::Value list(Json::arrayValue);
    for (const auto& [id, record] : records.records()) {
        (void)id;
        // An empty `keep` tests false, which lets every record through; callers that want the
        // whole list leave the argument out.
        if (keep && !keep(record)) continue;
        Json::Value element(Json::objectValue);
        element[member] = record;
        list.append(std::move(element));
    }
    return okWith(reply::kList, std::move(list));
}

// Sends bare ids instead of wrapped records, which keeps the answer short for long lists. The ids
// can be sent back as "id_array" to the by-id query of the same list, as with the cards and the
// equipment.
Json::Value idsOf(const RecordList& records) {
    Json::Value list(Json::arrayValue);
    for (const auto& [id, record] : records.records()) {
        (void)record;
        list.append(id);
    }
    return okWith(reply::kList, std::move(list));
}

// The records named by "id_array", in its order, each once; ids the role
// does not own are left out.
Json::Value byIds(const char* member, const RecordList& records, const Json::Value& params) {
    const auto ids = RuleParams::integers(params, "id_array");
    // A list that cannot be read refuses the whole query, while an unknown id inside a readable
    // list only shortens the answer.
    if (!ids) return RoleEdit::refuse(kRetParamError);
    Json::Value list(Json::arrayValue);
    std::vector<int> seen;
    for (int id : *ids) {
        if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
        // Noted before the lookup, so a repeated id is dropped whether or not the role owns it.
        // With "id_array" 7, 3, 7, 9 and no record 9, the answer holds record 7 and then record 3.
        // The search through `seen` is linear, so its cost grows with the square of the number of
        // distinct ids.
        seen.push_back(id);
        if (const Json::Value* record = records.find(id)) {
            Json::Value element(Json::objectValue);
            element[member] = *record;
            list.append(std::move(element));
        }
    }
    return okWith(reply::kList, std::move(list));
}

// The card unions the battle team has unlocked: every card class of the
// union stands in the battle team (captain included).
Json::Value unlockedUnions(const RoleState& role, const GameTables& tables, int64_t account) {
    // The classes of the battle team's cards, repeats included; only the presence of a class
    // matters below, so two cards of one class count as one.
    std::vector<int> classes;
    for (const auto& [id, card] : role.cards.records()) {
        (void)id;
        // The launch's formation check reads the same two marks, so a card that counts for a union
        // also counts as being in formation.
        const int mark = card[keys::card::kInTeam].asInt();
        if (mark == keys::card::kMember || mark == keys::card::kCaptain)
            classes.push_back(GameTables::value(tables.cardType(card[keys::card::kType].asInt()), "class_id"));
    }
    Json::Value list(Json::arrayValue);
    for (const Json::Value& unionRow : tables.rows("card_union")) {
        const int unionId = GameTables::value(&unionRow, "id");
        // `all` starts true and would stay true for a union without card rows, so `any` keeps such
        // a union out. With team classes 4 and 9, a union of 4 and 9 is listed and a union of 4
        // and 5 is not.
        bool any = false, all = true;
        for (const Json::Value& entry : tables.rows("card_union_card")) {
            if (GameTables::value(&entry, "card_union_type") != unionId) continue;
            any = true;
            if (std::find(classes.begin(), classes.end(), GameTables::value(&entry, "class_id")) == classes.end())
                all = false;
        }
        if (!any || !all) continue;
        Json::Value element(Json::objectValue);
        // This record is built from the table row for the answer. The union's table id serves as
        // both record id and union type, so the same union has the same id in each answer.
        element[member::kCardUnion] =
            RoleRecords::record({{keys::cardUnion::kId, unionId},
                                 {keys::cardUnion::kAccount, static_cast<Json::Int64>(account)},
                                 {keys::cardUnion::kUnionType, unionId}});
        list.append(std::move(element));
    }
    return okWith(reply::kList, std::move(list));
}

// Puts the role lookup in front of `answer`, which therefore runs only with an existing role and
// needs no null check of its own. The handler holds `world` by reference, so the world must
// outlive the registry's handlers; the answer itself is moved into the handler.
void addQuery(HandlerRegistry& handlers, GameWorld& world, int kind, Answer answer) {
    handlers.add(kQuery, kind, [&world, answer = std::move(answer)](const Json::Value& params, ConnectionState& c) {
        // A login sets the connection's account even when that account has no role yet, so a
        // nonzero account is not enough and the role is tested as well.
        const RoleState* role = c.accountId() != 0 ? world.role(c.accountId()) : nullptr;
        if (role == nullptr) return RoleEdit::refuse(kRetNoAccount);
        return answer(*role, params, world);
    });
}

}  // namespace

// The queries receive a const role and commit nothing; the guide checkpoint changes the role, so
// it is registered as an action with its own edit.
void installLoadingQueries(HandlerRegistry& handlers, GameWorld& world) {
    using P = const Json::Value&;
    addQuery(handlers, world, kRoleInfo,
             [](const RoleState& r, P, GameWorld&) { return okWith(member::kRole, r.role.value()); });
    addQuery(handlers, world, kRoleDetail,
             [](const RoleState& r, P, GameWorld&) { return okWith(member::kDetail, r.detail.value()); });
    addQuery(handlers, world, kCardIds, [](const RoleState& r, P, GameWorld&) { return idsOf(r.cards); });
    addQuery(handlers, world, kEquipIds, [](const RoleState& r, P, GameWorld&) { return idsOf(r.equipment); });
    addQuery(handlers, world, kCardSkills, [](const RoleState& r, P params, GameWorld&) {
        const auto card = RuleParams::integer(params, "id");
        if (!card) return RoleEdit::refuse(kRetParamError);
        // Tells a card the role does not own from an owned card without skills, which answers with
        // an empty list.
        if (r.cards.find(*card) == nullptr) return RoleEdit::refuse(kRetNoSuchCard);
        return listOf(member::kCardSkill, r.cardSkills,
                      [card](const Json::Value& s) { return s[keys::cardSkill::kCard].asInt() == *card; });
    });
    addQuery(handlers, world, kRoleSkills,
             [](const RoleState& r, P, GameWorld&) { return listOf(member::kRoleSkill, r.roleSkills); });
    // An answer is not given the connection, so the account comes from the role's own record,
    // where NewRole wrote it.
    addQuery(handlers, world, kUnions, [](const RoleState& r, P, GameWorld& w) {
        return unlockedUnions(r, w.tables(), r.role.value()[keys::role::kAccount].asInt64());
    });
    addQuery(handlers, world, kTeam, [](const RoleState& r, P, GameWorld&) { return listOf(member::kTeam, r.team); });
    addQuery(handlers, world, kItems, [](const RoleState& r, P, GameWorld&) { return listOf(member::kItem, r.items); });
    addQuery(handlers, world, kChips, [](const RoleState& r, P, GameWorld&) { return listOf(member::kChip, r.chips); });
    addQuery(handlers, world, kItemsById,
             [](const RoleState& r, P params, GameWorld&) { return byIds(member::kItem, r.items, params); });
    addQuery(handlers, world, kCardsById,
             [](const RoleState& r, P params, GameWorld&) { return byIds(member::kCard, r.cards, params); });
    addQuery(handlers, world, kChipsById,
             [](const RoleState& r, P params, GameWorld&) { return byIds(member::kChip, r.chips, params); });
    addQuery(handlers, world, kEquipById,
             [](const RoleState& r, P params, GameWorld&) { return byIds(member::kEquip, r.equipment, params); });
    // Here "id_array" holds card types and not record ids, so byIds() does not fit. The answer
    // follows the order of the stored records, and a type named twice adds nothing.
    addQuery(handlers, world, kExhibits, [](const RoleState& r, P params, GameWorld&) {
        const auto types = RuleParams::integers(params, "id_array");
        if (!types) return RoleEdit::refuse(kRetParamError);
        // `types` can be captured by reference because listOf() finishes with the filter before
        // this answer returns.
        return listOf(member::kExhibit, r.exhibits, [&types](const Json::Value& e) {
            return std::find(types->begin(), types->end(), e[keys::exhibit::kCardType].asInt()) != types->end();
        });
    });
    // The same meta id that RunningBattle sets and clears; 0 tells the client that no battle runs.
    addQuery(handlers, world, kInBattle, [](const RoleState& r, P, GameWorld&) {
        return okWith(reply::kBattleId, r.meta.get(keys::meta::kBattle));
    });
    addQuery(handlers, world, kGuideValue, [](const RoleState& r, P, GameWorld&) {
        return okWith(reply::kGuideValue, r.meta.get(keys::meta::kGuide));
    });

    // Registered without addQuery(), whose answers get a role they cannot change; RoleEdit finds
    // the role from the connection instead.
    handlers.add(kAction, kSetGuideValue, [&world](const Json::Value& params, ConnectionState& connection) {
        RoleEdit edit(world, connection);
        // Checked before state() is used, since an edit that is not ok has no role to change.
        if (!edit.ok()) return RoleEdit::refuse(kRetNoAccount);
        const auto step = RuleParams::integer(params, "id");
        // Negative steps are refused; a step below the stored one is accepted, so the checkpoint
        // can also move back.
        if (!step || *step < 0) return RoleEdit::refuse(kRetParamError);
        edit.state().meta.set(keys::meta::kGuide, *step);
        // The reply is the commit's own, so a failed save reaches the client with its code.
        return edit.commit();
    });
}

}  // namespace gameserver

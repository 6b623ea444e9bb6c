// The queries of the loading road and the hub that answer from the store,
// and the newbie-guide checkpoint.
#include <algorithm>
#include <ctime>
#include <functional>
#include <string>

#include "GameRules.h"
#include "RoleEdit.h"
#include "RoleRecords.h"
#include "RuleParams.h"
#include "ServerCodes.h"

namespace gameserver {

namespace {

// Query numbers as the client sends them.
constexpr int kRoleInfo = 2;
constexpr int kRoleDetail = 3;
constexpr int kCardIds = 5;
constexpr int kCardSkills = 7;
constexpr int kRoleSkills = 8;
constexpr int kUnions = 9;
constexpr int kTeam = 11;
constexpr int kItems = 12;
constexpr int kItemsById = 13;
constexpr int kCardsById = 14;
constexpr int kInBattle = 15;
constexpr int kExhibits = 31;
constexpr int kTasks = 32;
constexpr int kBuffs = 33;
constexpr int kChips = 43;
constexpr int kChipsById = 44;
constexpr int kCompletedTasks = 45;
// Shares its number with kSetGuideValue below; the two stay apart because this one is registered
// under kQuery and the other under kAction.
constexpr int kGuideValue = 46;
constexpr int kWorldBoss = 47;
constexpr int kEquipIds = 50;
constexpr int kEquipById = 51;
// The action that stores the guide checkpoint.
constexpr int kSetGuideValue = 46;

using Answer = std::function<Json::Value(const RoleState& role, const Json::Value& params, GameWorld& world)>;

// Takes the reply that refuse builds for kRetOk and adds the payload to it, so answers and
// refusals have the same base.
Json::Value okWith(const char* member, Json::Value payload) {
    Json::Value data = RoleEdit::refuse(kRetOk);
    data[member] = std::move(payload);
    return data;
}

// {"ret": 0, "list": [{member: record}, ...]} of the records `keep` accepts.
Json::Value listOf(const char* member, const RecordList& records,
                   const std::function<bool(const Json::Value&)>& keep = nullptr) {
    // Created as an array so that a role with no matching records gets an empty list rather than
    // null.
    Json::Value list(Json::arrayValue);
    // The map is ordered by id, so the reply lists records by ascending id.
    for (const auto& [id, record] : records.records()) {
        (void)id;
        // The default nullptr makes an empty function, which tests false here and so lets each
        // record through.
        if (keep && !keep(record)) continue;
        Json::Value element(Json::objectValue);
        // Copies the record; the reply shares nothing with the role's state.
        element[member] = record;
        list.append(std::move(element));
    }
    return okWith("list", std::move(list));
}

// Takes the ids from the map keys, in ascending order, without opening the records.
Json::Value idsOf(const RecordList& records) {
    Json::Value list(Json::arrayValue);
    for (const auto& [id, record] : records.records()) {
        (void)record;
        list.append(id);
    }
    return okWith("list", std::move(list));
}

// The records named by "id_array", in its order, each once; ids the role
// does not own are left out.
Json::Value byIds(const char* member, const RecordList& records, const Json::Value& params) {
    // A missing member, a non-array or a single non-integer element refuses the whole request,
    // while an empty array succeeds with an empty list.
    const auto ids = RuleParams::integers(params, "id_array");
    if (!ids) return RoleEdit::refuse(kRetParamError);
    Json::Value list(Json::arrayValue);
    std::vector<int> seen;
    for (int id : *ids) {
        // With records 3 and 7 owned, a request for [7, 3, 7, 99] answers 7 and then 3: the second
        // 7 is skipped here and 99 finds no record.
        if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
        seen.push_back(id);
        if (const Json::Value* record = records.find(id)) {
            Json::Value element(Json::objectValue);
            element[member] = *record;
            list.append(std::move(element));
        }
    }
    return okWith("list", std::move(list));
}

// The card unions the battle team has unlocked: every card class of the
// union stands in the battle team (captain included).
Json::Value unlockedUnions(const RoleState& role, const GameTables& tables, int64_t account) {
    // May hold a class twice when two team cards share it, which does no harm because it is only
    // searched.
    std::vector<int> classes;
    for (const auto& [id, card] : role.cards.records()) {
        (void)id;
        // Field "6" is the team mark; a card with another mark, such as 0, does not count towards
        // a union.
        const int mark = card["6"].asInt();
        if (mark == 1 || mark == 2)
            classes.push_back(GameTables::value(tables.cardType(card["2"].asInt()), "class_id"));
    }
    Json::Value list(Json::arrayValue);
    for (const Json::Value& unionRow : tables.rows("card_union")) {
        const int unionId = GameTables::value(&unionRow, "id");
        // Since all starts out true, any is needed to keep a union without member rows from
        // passing as complete.
        bool any = false, all = true;
        for (const Json::Value& member : tables.rows("card_union_card")) {
            if (GameTables::value(&member, "card_union_type") != unionId) continue;
            any = true;
            // For a union of classes 4 and 9, a team with classes 4, 9 and 12 unlocks it, while
            // one with only 4 and 12 clears all.
            if (std::find(classes.begin(), classes.end(), GameTables::value(&member, "class_id")) == classes.end())
                all = false;
        }
        if (!any || !all) continue;
        // These elements are computed for each query and not stored, so the union id doubles as
        // the record id and stays the same from one query to the next.
        Json::Value element(Json::objectValue);
        // "0" id, "1" account, "2" union type.
        element["game_role_card_union"] = RoleRecords::numbered({unionId, static_cast<Json::Int64>(account), unionId});
        list.append(std::move(element));
    }
    return okWith("list", std::move(list));
}

// The world bosses of the table with their next appearance from `now`:
// daily ones (repeat_type 1) at their hour, weekly ones (2) on their week
// day. None has been fought on this server.
Json::Value worldBosses(const GameTables& tables, int64_t now) {
    Json::Value list(Json::arrayValue);
    for (const Json::Value& boss : tables.rows("boss_battle")) {
        // Seconds from midnight to the start: 20:30 gives 20 * 3600 + 30 * 60 = 73800.
        const int64_t offset =
            GameTables::value(&boss, "begin_hour") * 3600 + GameTables::value(&boss, "begin_minute") * 60;
        const int64_t duration = GameTables::value(&boss, "duration_seconds");
        const std::time_t t = static_cast<std::time_t>(now);
        std::tm local{};
        // The table's hours and week days are thus read in the server's local time zone, not in
        // UTC.
        localtime_r(&t, &local);
        // Takes off the part of the day already gone; at 14:05:10 that is 50710 seconds.
        const int64_t midnight = now - (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
        int64_t start = midnight + offset;
        if (GameTables::value(&boss, "repeat_type") == 2) {
            const int wanted = GameTables::value(&boss, "week_day");
            // Days until the wanted week day, 0 to 6, where tm_wday counts from Sunday as 0.
            // Adding 7 keeps the dividend from going negative: wanted 1 on a Friday (5) gives (1 -
            // 5 + 7) % 7 = 3. A week_day of 7 works out as Sunday too.
            start += static_cast<int64_t>((wanted - local.tm_wday + 7) % 7) * 86400;
        }
        // Moves on only once the window has ended. With a 20:00 start and 3600 seconds, a query at
        // 20:30 keeps today's start, so the record below is marked as running; from 21:00 on, the
        // start is a day or a week later.
        if (start + duration <= now) start += (GameTables::value(&boss, "repeat_type") == 2 ? 7 : 1) * 86400;
        // Values land under "0" to "8" by position, so the order matters: "2" is the start, "3"
        // the end, "4" is 1 while the window is open, and "6" is the total life.
        Json::Value record =
            RoleRecords::numbered({GameTables::value(&boss, "id"), GameTables::value(&boss, "boss_type"),
                                   static_cast<Json::Int64>(start), static_cast<Json::Int64>(start + duration),
                                   start <= now ? 1 : 0, 0, GameTables::value(&boss, "total_life"), 0, 0});
        // These two members go by name, so they are set by hand: numbered only makes decimal keys.
        record["f_h_r_n"] = "";
        record["l_h_r_n"] = "";
        Json::Value element(Json::objectValue);
        element["game_boss_battle"] = std::move(record);
        list.append(std::move(element));
    }
    return okWith("list", std::move(list));
}

// Wraps an answer so that it runs only for a connection with an account and a role, and gets that
// role read-only. The handler keeps a reference to the world, which must therefore outlive the
// registry's handlers.
void addQuery(HandlerRegistry& handlers, GameWorld& world, int kind, Answer answer) {
    handlers.add(kQuery, kind, [&world, answer = std::move(answer)](const Json::Value& params, ConnectionState& c) {
        // Looked up anew for each request, so no role pointer is held between requests; account 0
        // stands for a connection without an account and is not looked up.
        const RoleState* role = c.accountId() != 0 ? world.role(c.accountId()) : nullptr;
        if (role == nullptr) return RoleEdit::refuse(kRetNoAccount);
        return answer(*role, params, world);
    });
}

}  // namespace

// Has to run after installFixedAnswers, which registers a plain answer for each kind it knows and
// would otherwise put it back over these.
void installLoadingQueries(HandlerRegistry& handlers, GameWorld& world) {
    using P = const Json::Value&;
    addQuery(handlers, world, kRoleInfo,
             [](const RoleState& r, P, GameWorld&) { return okWith("game_role", r.role.value()); });
    addQuery(handlers, world, kRoleDetail,
             [](const RoleState& r, P, GameWorld&) { return okWith("game_role_detail", r.detail.value()); });
    addQuery(handlers, world, kCardIds, [](const RoleState& r, P, GameWorld&) { return idsOf(r.cards); });
    addQuery(handlers, world, kEquipIds, [](const RoleState& r, P, GameWorld&) { return idsOf(r.equipment); });
    addQuery(handlers, world, kCardSkills, [](const RoleState& r, P params, GameWorld&) {
        const auto card = RuleParams::integer(params, "id");
        // Three outcomes are kept apart: a bad "id" is a parameter error, a card the role does not
        // own has its own code, and an owned card without skills gets an empty list.
        if (!card) return RoleEdit::refuse(kRetParamError);
        if (r.cards.find(*card) == nullptr) return RoleEdit::refuse(kRetNoSuchCard);
        return listOf("game_card_skill", r.cardSkills,
                      [card](const Json::Value& s) { return s["1"].asInt() == *card; });
    });
    addQuery(handlers, world, kRoleSkills,
             [](const RoleState& r, P, GameWorld&) { return listOf("game_role_skill", r.roleSkills); });
    // An answer is not handed the connection, so the account comes from field "1" of the role
    // record.
    addQuery(handlers, world, kUnions, [](const RoleState& r, P, GameWorld& w) {
        return unlockedUnions(r, w.tables(), r.role.value()["1"].asInt64());
    });
    addQuery(handlers, world, kTeam,
             [](const RoleState& r, P, GameWorld&) { return listOf("game_role_card_team", r.team); });
    addQuery(handlers, world, kItems, [](const RoleState& r, P, GameWorld&) { return listOf("game_item", r.items); });
    addQuery(handlers, world, kChips,
             [](const RoleState& r, P, GameWorld&) { return listOf("game_item_chip", r.chips); });
    addQuery(handlers, world, kBuffs,
             [](const RoleState& r, P, GameWorld&) { return listOf("game_role_buff", r.buffs); });
    addQuery(handlers, world, kTasks,
             [](const RoleState& r, P, GameWorld&) { return listOf("game_task_log", r.tasks); });
    addQuery(handlers, world, kItemsById,
             [](const RoleState& r, P params, GameWorld&) { return byIds("game_item", r.items, params); });
    addQuery(handlers, world, kCardsById,
             [](const RoleState& r, P params, GameWorld&) { return byIds("game_card", r.cards, params); });
    addQuery(handlers, world, kChipsById,
             [](const RoleState& r, P params, GameWorld&) { return byIds("game_item_chip", r.chips, params); });
    addQuery(handlers, world, kEquipById,
             [](const RoleState& r, P params, GameWorld&) { return byIds("game_equip", r.equipment, params); });
    // The ids here are card types, matched against field "2" and not against record ids, so byIds
    // does not fit. The reply follows exhibit id order, not the order of the request.
    addQuery(handlers, world, kExhibits, [](const RoleState& r, P params, GameWorld&) {
        const auto types = RuleParams::integers(params, "id_array");
        if (!types) return RoleEdit::refuse(kRetParamError);
        // Capturing types by reference is fine because listOf calls the filter only before it
        // returns.
        return listOf("game_card_exhibit", r.exhibits, [&types](const Json::Value& e) {
            return std::find(types->begin(), types->end(), e["2"].asInt()) != types->end();
        });
    });
    addQuery(handlers, world, kInBattle,
             [](const RoleState& r, P, GameWorld&) { return okWith("battle_id", r.meta.get("battle")); });
    // Reads back the value that the kSetGuideValue action below stores under the same meta key.
    addQuery(handlers, world, kGuideValue,
             [](const RoleState& r, P, GameWorld&) { return okWith("new_guide_value", r.meta.get("guide")); });
    // Task progress comes with the task screens; until then no award waits.
    addQuery(handlers, world, kCompletedTasks,
             [](const RoleState&, P, GameWorld&) { return okWith("completed_task_count", 0); });
    addQuery(handlers, world, kWorldBoss,
             [](const RoleState&, P, GameWorld& w) { return worldBosses(w.tables(), w.now()); });

    // Registered directly and not through addQuery, because it changes the role: the edit gives
    // writable state, and its commit supplies the reply.
    handlers.add(kAction, kSetGuideValue, [&world](const Json::Value& params, ConnectionState& connection) {
        RoleEdit edit(world, connection);
        if (!edit.ok()) return RoleEdit::refuse(kRetNoAccount);
        const auto step = RuleParams::integer(params, "id");
        // Checked before the state is touched, so a refused request changes nothing; 0 is
        // accepted, -1 is not.
        if (!step || *step < 0) return RoleEdit::refuse(kRetParamError);
        edit.state().meta.set("guide", *step);
        return edit.commit();
    });
}

}  // namespace gameserver

/*
 * Sends the world-boss requests and relays their replies to the screens. A sender hands its
 * request to one of the two action managers; the reply reaches the handler that kRows pairs with
 * that request kind, which checks the result, unpacks the payload and posts a record, list, number
 * or dictionary, or a bare signal. init() has to run before replies can arrive, and release()
 * takes back what init() registered. Between calls the object keeps just the two tables, which
 * getBossHP() and awardRow() search, and the award ids of the last push, which come in as a
 * notification and not as a reply.
 */
#include "Logic/WorldBossLogic.h"

#include <string>

#include "GameData/LoadConfig.h"
#include "GameData/TableRows.h"
#include "GameData/boss_battleObject.h"
#include "GameData/boss_battle_awardObject.h"
#include "MsgObject/BaseReusltData.h"
#include "NotificationNames.h"
#include "PoCpp/role_buff_pObject.h"
#include "PoCpp/world_boss_object.h"
#include "PoCpp/world_boss_rank_object.h"
#include "Protocol/ActionManage.h"
#include "Protocol/QueryActionManage.h"
#include "Util/NodexJson.h"
#include "Util/Singletons.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace {

// Null until the first share() and again after clear(), so a later share() builds a fresh
// instance.
WorldBossLogic* s_instance = nullptr;

constexpr const char* kBossTable = "boss_battle.json";
constexpr const char* kAwardTable = "boss_battle_award.json";

// The lines of a handler handed no result.
constexpr const char* kNoResult = "world_boss reuslt == NULL";
constexpr const char* kNoAutoResult = "world_boss_auto_reuslt == NULL";

// Members of the replies.
constexpr const char* kBossMember = "game_boss_battle";
constexpr const char* kTopTen = "top_10_list";
constexpr const char* kRankMember = "game_boss_battle_member";
constexpr const char* kMemberCount = "member_count";
constexpr const char* kAwardIds = "awd_lst";
constexpr const char* kBuffList = "list_role_buff";
constexpr const char* kBuffMember = "game_role_buff";
constexpr const char* kDrops = "drops";

// The automatic fight's reply members and the keys the world-boss page
// reads them under.
struct Relayed {
    // The left name is the server's, the right one the page's; "b_l_l", for example, reaches the
    // page as "hp". Renaming a key means changing the page that reads it as well.
    const char* reply;
    const char* key;
};
constexpr Relayed kFightValues[] = {
    {"damage", "damage"}, {"b_l_l", "hp"}, {"my_rank", "rank"}, {"my_total_damage", "totle_damage"}};
constexpr const char* kGoldKey = "gold";
constexpr const char* kStoneKey = "stone";
// The page gets the same cooldown under both of these keys.
constexpr const char* kCooldownKeys[] = {"time", "new_time"};

// Handlers are tied to their rows by selector: each handler passes its own selector to succeeded()
// and post(), so a new handler needs a row here before it can check a result or notify a screen.
const LogicHandler kRows[] = {
    {LogicHandler::query, KIND_KEY(ACTION_QUERY_WORLD_BOSS),
     sinvocation_selector(WorldBossLogic::process_action_world_boss), WORLD_BOSS_INFO_CALLBACK, LogicError::alert},
    {LogicHandler::query, KIND_KEY(ACTION_QUERY_WORLD_BOSS_RANK),
     sinvocation_selector(WorldBossLogic::process_action_world_boss_rank), WORLD_BOSS_RANK_CALLBACK, LogicError::alert},
    {LogicHandler::query, KIND_KEY(ACTION_QUERY_WORLD_BOSS_ROLE_RANK),
     sinvocation_selector(WorldBossLogic::process_action_world_boss_role_rank), WORLD_BOSS_ROLE_RANK_CALLBACK,
     LogicError::alert},
    {LogicHandler::query, KIND_KEY(ACTION_QUERY_WORLD_BOSS_ROLE_COUNT),
     sinvocation_selector(WorldBossLogic::process_action_world_boss_role_count), WORLD_BOSS_ROLE_COUNT_CALLBACK,
     LogicError::alert},
    {LogicHandler::query, KIND_KEY(ACTION_QUERY_WORLD_BOSS_REWARD),
     sinvocation_selector(WorldBossLogic::process_action_world_boss_reward), WORLD_BOSS_ROLE_REWARD_CALLBACK,
     LogicError::alert},
    {LogicHandler::query, KIND_KEY(QUERY_ROLE_BUFF_LIST),
     sinvocation_selector(WorldBossLogic::process_action_world_boss_buff), WORLD_BOSS_CD_CALLBACK, LogicError::alert},
    {LogicHandler::action, KIND_KEY(ACTION_WORLD_BOSS_RESET_CD),
     sinvocation_selector(WorldBossLogic::process_action_world_boss_reset_CD), WORLD_BOSS_RESET_CD_CALLBACK,
     LogicError::alert},
    // An attack that failed tells the page nothing.
    {LogicHandler::action, KIND_KEY(ACTION_WORLD_BOSS_AUTO_FIGHT),
     sinvocation_selector(WorldBossLogic::world_boss_auto_fight_callback), WORLD_BOSS_AUTO_FIGHT_CALLBACK,
     LogicError::none},
};

ActionManage* actions() { return ActionManage::shareManager(); }
QueryActionManage* queries() { return QueryActionManage::shareManager(); }

// The payload goes in as an argument of "%s", never as the format itself, because a percent sign
// in the server's text would otherwise be read as a conversion.
void logText(const std::string& text) { lumen::logDebug("%s", text.c_str()); }

// The attack cooldown's length of a buff: end - begin for the cooldown, 0
// for another buff.
int cooldownOf(const role_buff_pObject* buff) {
    // A cooldown buff running from 1000 to 1300 gives 300; a buff of another type with the same
    // times gives 0.
    return buff->get_buff_type() == WorldBossLogic::kCooldownBuff ? buff->get_end_time() - buff->get_begin_time() : 0;
}

// The cooldown that the first buff of an attack's reply gives; false when
// the reply carries no buff.
bool fightCooldown(const std::string& data, int& value) {
    // Each list element is itself JSON text that wraps the buff under "game_role_buff", hence the
    // second unwrapping. On false, value is left as the caller set it. A first buff of another
    // type still returns true, with value 0, so the page then receives a cooldown of 0 instead of
    // no cooldown keys.
    lumen::Array* buffs = lumen::Array::create();
    NodexJson::parserToList(NodexJson::parserToKey(data, kBuffList), buffs);
    auto* first = buffs->empty() ? nullptr : lumen::as<lumen::String>(buffs->at(0));
    const std::string buff = first != nullptr ? NodexJson::parserToKey(first->text(), kBuffMember) : std::string();
    if (buff.empty()) return false;
    value = cooldownOf(role_buff_pObject::createFromJson(buff));
    lumen::logDebug("VALUE:%d", value);
    return true;
}

// "gold" and "stone" of an attack's drops: the count of the last drop of
// each kind.
void addFightDrops(const std::string& data, lumen::Dictionary* out) {
    // The reply lists drop ids only; kind and count come from the drop table row of each id. Ids
    // that are not 32-bit integers, have no row, or belong to a kind other than gold or stone are
    // passed over without stopping the loop.
    Json::Value root;
    NodexJson::parse(data, root);
    const Json::Value* drops = NodexJson::findMember(root, kDrops);
    if (drops == nullptr || !drops->isArray()) return;
    for (const Json::Value& id : *drops) {
        if (!NodexJson::isInt32(id)) continue;
        drop_objectObject* row = LoadConfig::load_drop_object_for_drop_id(id.asInt());
        if (row == nullptr) continue;
        const int type = row->getdrop_object_drop_type();
        if (type != WorldBossLogic::kGoldDrop && type != WorldBossLogic::kStoneDrop) continue;
        // Setting a key again replaces its value, so counts are not summed: gold drops of 50 and
        // then 80 leave "gold" at 80.
        out->set(type == WorldBossLogic::kGoldDrop ? kGoldKey : kStoneKey,
                 lumen::Integer::create(row->getdrop_object_object_count()));
    }
}

}  // namespace

const LogicHandlerTable& WorldBossLogic::handlers() {
    // Built on the first call and shared from then on, so registering, checking and posting all
    // work from the same rows.
    static const LogicHandlerTable table(kRows);
    return table;
}

WorldBossLogic* WorldBossLogic::share() {
    // The builder runs init() before it returns the object, so the caller gets an instance whose
    // handlers are registered and whose tables have been read.
    return Singletons::instance(s_instance, &WorldBossLogic::clear, [] {
        auto* logic = new WorldBossLogic();
        logic->init();
        return logic;
    });
}

void WorldBossLogic::clear() { Singletons::release(s_instance); }

void WorldBossLogic::init() {
    handlers().registerAll(this);
    lumen::Engine* engine = lumen::Engine::current();
    if (engine != nullptr) {
        // The leading "::" is needed: inside the class the plain name means the member function,
        // which hides the notification name of the same spelling. Without an engine the push is
        // not observed, but the tables are still read.
        engine->notifications().addObserver(this, notification_selector(WorldBossLogic::world_boss_result_callback),
                                            ::world_boss_result_callback);
    }
    set_world_boss_config(table_rows::load<boss_battleObject>(kBossTable));
    set_world_boss_award_config(table_rows::load<boss_battle_awardObject>(kAwardTable));
    // An empty array instead of null, so the getter has a list to hand out before the first push.
    set_world_boss_reuslt_list(lumen::Array::create());
}

// Un-registering comes before the base release because that call may destroy the object, and the
// handler table and the notification centre would be left with a dead target. It happens on each
// call whatever the count, so calling this merely to balance a retain would also cut the instance
// off from its replies.
void WorldBossLogic::release() {
    handlers().unregisterAll(this);
    if (lumen::Engine* engine = lumen::Engine::current()) {
        engine->notifications().removeObserver(this, ::world_boss_result_callback);
    }
    lumen::Ref::release();
}

// --- senders

void WorldBossLogic::action_world_boss() { queries()->query_send_logic_world_boss_info(); }

void WorldBossLogic::action_world_boss_buff() { queries()->query_send_logic_role_buff_list(); }

void WorldBossLogic::action_world_boss_role_count(int id) { queries()->query_send_logic_world_boss_role_count(id); }

void WorldBossLogic::action_world_boss_rank(int id) { queries()->query_send_logic_world_boss_rank(id); }

void WorldBossLogic::action_world_boss_role_rank(int id) { queries()->query_send_logic_world_boss_role_rank(id); }

void WorldBossLogic::action_world_boss_reward(int id) { queries()->query_send_logic_world_boss_reward(id); }

void WorldBossLogic::enter_world_boss_layer(int id) { actions()->action_send_logic_enter_world_boss(id); }

void WorldBossLogic::reset_by_diamond() { actions()->action_send_logic_world_boss_reset_CD(); }

void WorldBossLogic::action_world_boss_auto_fight(int target) {
    actions()->action_send_logic_world_boss_auto_fight(target);
}

// Sends the same request as action_world_boss_auto_fight(), so replies to both end in
// world_boss_auto_fight_callback().
void WorldBossLogic::attack_world_boss(int target) { actions()->action_send_logic_world_boss_auto_fight(target); }

int WorldBossLogic::getBossHP(int boss_id) const {
    boss_battleObject* row = table_rows::first<boss_battleObject>(
        world_boss_config_.get(), [boss_id](boss_battleObject* r) { return r->getboss_battle_id() == boss_id; });
    // The fallback is 1 and not 0, so dividing by the result stays defined when no row matches.
    return row != nullptr ? row->getboss_battle_total_life() : 1;
}

lumen::Ref* WorldBossLogic::awardRow(int id) const {
    return table_rows::first<boss_battle_awardObject>(world_boss_award_config_.get(), [id](boss_battle_awardObject* r) {
        return r->getboss_battle_award_id() == id;
    });
}

// --- reply handlers

void WorldBossLogic::process_action_world_boss(lumen::Ref*, lumen::Ref* result) {
    // Has to name this very handler: the table finds the row to check and post under by this
    // selector, so one copied from another handler would notify the wrong screen event.
    const SEL_SInvocation self = sinvocation_selector(WorldBossLogic::process_action_world_boss);
    BaseReusltData* reply = handlers().succeeded(self, result, kNoResult);
    // A null reply means the result was missing or failed and succeeded() has already dealt with
    // it, so the handler posts nothing itself.
    if (reply == nullptr) return;
    logText(reply->get_reuslt_data());
    Json::Value list;
    NodexJson::parse(reply->get_reuslt_data(), list);
    lumen::Array* bosses = lumen::Array::create();
    // A payload that is not an array still leads to a post, with an empty list, so the page is not
    // left waiting. Elements that are not objects are skipped.
    if (list.isArray()) {
        for (const Json::Value& element : list) {
            if (element.isObject())
                bosses->append(world_boss_object::createFromJson(NodexJson::memberText(element, kBossMember)));
        }
    }
    handlers().post(self, bosses);
}

void WorldBossLogic::process_action_world_boss_rank(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation self = sinvocation_selector(WorldBossLogic::process_action_world_boss_rank);
    BaseReusltData* reply = handlers().succeeded(self, result, kNoResult);
    if (reply == nullptr) return;
    logText(reply->get_reuslt_all_data());
    // The ranking is read from the whole reply text, not from get_reuslt_data() as in the handlers
    // for a single role or the player count.
    const std::string top = NodexJson::parserToKey(reply->get_reuslt_all_data(), kTopTen);
    handlers().post(self, logic::records<world_boss_rank_object>(top, kRankMember));
}

void WorldBossLogic::process_action_world_boss_role_rank(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation self = sinvocation_selector(WorldBossLogic::process_action_world_boss_role_rank);
    BaseReusltData* reply = handlers().succeeded(self, result, kNoResult);
    if (reply == nullptr) return;
    const std::string payload = reply->get_reuslt_data();
    logText(payload);
    // A role not ranked yet: the page gets no record.
    handlers().post(self, payload.empty() ? nullptr : world_boss_rank_object::createFromJson(payload));
}

void WorldBossLogic::process_action_world_boss_role_count(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation self = sinvocation_selector(WorldBossLogic::process_action_world_boss_role_count);
    BaseReusltData* reply = handlers().succeeded(self, result, kNoResult);
    if (reply == nullptr) return;
    logText(reply->get_reuslt_data());
    // Boxed in an Integer because a notification carries a Ref, not a plain int.
    handlers().post(self, lumen::Integer::create(NodexJson::parsetToKeyInt(reply->get_reuslt_data(), kMemberCount)));
}

void WorldBossLogic::process_action_world_boss_reward(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation self = sinvocation_selector(WorldBossLogic::process_action_world_boss_reward);
    BaseReusltData* reply = handlers().succeeded(self, result, kNoResult);
    if (reply == nullptr) return;
    const std::string payload = reply->get_reuslt_data();
    logText(payload);
    lumen::Array* rows = lumen::Array::create();
    Json::Value root;
    Json::Value scratch;
    // The pointer can lead into root or scratch, so both are declared outside the expression and
    // must outlive the loop below.
    const Json::Value* ids =
        NodexJson::parse(payload, root) ? NodexJson::parsedMember(root, kAwardIds, scratch) : nullptr;
    if (ids != nullptr && ids->isArray()) {
        for (const Json::Value& id : *ids) {
            // Ids become table rows in reply order. With [5, "x", 9] and a row for 5 only, one row
            // is posted: "x" is no integer and 9 matches nothing. An id listed twice adds its row
            // twice.
            lumen::Ref* row = NodexJson::isInt32(id) ? awardRow(id.asInt()) : nullptr;
            if (row != nullptr) rows->append(row);
        }
    }
    handlers().post(self, rows);
}

void WorldBossLogic::process_action_world_boss_buff(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation self = sinvocation_selector(WorldBossLogic::process_action_world_boss_buff);
    BaseReusltData* reply = handlers().succeeded(self, result, kNoResult);
    if (reply == nullptr) return;
    logText(reply->get_reuslt_data());
    if (reply->get_reuslt_data().empty()) {
        // Posted without an object, which the page can tell apart from the 0 it gets when buffs
        // arrived but none is the cooldown.
        handlers().post(self);
        return;
    }
    // The last cooldown among the buffs the query's result step read.
    int cooldown = 0;
    if (auto* buffs = lumen::as<lumen::Array>(reply->get_reuslt_data_object())) {
        for (lumen::Ref* item : *buffs) {
            // The cast is unchecked, so the list must hold role_buff_pObject items and nothing
            // else.
            auto* buff = static_cast<role_buff_pObject*>(item);
            // The type test is needed although cooldownOf() makes it too: that returns 0 for other
            // buffs, and a later one would wipe out a cooldown already found. A cooldown of 300
            // followed by a buff of type 1 stays 300.
            if (buff->get_buff_type() == kCooldownBuff) cooldown = cooldownOf(buff);
        }
    }
    handlers().post(self, lumen::Integer::create(cooldown));
}

void WorldBossLogic::process_action_world_boss_reset_CD(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation self = sinvocation_selector(WorldBossLogic::process_action_world_boss_reset_CD);
    BaseReusltData* reply = handlers().succeeded(self, result, kNoResult);
    if (reply == nullptr) return;
    logText(reply->get_reuslt_all_data());
    // The notification alone is the message; this class keeps no cooldown, so there is nothing
    // here to reset.
    handlers().post(self);
}

void WorldBossLogic::world_boss_auto_fight_callback(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation self = sinvocation_selector(WorldBossLogic::world_boss_auto_fight_callback);
    BaseReusltData* reply = handlers().succeeded(self, result, kNoAutoResult);
    if (reply == nullptr) return;
    const std::string data = reply->get_reuslt_all_data();
    logText(data);
    // Only what the reply holds: a missing member, buff or drop kind leaves
    // its key out.
    lumen::Dictionary* fight = lumen::Dictionary::create();
    int cooldown = 0;
    // Kept apart from the value because 0 is a possible cooldown and cannot stand for "no buff in
    // the reply".
    const bool hasCooldown = fightCooldown(data, cooldown);
    lumen::Dictionary* values = lumen::Dictionary::create();
    // Takes in the reply's members, of which the loop over kFightValues passes on just the four it
    // names.
    NodexJson::jsonToDictionary(data, values);
    addFightDrops(data, fight);
    if (hasCooldown) {
        for (const char* key : kCooldownKeys) fight->set(key, lumen::Integer::create(cooldown));
    }
    for (const Relayed& value : kFightValues) {
        // A reply with only "damage" and "my_rank" yields just "damage" and "rank". Drops,
        // cooldown and these values use different keys, so the order in which they are filled in
        // does not matter.
        if (lumen::Ref* boxed = values->get(value.reply)) fight->set(value.key, boxed);
    }
    handlers().post(self, fight);
}

void WorldBossLogic::world_boss_result_callback(lumen::Ref* ids) {
    // A push replaces the earlier ids instead of adding to them; an object that is not an array
    // leaves them as they were.
    if (auto* list = lumen::as<lumen::Array>(ids)) set_world_boss_reuslt_list(list);
}

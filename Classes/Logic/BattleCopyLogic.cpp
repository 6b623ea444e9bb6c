/*
 * Keeps the player's chapter and section progress and turns it into the lists the screens show. A
 * request goes out through the query or action manager; its reply comes back to the handler
 * registered for that kind, which checks it, stores or builds the result and then posts the
 * notification of its table row. The chapter lists are worked out at each call from the last
 * stored chapter logs and the config tables, so they are only as fresh as the last chapter reply.
 * Chapters and sections that are open but have no server log yet get logs made up here.
 */
#include "Logic/BattleCopyLogic.h"

#include <algorithm>
#include <string>

#include "GameData/BattleConfig.h"
#include "GameData/CoreData.h"
#include "GameData/TableRows.h"
#include "GameData/drop_objectObject.h"
#include "GameScene/DropShowViewLayer.h"
#include "Logic/DropList.h"
#include "MsgObject/BaseReusltData.h"
#include "NotificationNames.h"
#include "PoCpp/battle_copy_chapter_log_pObject.h"
#include "PoCpp/battle_copy_node_log_pObject.h"
#include "PoCpp/battle_copy_section_log_pObject.h"
#include "Protocol/ActionManage.h"
#include "Protocol/QueryActionManage.h"
#include "Util/CollectionsUtil.h"
#include "Util/NodexJson.h"
#include "Util/Singletons.h"
#include "Util/TextFormat.h"
#include "Util/TimeUtil.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/platform/Log.h"

namespace {

BattleCopyLogic* s_instance = nullptr;

// Reply members and echoed params.
constexpr const char* kChapterLog = "game_battle_copy_chapter_log";
constexpr const char* kSectionLog = "game_battle_copy_section_log";
constexpr const char* kDrops = "drops";
// Params of the request that come back with its reply. The chapter and the node are read from them
// because an empty result names neither.
constexpr const char* kChapterParam = "id";
constexpr const char* kNodeParam = "id3";
constexpr const char* kCardExp = "c_ex";
constexpr const char* kRoleExp = "r_ex";
constexpr const char* kGold = "g";
// The node count's dictionary.
constexpr const char* kNodeId = BattleCopyLogic::kNodeLogId;
constexpr const char* kCompleteCount = BattleCopyLogic::kNodeLogCompleteCount;

// Logs of chapters and sections the server has no progress for yet.
constexpr const char* kNewChapter = "{\"0\":1,\"1\":0,\"2\":%d,\"3\":0,\"4\":0,\"5\":0}";
// Takes the chapter id and then the section id. The argument order must follow the placeholders.
constexpr const char* kFirstSection = "{\"0\":1,\"1\":0,\"2\":%d,\"3\":%d,\"4\":0,\"5\":0}";
// Takes, in order, the log id, the account id, the chapter id and the section id, all derived from
// the last log the server sent.
constexpr const char* kNextSection = "{\"0\":%d,\"1\":%d,\"2\":%d,\"3\":%d,\"4\":0,\"5\":0}";

// Section types of the section table: 1 is a section of the chapter's road.
constexpr int kRoadSection = 1;

// The id fills key "2" and the rest is fixed: chapter 5 gives
// {"0":1,"1":0,"2":5,"3":0,"4":0,"5":0}.
battle_copy_chapter_log_pObject* newChapterLog(int chapter_id) {
    return battle_copy_chapter_log_pObject::createFromJson(TextFormat::fill(kNewChapter, {chapter_id}));
}

// A log whose chapter has no config row counts as type 0 instead of being dereferenced.
int typeOf(battle_copy_chapter_log_pObject* log) {
    return log->get_config() != nullptr ? log->get_config()->getbattle_copy_type() : 0;
}

}  // namespace

// Each row joins a request kind, the handler of its reply, the notification that handler posts and
// the treatment of errors. The handlers pass their own selector to succeeded() and post(), so a
// selector changed here must also be changed at the top of its handler.
const LogicHandler kBattleCopyHandlers[] = {
    {LogicHandler::query, KIND_KEY(QUERY_BATTLE_COPY_CHATER_LOG_LIST),
     sinvocation_selector(BattleCopyLogic::process_query_battle_copy_chater_log_list),
     QUERY_BATTLE_COPY_CHATER_LOG_LIST_NOTIFICATION, LogicError::alert},
    {LogicHandler::query, KIND_KEY(QUERY_BATTLE_COPY_SECTION_LOG_LIST),
     sinvocation_selector(BattleCopyLogic::process_query_battle_copy_section_log_list),
     QUERY_BATTLE_COPY_SECTION_LOG_LIST_NOTIFICATION, LogicError::alert},
    {LogicHandler::query, KIND_KEY(QUERY_BATTLE_COPY_NODE_LOG_LIST),
     sinvocation_selector(BattleCopyLogic::process_query_battle_copy_node_log_list),
     QUERY_BATTLE_COPY_NODE_LOG_LIST_NOTIFICATION, LogicError::alert},
    {LogicHandler::action, KIND_KEY(ACTION_BATTLE_COPY_GET_STAR_AWARD),
     sinvocation_selector(BattleCopyLogic::process_action_battle_copy_get_award),
     BATTLECOPYLOGIC_ACTION_AWARD_BATTLE_COPY_NOTIFICAIONT, LogicError::alert},
    {LogicHandler::action, KIND_KEY(ACTION_BATTLE_LAUNCH_BATTLE_TEN),
     sinvocation_selector(BattleCopyLogic::battle_ten_callback), BATTLE_TEN_CALLBACK, LogicError::alert},
};

const LogicHandlerTable& BattleCopyLogic::handlers() {
    static const LogicHandlerTable table(kBattleCopyHandlers);
    return table;
}

BattleCopyLogic* BattleCopyLogic::share() {
    // Built and initialised before it joins the singletons, so the request
    // managers it registers with are reset after it.
    return Singletons::instance(s_instance, &BattleCopyLogic::clear, [] {
        auto* logic = new BattleCopyLogic();
        logic->init();
        return logic;
    });
}

void BattleCopyLogic::clear() { Singletons::release(s_instance); }

// Unregisters first, while the object surely exists: the base release() may delete it, and the
// managers would then hold handlers of a dead object.
void BattleCopyLogic::release() {
    handlers().unregisterAll(this);
    lumen::Ref::release();
}

void BattleCopyLogic::init() { handlers().registerAll(this); }

// --- requests

void BattleCopyLogic::query_battle_copy_chater_log_list() {
    QueryActionManage::shareManager()->query_send_logic_battle_copy_chater_log_list();
}

void BattleCopyLogic::query_battle_copy_section_log_list(int chapter_id) {
    QueryActionManage::shareManager()->query_send_logic_battle_copy_section_log_list(chapter_id);
}

void BattleCopyLogic::query_battle_copy_node_log_list(int chapter_id, int section_id, int node_id) {
    QueryActionManage::shareManager()->query_send_logic_battle_copy_node_log_list(chapter_id, section_id, node_id);
}

void BattleCopyLogic::action_battle_copy_get_award(int chapter_id) {
    ActionManage::shareManager()->action_send_logic_battle_copy_get_star_award(chapter_id);
}

void BattleCopyLogic::action_battle_ten_count(int node_id) {
    ActionManage::shareManager()->action_send_logic_battle_ten_count(node_id);
}

// --- the chapter lists

lumen::Array* BattleCopyLogic::get_battle_copy_chater_data_list() {
    lumen::Array* list = lumen::Array::create();
    lumen::Array* logs = get_battle_copy_chater_list();
    // Without any log the player has not begun, so chapter 1 is offered through a made-up log and
    // the list is not empty.
    if (logs == nullptr || logs->count() == 0) {
        list->append(newChapterLog(1));
        return list;
    }
    // These two start so that logs without a single story chapter lead to chapter 1 being tried
    // below. With story chapters 1 to 3 all passed, last_chapter is 3 and chapter 4 is added if
    // the table has it; if one of them is not passed, nothing is added.
    int last_chapter = 0;
    bool all_passed = true;
    for (lumen::Ref* item : *logs) {
        auto* log = static_cast<battle_copy_chapter_log_pObject*>(item);
        if (typeOf(log) != kStoryChapter) continue;
        list->append(log);
        last_chapter = std::max(last_chapter, log->get_chapter_id());
        if (log->get_is_passed() == 0) all_passed = false;
    }
    // Once every story chapter is passed the next one opens, when the
    // table has it.
    if (all_passed && BattleConfig::shareConfig()->loadChaterForId(last_chapter + 1) != nullptr)
        list->append(newChapterLog(last_chapter + 1));
    return list;
}

// A challenge chapter opens when a chapter with the same chapter index has been passed. The logs
// returned are new at each call and carry the fixed starting values, not stored progress.
lumen::Array* BattleCopyLogic::get_battle_copy_chater_for_chanllge_list() {
    lumen::Array* list = lumen::Array::create();
    lumen::Array* logs = get_battle_copy_chater_list();
    if (logs == nullptr) return list;
    BattleConfig* config = BattleConfig::shareConfig();
    for (lumen::Ref* item : *logs) {
        auto* log = static_cast<battle_copy_chapter_log_pObject*>(item);
        // The config is needed for the chapter index, so a log without one is skipped just like a
        // chapter not yet passed.
        if (log->get_is_passed() == 0 || log->get_config() == nullptr) continue;
        battle_copyObject* challenge = config->load_chapter_config_for_chapter_index_and_type(
            log->get_config()->getbattle_copy_chapter_index(), kChallengeChapter);
        if (challenge == nullptr) continue;
        battle_copy_chapter_log_pObject* opened = newChapterLog(challenge->getbattle_copy_id());
        opened->set_config(challenge);
        list->append(opened);
    }
    return list;
}

// Walks the config table rather than the logs, so an activity chapter is listed even when the
// server has sent no log for it.
lumen::Array* BattleCopyLogic::get_battle_copy_chapter_for_activity_list() {
    lumen::Array* list = lumen::Array::create();
    lumen::Array* logs = get_battle_copy_chater_list();
    for (lumen::Ref* item : *BattleConfig::shareConfig()->load_chapter_config_for_chapter_type(kActivityChapter)) {
        const int chapter_id = static_cast<battle_copyObject*>(item)->getbattle_copy_id();
        auto* log = table_rows::last<battle_copy_chapter_log_pObject>(
            logs,
            [chapter_id](battle_copy_chapter_log_pObject* cached) { return cached->get_chapter_id() == chapter_id; });
        if (log == nullptr) log = newChapterLog(chapter_id);
        // A log whose chapter has no config row is left out, which spares callers a null config.
        if (log->get_config() != nullptr) list->append(log);
    }
    return list;
}

// Returns 0 when the table has no section for the chapter.
int BattleCopyLogic::query_section_id_for_chapter_id(int chapter_id) {
    battle_copy_sectionObject* section = BattleConfig::shareConfig()->loadSectionToChapterId(chapter_id);
    return section != nullptr ? section->getbattle_copy_section_id() : 0;
}

// How many battles the present stamina pays for. The division drops the remainder: if a battle
// cost 6, a stamina of 20 would give 3. Without role data the answer is 0.
int BattleCopyLogic::get_battle_copy_count() {
    role_pObject* role = CoreData::shareCoreData()->get_my_role_info();
    return role != nullptr ? role->get_stamina() / kStaminaPerBattle : 0;
}

// Sends no request from here; it only posts the notification, and listeners can then read
// get_battle_copy_count().
void BattleCopyLogic::query_battle_copy_count() { logic::post(BATTLECOPYLOGIC_QUERY_BATTLE_COPY_COUNT_NOTIFICATION); }

// --- reply handlers

void BattleCopyLogic::process_query_battle_copy_chater_log_list(lumen::Ref*, lumen::Ref* result) {
    const auto self = sinvocation_selector(BattleCopyLogic::process_query_battle_copy_chater_log_list);
    // Null means there is no successful reply to work on. The handler then stops, so the stored
    // list stays as it was and its notification is not posted.
    BaseReusltData* reply = handlers().succeeded(self, result);
    if (reply == nullptr) return;
    // Replaces the whole stored list, and does so before the post, so that observers reading it in
    // their callback get the new logs.
    set_battle_copy_chater_list(logic::records<battle_copy_chapter_log_pObject>(reply->get_reuslt_data(), kChapterLog));
    handlers().post(self);
}

// Builds the section list of one chapter: the server's logs in order, plus at most one made-up log
// for the section that is open next.
lumen::Array* BattleCopyLogic::sectionList(const std::string& payload, const std::string& params) {
    lumen::Array* sections = logic::records<battle_copy_section_log_pObject>(payload, kSectionLog);
    if (sections->count() == 0) {
        // No progress in the chapter yet: its first section is open.
        lumen::logDebug("%s", params.c_str());
        const int chapter_id = NodexJson::parsetToKeyInt(params, kChapterParam);
        // A required section id of 0 picks the section that needs no other one first. If the table
        // has none, the list is returned empty.
        battle_copy_sectionObject* first =
            BattleConfig::shareConfig()->loadSectionToChapterIdAndReqSectionId(chapter_id, 0);
        if (first != nullptr) {
            sections->append(battle_copy_section_log_pObject::createFromJson(
                TextFormat::fill(kFirstSection, {chapter_id, first->getbattle_copy_section_id()})));
        }
        return sections;
    }
    // The sort must come before the next line, which takes the final element as the furthest
    // section reached.
    CollectionsUtil::sortArray(sections, battle_copy_section_log_pObject::sort_section_index);
    auto* last = sections->at<battle_copy_section_log_pObject>(sections->count() - 1);
    battle_copy_sectionObject* config = last->get_section_config();
    // The section after a passed one of the chapter's road is open.
    if (config != nullptr && config->getbattle_copy_section_type() == kRoadSection &&
        config->getbattle_copy_section_is_last() == 0 && last->get_passed_difficulty_type() >= 1) {
        // Relies on section ids running on by one within a chapter. If the last log has id 12,
        // chapter 2 and section 3, the added one has id 13, the same account, chapter 2 and
        // section 4, with keys "4" and "5" at 0. It exists only in this list; nothing is sent to
        // the server.
        sections->append(battle_copy_section_log_pObject::createFromJson(TextFormat::fill(
            kNextSection,
            {last->get_id() + 1, last->get_account_id(), last->get_chapter_id(), last->get_section_id() + 1})));
    }
    return sections;
}

void BattleCopyLogic::process_query_battle_copy_section_log_list(lumen::Ref*, lumen::Ref* result) {
    const auto self = sinvocation_selector(BattleCopyLogic::process_query_battle_copy_section_log_list);
    BaseReusltData* reply = handlers().succeeded(self, result);
    if (reply == nullptr) return;
    lumen::logDebug("%s", reply->get_reuslt_data().c_str());
    // The params go along with the payload because an empty section list does not say which
    // chapter was asked for.
    set_battle_copy_section_list(sectionList(reply->get_reuslt_data(), reply->get_reuslt_param()));
    handlers().post(self);
}

void BattleCopyLogic::process_query_battle_copy_node_log_list(lumen::Ref*, lumen::Ref* result) {
    const auto self = sinvocation_selector(BattleCopyLogic::process_query_battle_copy_node_log_list);
    BaseReusltData* reply = handlers().succeeded(self, result);
    if (reply == nullptr) return;
    // Stays 0 when the payload is empty, or when the node was last passed on another day.
    int count = 0;
    const std::string& payload = reply->get_reuslt_data();
    if (!payload.empty()) {
        battle_copy_node_log_pObject* log = battle_copy_node_log_pObject::createFromJson(payload);
        // The stored count belongs to the day of the last pass. Three passes made yesterday
        // therefore count as 0 today, while three made today count as 3.
        if (TimeUtil::is_the_same_day(log->get_last_pass_date())) count = log->get_day_pass_count();
    }
    lumen::Dictionary* node = lumen::Dictionary::create();
    // The node id comes from the request's params, since an empty payload has no log to take it
    // from. Observers need it to tell which node the count is for.
    node->set(kNodeId, lumen::Integer::create(NodexJson::parsetToKeyInt(reply->get_reuslt_param(), kNodeParam)));
    node->set(kCompleteCount, lumen::Integer::create(count));
    handlers().post(self, node);
}

void BattleCopyLogic::process_action_battle_copy_get_award(lumen::Ref*, lumen::Ref* result) {
    const auto self = sinvocation_selector(BattleCopyLogic::process_action_battle_copy_get_award);
    BaseReusltData* reply = handlers().succeeded(self, result);
    if (reply == nullptr) return;
    const std::string& data = reply->get_reuslt_all_data();
    lumen::logDebug("%s", data.c_str());
    // Shown as separate drops, without merging. They are read from get_reuslt_all_data(), where
    // the query handlers use get_reuslt_data().
    DropShowViewLayer::showOnGameLayer(DropList::build(NodexJson::parserToKey(data, kDrops), DropMerge::none));
    // The stored chapter logs date from before the award, so they are asked for again. The new
    // list arrives through the chapter handler with a notification of its own.
    query_battle_copy_chater_log_list();
    handlers().post(self);
}

void BattleCopyLogic::battle_ten_callback(lumen::Ref*, lumen::Ref* result) {
    const auto self = sinvocation_selector(BattleCopyLogic::battle_ten_callback);
    BaseReusltData* reply = handlers().succeeded(self, result);
    if (reply == nullptr) return;
    const std::string& data = reply->get_reuslt_all_data();
    const int card_exp = NodexJson::parsetToKeyInt(data, kCardExp);
    const int role_exp = NodexJson::parsetToKeyInt(data, kRoleExp);
    const int gold = NodexJson::parsetToKeyInt(data, kGold);
    lumen::logDebug("card_exp = %d,role_exp = %d,gold = %d", card_exp, role_exp, gold);
    // The totals go in before the drops, so that drops of the same object type are added to them
    // instead of making a second entry.
    lumen::Array* list = lumen::Array::create();
    list->append(drop_objectObject::createWithGold(gold));
    list->append(drop_objectObject::createWithRoleExp(role_exp));
    list->append(drop_objectObject::createWithCardExp(card_exp));
    // The three entries above take part: a drop of object type 0 adds 1 to the gold.
    for (lumen::Ref* row : *DropList::build(NodexJson::parserToKey(data, kDrops), DropMerge::none))
        DropList::add(list, static_cast<drop_objectObject*>(row), DropMerge::byObjectType);
    // The merged list travels with the notification and is not stored in this class, so an
    // observer that needs it later has to keep it.
    handlers().post(self, list);
}

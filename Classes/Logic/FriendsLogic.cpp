/*
 * Sends the friend, mail and team-invite requests and caches what the screens show. A handler
 * first lets the table check for failure, in which case the cache stays as it was. List replies
 * replace a cached list whole and then notify; action replies read the parameters echoed by the
 * server and, where a cached list is affected, edit it in place without a new query. Changes to
 * the cache come before the notification, since listeners read the lists back from here. Another
 * player's team cards and an opened mail are sent along with the notification instead of being
 * cached.
 */
#include "Logic/FriendsLogic.h"

#include "Alert/AlertOneButtonNode.h"
#include "MsgObject/BaseReusltData.h"
#include "NotificationNames.h"
#include "PoCpp/card_pObject.h"
#include "PoCpp/mail_list_request_pObject.h"
#include "PoCpp/mail_pObject.h"
#include "PoCpp/other_role_pObject.h"
#include "PoCpp/relation_friend_pObject.h"
#include "PoCpp/relation_friend_request_pObject.h"
#include "Protocol/ActionManage.h"
#include "Protocol/QueryActionManage.h"
#include "Protocol/SocketManager.h"
#include "Util/NodexJson.h"
#include "Util/Singletons.h"
#include "Util/TimeUtil.h"
#include "engine/base/String.h"
#include "engine/core/Engine.h"

namespace {

FriendsLogic* s_instance = nullptr;

// The members the replies carry.
constexpr const char* kInvideCardList = "invide_card_list";
// Two reply shapes use this member: recommendations have it directly in the data, while the team
// invites have it one level down, inside "invide_card_list".
constexpr const char* kRole = "role";
constexpr const char* kFriend = "game_relation_friend";
constexpr const char* kRequest = "game_relation_friend_request";
constexpr const char* kCard = "game_card";
constexpr const char* kCount = "count";
constexpr const char* kMailList = "mail_list";
constexpr const char* kMailInfo = "mail_info";
constexpr const char* kPage = "pg";
constexpr const char* kPageCount = "tpg";
// The echoed parameters of the actions.
constexpr const char* kId = "id";
// The meaning of "id" depends on the action. For mail deletion it is the mail and for giving or
// getting activity the friend, but for relation removal and request answers it is the kind or
// answer code, and the friend or account is in "id2".
constexpr const char* kId2 = "id2";

// The first "id" of the relation and answer actions.
constexpr int kFriendRelation = 1;
// The requests below send kFriendRelation only; this value is just compared with the echo of a
// removal. Note that the answer codes reuse 1 and 2 for another action, so the two pairs must not
// be swapped.
constexpr int kEnemyRelation = 2;
constexpr int kAgree = 1;
constexpr int kReject = 2;

// The texts the actions' successes show.
constexpr const char* kMailDeleted = "删除成功";
constexpr const char* kMailSent = "发送成功";
constexpr const char* kRequestSent = "申请成功";
constexpr const char* kRequestAgreed = "添加好友成功";
constexpr const char* kRequestRejected = "拒绝添加好友";
constexpr const char* kFriendRemoved = "取消好友关系";
constexpr const char* kEnemyRemoved = "取消敌人关系";

// A success text in the one-button alert, empty title and button text as
// the error alert has them.
void alert(const char* text) {
    AlertOneButtonNode* node = AlertOneButtonNode::alertMessage("", text, "");
    if (node != nullptr) node->show();
}

// A success text in the platform message box, with an empty title.
void messageBox(const char* text) {
    // Without a current engine the text is dropped, and the handler still goes on to update its
    // list and notify.
    lumen::Engine* engine = lumen::Engine::current();
    if (engine != nullptr) engine->host().messageBox(text, "");
}

// Reads from the reply's parameters, not from its data, to learn which request the reply belongs
// to. Without a reply it gives 0, which is neither a relation kind nor an answer code, so no
// branch on those codes runs.
int echoed(lumen::Ref* result, const char* key) {
    BaseReusltData* reply = logic::replyOf(result);
    return reply != nullptr ? NodexJson::parsetToKeyInt(reply->get_reuslt_param(), key) : 0;
}

// A list property's setter: the list it holds already changes nothing.
void hold(lumen::RefPtr<lumen::Array>& slot, lumen::Array* list) {
    // Null is accepted, which is why the code that walks the cached lists checks for a missing
    // list first.
    if (list != slot.get()) slot = list;
}

// The index of the first record of the list that `match` accepts, or npos
// (also for no list).
template <class Record, class Match>
size_t firstOf(lumen::Array* list, Match match) {
    // Records of another type are passed over but still counted, so the result is a true index for
    // at() and removeAt(): with ids 4 and 7 around a foreign record, looking for 7 gives 2.
    if (list == nullptr) return lumen::Array::npos;
    for (size_t at = 0; at < list->count(); ++at) {
        auto* record = dynamic_cast<Record*>(list->at(at));
        if (record != nullptr && match(record)) return at;
    }
    return lumen::Array::npos;
}

// Takes out one record at most and edits the cached array itself, so anyone holding that array
// sees the change. The search ends before the removal, so no loop runs over an array that is
// shrinking.
template <class Record, class Match>
void removeFirst(lumen::Array* list, Match match) {
    const size_t at = firstOf<Record>(list, match);
    if (at != lumen::Array::npos) list->removeAt(at);
}

// Some rows share a notification on purpose of what they change: removing a friend and giving
// activity post the friend-list one, answering posts the request-list one, and a name search posts
// the recommendation one. A screen therefore redraws from the same cached list whichever reply
// changed it.
const LogicHandler kRows[] = {
    {LogicHandler::query, KIND_KEY(QUERY_QUERY_BATTLE_COPY_INVIDE_CARD_IN_TEAM),
     sinvocation_selector(FriendsLogic::process_query_battle_copy_invide_in_team),
     QUERY_BATTLE_COPY_INVIDE_IN_TEAM_NOTIFICATION, LogicError::alert},
    {LogicHandler::query, KIND_KEY(QUERY_RELATION_FRIEND_LIST),
     sinvocation_selector(FriendsLogic::process_relation_friend), QUERY_RELATION_FRIENDS_LIST_NOTIFICATION,
     LogicError::alert},
    {LogicHandler::query, KIND_KEY(QUERY_RELATION_QUERY_RECOMMEND_ADD_FRIEND),
     sinvocation_selector(FriendsLogic::process_relation_query_recommend_add_friend),
     QUERY_RECOMMEND_FRIEND_NOTIFICATION, LogicError::alert},
    {LogicHandler::query, KIND_KEY(QUERY_RELATION_QUERY_ROLE_ROLE_BY_NAME),
     sinvocation_selector(FriendsLogic::process_relation_query_role_by_name), QUERY_RECOMMEND_FRIEND_NOTIFICATION,
     LogicError::alert},
    {LogicHandler::query, KIND_KEY(QUERY_RELATION_QUERY_FRIEND_REQUEST_COUNT),
     sinvocation_selector(FriendsLogic::process_relation_request_count), QUERY_RELATION_REQUEST_NOTIFICATION,
     LogicError::alert},
    {LogicHandler::query, KIND_KEY(QUERY_RELATION_QUERY_FRIEND_REQUEST_LIST),
     sinvocation_selector(FriendsLogic::process_relation_request_list), QUERY_REQUEST_LIST_NOTIFICATION,
     LogicError::alert},
    {LogicHandler::query, KIND_KEY(QUERY_QUERY_OTHER_ACCOUNT_TEAM_CARD_LIST),
     sinvocation_selector(FriendsLogic::process_other_account_team_card_list), QUERY_OTHER_TEAM_CARD_LIST_NOTIFICATION,
     LogicError::alert},
    {LogicHandler::query, KIND_KEY(QUERY_QUERY_MAIL_LIST), sinvocation_selector(FriendsLogic::process_query_mail_list),
     QUERY_MAIL_LIST_NOTIFICATION, LogicError::alert},
    {LogicHandler::query, KIND_KEY(QUERY_QUERY_MAIL_INFO), sinvocation_selector(FriendsLogic::process_query_mail_info),
     QUERY_MAIL_INFO_NOTIFICATION, LogicError::alert},
    // A deleted mail is posted as a new mail list first, then as itself.
    {LogicHandler::action, KIND_KEY(ACTION_DELETE_MAIL), sinvocation_selector(FriendsLogic::process_delete_mail),
     ACTION_DELETE_MAIL_NOTIFICATION, LogicError::alert},
    {LogicHandler::action, KIND_KEY(ACTION_SEND_MAIL), sinvocation_selector(FriendsLogic::process_send_mail),
     ACTION_SEND_MAIL_NOTIFICATION, LogicError::alert},
    {LogicHandler::action, KIND_KEY(ACTION_FRIEND_GET_ACTIVITY),
     sinvocation_selector(FriendsLogic::process_get_acivity), QUERY_ACIVITY_NOTIFICATION, LogicError::alert},
    {LogicHandler::action, KIND_KEY(ACTION_DELETE_RELATION),
     sinvocation_selector(FriendsLogic::process_remove_relation), QUERY_RELATION_FRIENDS_LIST_NOTIFICATION,
     LogicError::alert},
    {LogicHandler::action, KIND_KEY(ACTION_ADD_RELATION), sinvocation_selector(FriendsLogic::process_add_relation),
     ACTION_ADD_RELATION_NOTIFICATION, LogicError::alert},
    {LogicHandler::action, KIND_KEY(ACTION_ANSWER_FRIEND_REQUEST),
     sinvocation_selector(FriendsLogic::process_answer_friend_request), QUERY_REQUEST_LIST_NOTIFICATION,
     LogicError::alert},
    {LogicHandler::action, KIND_KEY(ACTION_FRIEND_GIVE_ACTIVITY),
     sinvocation_selector(FriendsLogic::process_friend_give_acivity), QUERY_RELATION_FRIENDS_LIST_NOTIFICATION,
     LogicError::alert},
};

}  // namespace

const LogicHandlerTable& FriendsLogic::handlers() {
    static const LogicHandlerTable table(kRows);
    return table;
}

// The lists start empty and not null, so a screen that opens before the first reply has something
// to loop over.
FriendsLogic::FriendsLogic()
    : invide_in_team_list_(lumen::Array::create()),
      recommend_friend_list_(lumen::Array::create()),
      request_list_(lumen::Array::create()),
      relation_friends_list_(lumen::Array::create()),
      mail_list_(lumen::Array::create()) {}

FriendsLogic* FriendsLogic::share() {
    // The factory runs init() before handing the object out, so a request sent right after the
    // first share() already has its reply handler in place.
    return Singletons::instance(s_instance, &FriendsLogic::clear, [] {
        auto* logic = new FriendsLogic();
        logic->init();
        return logic;
    });
}

void FriendsLogic::clear() { Singletons::release(s_instance); }

void FriendsLogic::init() { handlers().registerAll(this); }

void FriendsLogic::release() {
    // The handlers go first: once the count has dropped the object may be gone, and a later reply
    // would reach a dead pointer.
    handlers().unregisterAll(this);
    lumen::Ref::release();
}

void FriendsLogic::set_invide_in_team_list(lumen::Array* list) { hold(invide_in_team_list_, list); }
void FriendsLogic::set_recommend_friend_list(lumen::Array* list) { hold(recommend_friend_list_, list); }
void FriendsLogic::set_request_list(lumen::Array* list) { hold(request_list_, list); }
void FriendsLogic::set_relation_friends_list(lumen::Array* list) { hold(relation_friends_list_, list); }
void FriendsLogic::set_mail_list(lumen::Array* list) { hold(mail_list_, list); }

// ---- senders

void FriendsLogic::query_friends() { QueryActionManage::shareManager()->query_send_logic_relation_friend_list(); }

void FriendsLogic::query_relation_request_count() {
    // This is the one sender here that calls the socket manager, and it does so before the request
    // goes out.
    SocketManager::getInstance()->cancel_one_animition();
    QueryActionManage::shareManager()->query_send_logic_relation_query_friend_request_count();
}

void FriendsLogic::query_relation_request_list() {
    QueryActionManage::shareManager()->query_send_logic_relation_query_friend_request_list();
}

void FriendsLogic::action_answer_friend_request_agree(int request_account_id) {
    // Agreeing and rejecting are one action with a different first parameter. The reply echoes
    // that code as "id" and the account as "id2", which is how process_answer_friend_request()
    // knows what was answered.
    ActionManage::shareManager()->action_send_logic_answer_friend_request(kAgree, request_account_id);
}

void FriendsLogic::action_answer_friend_request_reject(int request_account_id) {
    ActionManage::shareManager()->action_send_logic_answer_friend_request(kReject, request_account_id);
}

void FriendsLogic::query_recommend_add_friend() {
    QueryActionManage::shareManager()->query_send_logic_relation_query_recommend_add_friend();
}

void FriendsLogic::query_relation_role_by_name(const std::string& name) {
    QueryActionManage::shareManager()->query_send_logic_relation_query_role_role_by_name(name);
}

void FriendsLogic::action_add_relation(int role_id) {
    ActionManage::shareManager()->action_send_logic_add_relation(kFriendRelation, role_id);
}

void FriendsLogic::action_remove_relation(int friend_id) {
    // The relation kind goes first and the friend second; process_remove_relation() reads them
    // back in the same order as "id" and "id2".
    ActionManage::shareManager()->action_send_logic_delete_relation(kFriendRelation, friend_id);
}

void FriendsLogic::action_give_friend_acivity(int friend_id) {
    ActionManage::shareManager()->action_send_logic_friend_give_activity(friend_id);
}

void FriendsLogic::action_get_avicity(int friend_id) {
    ActionManage::shareManager()->action_send_logic_friend_get_activity(friend_id);
}

void FriendsLogic::query_other_role_card_list(int account_id) {
    QueryActionManage::shareManager()->query_send_logic_query_other_account_team_card_list(account_id);
}

void FriendsLogic::query_battle_copy_invide_in_team() {
    QueryActionManage::shareManager()->query_send_logic_query_battle_copy_invide_card_in_team();
}

void FriendsLogic::query_mail_list(int page, int mail_kind) {
    QueryActionManage::shareManager()->query_send_logic_query_mail_list(page, mail_kind);
}

void FriendsLogic::query_mail_info(int mail_id) {
    QueryActionManage::shareManager()->query_send_logic_query_mail_info(mail_id);
}

void FriendsLogic::action_send_mail(int receiver_id, const std::string& title, const std::string& content) {
    ActionManage::shareManager()->action_send_logic_send_mail(receiver_id, title, content);
}

void FriendsLogic::action_delete_mail(int mail_id) {
    ActionManage::shareManager()->action_send_logic_delete_mail(mail_id);
}

// Picks the friends whose activity can still be collected today. The array is new on each call,
// but its records are the cached ones, so a change made through it shows in the friend list too.
lumen::Array* FriendsLogic::get_acivity_list() const {
    lumen::Array* out = lumen::Array::create();
    if (relation_friends_list_ == nullptr) return out;
    for (lumen::Ref* item : *relation_friends_list_) {
        auto* friend_ = dynamic_cast<relation_friend_pObject*>(item);
        if (friend_ == nullptr) continue;
        // Both tests go by calendar day and not by elapsed hours. A friend who gave today and was
        // last collected from yesterday is listed; one who gave yesterday evening is not listed
        // this morning, even if nothing was collected.
        if (TimeUtil::is_the_same_day(friend_->get_last_give_from_date()) &&
            !TimeUtil::is_the_same_day(friend_->get_last_get_date()))
            out->append(friend_);
    }
    return out;
}

// ---- list replies

void FriendsLogic::process_query_battle_copy_invide_in_team(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation self = sinvocation_selector(FriendsLogic::process_query_battle_copy_invide_in_team);
    if (handlers().failed(self, result)) return;
    // The roles are nested, so the data is unpacked twice: first the text of the invite member,
    // then the role records inside it. Reading the roles straight from the data would look at the
    // wrong level.
    const std::string list = NodexJson::parserToKey(logic::replyOf(result)->get_reuslt_data(), kInvideCardList);
    set_invide_in_team_list(logic::records<other_role_pObject>(list, kRole));
    handlers().post(self);
}

void FriendsLogic::process_relation_friend(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation self = sinvocation_selector(FriendsLogic::process_relation_friend);
    if (handlers().failed(self, result)) return;
    // The server's records replace the cached ones, including the give and get dates that the
    // action handlers below stamped locally.
    set_relation_friends_list(
        logic::records<relation_friend_pObject>(logic::replyOf(result)->get_reuslt_data(), kFriend));
    handlers().post(self);
}

// Two queries share this body and the one recommendation list, so a name search overwrites the
// recommendations and the other way round. The selector comes in as a parameter because each query
// has its own row in the table, and both failed() and post() find the row by it.
void FriendsLogic::storeRecommendations(SEL_SInvocation handler, lumen::Ref* result) {
    if (handlers().failed(handler, result)) return;
    set_recommend_friend_list(logic::records<other_role_pObject>(logic::replyOf(result)->get_reuslt_data(), kRole));
    handlers().post(handler);
}

void FriendsLogic::process_relation_query_recommend_add_friend(lumen::Ref*, lumen::Ref* result) {
    storeRecommendations(sinvocation_selector(FriendsLogic::process_relation_query_recommend_add_friend), result);
}

void FriendsLogic::process_relation_query_role_by_name(lumen::Ref*, lumen::Ref* result) {
    storeRecommendations(sinvocation_selector(FriendsLogic::process_relation_query_role_by_name), result);
}

void FriendsLogic::process_relation_request_count(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation self = sinvocation_selector(FriendsLogic::process_relation_request_count);
    if (handlers().failed(self, result)) return;
    // This number is separate from the request list: process_answer_friend_request() takes an
    // entry out of the list but does not touch the count, which follows the server's next count
    // reply.
    set_relation_request_count(NodexJson::parsetToKeyInt(logic::replyOf(result)->get_reuslt_data(), kCount));
    handlers().post(self);
}

void FriendsLogic::process_relation_request_list(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation self = sinvocation_selector(FriendsLogic::process_relation_request_list);
    if (handlers().failed(self, result)) return;
    // The new list has to be in place before the post, because the notification carries no list
    // and listeners fetch it from here.
    set_request_list(
        logic::records<relation_friend_request_pObject>(logic::replyOf(result)->get_reuslt_data(), kRequest));
    handlers().post(self);
}

void FriendsLogic::process_other_account_team_card_list(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation self = sinvocation_selector(FriendsLogic::process_other_account_team_card_list);
    if (handlers().failed(self, result)) return;
    // Another player's cards: posted to the team screen, not kept.
    handlers().post(self, logic::records<card_pObject>(logic::replyOf(result)->get_reuslt_data(), kCard));
}

void FriendsLogic::process_query_mail_list(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation self = sinvocation_selector(FriendsLogic::process_query_mail_list);
    if (handlers().failed(self, result)) return;
    // The page numbers sit beside the list, so all of "data" is read; each
    // list element is a mail entry itself.
    const std::string data = logic::replyOf(result)->get_reuslt_all_data();
    // Works in two passes: the list text is first split into one text per element, and each text
    // is then parsed into a mail entry.
    lumen::Array* elements = lumen::Array::create();
    NodexJson::parserToList(NodexJson::parserToKey(data, kMailList), elements);
    lumen::Array* mails = lumen::Array::create();
    for (lumen::Ref* element : *elements) {
        auto* text = dynamic_cast<lumen::String*>(element);
        // An element that is no String is passed on as empty text and not skipped.
        mails->append(mail_list_request_pObject::createFromJson(text != nullptr ? text->text() : std::string()));
    }
    // Page, page count and list are all set before the post, so a screen never draws the new mails
    // beside the old page numbers.
    set_curr_mail_page(NodexJson::parsetToKeyInt(data, kPage));
    set_mail_page_count(NodexJson::parsetToKeyInt(data, kPageCount));
    set_mail_list(mails);
    handlers().post(self);
}

void FriendsLogic::process_query_mail_info(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation self = sinvocation_selector(FriendsLogic::process_query_mail_info);
    if (handlers().failed(self, result)) return;
    // The mail is read from all of the data, as with the mail list, and goes out as the object of
    // the notification. It is not cached, so opening the same mail again takes another query.
    const std::string mail = NodexJson::parserToKey(logic::replyOf(result)->get_reuslt_all_data(), kMailInfo);
    handlers().post(self, mail_pObject::createFromJson(mail));
}

// ---- action replies: the cached lists follow at once, and the screens
// are told even when no cached entry matched.

void FriendsLogic::process_delete_mail(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation self = sinvocation_selector(FriendsLogic::process_delete_mail);
    if (handlers().failed(self, result)) return;
    const int id = echoed(result, kId);
    removeFirst<mail_list_request_pObject>(get_mail_list(),
                                           [id](mail_list_request_pObject* mail) { return mail->get_id() == id; });
    // Posted directly because the handler's table row holds one notification, the deletion's own.
    // It must follow the removal, or listeners would redraw with the deleted mail. The page
    // numbers stay as the last list reply set them.
    logic::post(QUERY_MAIL_LIST_NOTIFICATION);
    handlers().post(self);
    alert(kMailDeleted);
}

void FriendsLogic::process_send_mail(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation self = sinvocation_selector(FriendsLogic::process_send_mail);
    if (handlers().failed(self, result)) return;
    // A sent mail changes no cached list, so success means just the text and the notification.
    alert(kMailSent);
    handlers().post(self);
}

void FriendsLogic::process_get_acivity(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation self = sinvocation_selector(FriendsLogic::process_get_acivity);
    if (handlers().failed(self, result)) return;
    const int id = echoed(result, kId);
    lumen::Array* friends = get_relation_friends_list();
    const size_t at = firstOf<relation_friend_pObject>(
        friends, [id](relation_friend_pObject* friend_) { return friend_->get_friend_id() == id; });
    // Stamping the cached record is what takes the friend out of get_acivity_list(), whose second
    // test then finds a collection made today. Without it the friend would stay listed as
    // collectable until the next friend-list reply.
    if (at != lumen::Array::npos)
        friends->at<relation_friend_pObject>(at)->set_last_get_date(TimeUtil::get_system_tick_m());
    handlers().post(self);
}

void FriendsLogic::process_remove_relation(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation self = sinvocation_selector(FriendsLogic::process_remove_relation);
    if (handlers().failed(self, result)) return;
    // Here "id" is the relation kind and the friend is in "id2": an echo of 1 and 55 shows the
    // friend text and drops friend 55 from the cached list.
    const int relation = echoed(result, kId);
    const int id = echoed(result, kId2);
    if (relation == kFriendRelation) {
        messageBox(kFriendRemoved);
        removeFirst<relation_friend_pObject>(get_relation_friends_list(), [id](relation_friend_pObject* friend_) {
            return friend_->get_friend_id() == id;
        });
    } else if (relation == kEnemyRelation) {
        // For an enemy just the text is shown and no cached list changes. A kind that matches
        // neither constant shows no text, and the notification is still posted.
        messageBox(kEnemyRemoved);
    }
    handlers().post(self);
}

void FriendsLogic::process_add_relation(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation self = sinvocation_selector(FriendsLogic::process_add_relation);
    if (handlers().failed(self, result)) return;
    // Success means the request was sent, not that the other player accepted, so the cached friend
    // list is left alone.
    alert(kRequestSent);
    handlers().post(self);
}

void FriendsLogic::process_answer_friend_request(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation self = sinvocation_selector(FriendsLogic::process_answer_friend_request);
    if (handlers().failed(self, result)) return;
    const int answer = echoed(result, kId);
    const int account = echoed(result, kId2);
    // The code picks the text and nothing else; the request leaves the list either way. An echo of
    // 1 and 88 shows the agreed text and removes the request of account 88.
    if (answer == kAgree) alert(kRequestAgreed);
    if (answer == kReject) alert(kRequestRejected);
    // After an agreement the new friend is not added to the cached friend list; that takes a new
    // query_friends().
    removeFirst<relation_friend_request_pObject>(
        get_request_list(),
        [account](relation_friend_request_pObject* request) { return request->get_request_account_id() == account; });
    handlers().post(self);
}

void FriendsLogic::process_friend_give_acivity(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation self = sinvocation_selector(FriendsLogic::process_friend_give_acivity);
    if (handlers().failed(self, result)) return;
    const int id = echoed(result, kId);
    // Read once before the loop, so all records stamped by this reply get the same time.
    const int now = TimeUtil::get_system_tick_m();
    if (lumen::Array* friends = get_relation_friends_list()) {
        for (lumen::Ref* item : *friends) {
            auto* friend_ = dynamic_cast<relation_friend_pObject*>(item);
            // The loop does not stop at a hit, so if the list holds the friend more than once,
            // each of those records is stamped, whereas process_get_acivity() stamps the first
            // one.
            if (friend_ != nullptr && friend_->get_friend_id() == id) friend_->set_last_give_to_date(now);
        }
    }
    handlers().post(self);
}

// The friends and mail logic over loopback against the test server with
// scripted replies: the requests each sender makes, what every reply
// caches and posts, the errors, the local updates after the actions, the
// gifts waiting today, the request count without the waiting overlay, and
// the object's registration and release.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <json/value.h>

#include "Logic/FriendsLogic.h"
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
#include "engine/base/WeakPtr.h"
#include "support/NotificationRecorder.h"
#include "support/ScriptedServerTest.h"

namespace {

using gameserver::kAction;
using gameserver::kQuery;

using Request = LogicRequest<FriendsLogic>;

// clang-format off
const Request kInvide{kQuery, 30, KIND_KEY(QUERY_QUERY_BATTLE_COPY_INVIDE_CARD_IN_TEAM),
    [](FriendsLogic* l) { l->query_battle_copy_invide_in_team(); }, "{}"};
// A row names the frame, the kind and the handler key, then the call that sends the request and
// the parameters the server must receive. An empty object means the query takes no arguments.
const Request kFriends{kQuery, 22, KIND_KEY(QUERY_RELATION_FRIEND_LIST),
    [](FriendsLogic* l) { l->query_friends(); }, "{}"};
const Request kRecommend{kQuery, 38, KIND_KEY(QUERY_RELATION_QUERY_RECOMMEND_ADD_FRIEND),
    [](FriendsLogic* l) { l->query_recommend_add_friend(); }, "{}"};
// The search by name shares its cache and its notification with the recommendations, so its reply
// replaces whatever they held.
const Request kByName{kQuery, 39, KIND_KEY(QUERY_RELATION_QUERY_ROLE_ROLE_BY_NAME),
    [](FriendsLogic* l) { l->query_relation_role_by_name("Ann"); }, R"({"name": "Ann"})"};
// The one request sent without the waiting overlay; the overlay test below singles it out.
const Request kRequestCount{kQuery, 41, KIND_KEY(QUERY_RELATION_QUERY_FRIEND_REQUEST_COUNT),
    [](FriendsLogic* l) { l->query_relation_request_count(); }, "{}"};
const Request kRequestList{kQuery, 40, KIND_KEY(QUERY_RELATION_QUERY_FRIEND_REQUEST_LIST),
    [](FriendsLogic* l) { l->query_relation_request_list(); }, "{}"};
const Request kOtherTeam{kQuery, 37, KIND_KEY(QUERY_QUERY_OTHER_ACCOUNT_TEAM_CARD_LIST),
    [](FriendsLogic* l) { l->query_other_role_card_list(808); }, R"({"id": 808})"};
// The two arguments travel as "id" and "id2". The page and page count that get cached come from
// the reply's "pg" and "tpg", not from these.
const Request kMailList{kQuery, 25, KIND_KEY(QUERY_QUERY_MAIL_LIST),
    [](FriendsLogic* l) { l->query_mail_list(2, 3); }, R"({"id": 2, "id2": 3})"};
const Request kMailInfo{kQuery, 26, KIND_KEY(QUERY_QUERY_MAIL_INFO),
    [](FriendsLogic* l) { l->query_mail_info(6); }, R"({"id": 6})"};
// Mail 6 is the middle one of the cached mails 5, 6 and 7, so its removal must leave both
// neighbours.
const Request kDeleteMail{kAction, 31, KIND_KEY(ACTION_DELETE_MAIL),
    [](FriendsLogic* l) { l->action_delete_mail(6); }, R"({"id": 6})"};
// Same kind and key as the row above, but no cached mail has id 99. It covers the case of nothing
// to remove and is left out of kEveryKind, which has one row a kind.
const Request kDeleteMissingMail{kAction, 31, KIND_KEY(ACTION_DELETE_MAIL),
    [](FriendsLogic* l) { l->action_delete_mail(99); }, R"({"id": 99})"};
const Request kSendMail{kAction, 30, KIND_KEY(ACTION_SEND_MAIL),
    [](FriendsLogic* l) { l->action_send_mail(31, "Hi", "See you"); }, R"({"id": 31, "t": "Hi", "ct": "See you"})"};
// Friend 32 is cached twice, which lets this row, the gift row and the removal row show how each
// treats repeated ids.
const Request kCollectGift{kAction, 28, KIND_KEY(ACTION_FRIEND_GET_ACTIVITY),
    [](FriendsLogic* l) { l->action_get_avicity(32); }, R"({"id": 32})"};
// The "id" of 1 says that a friend is removed, and "id2" says which one. An enemy's removal
// carries 2 instead.
const Request kRemoveFriend{kAction, 25, KIND_KEY(ACTION_DELETE_RELATION),
    [](FriendsLogic* l) { l->action_remove_relation(32); }, R"({"id": 1, "id2": 32})"};
const Request kAddFriend{kAction, 24, KIND_KEY(ACTION_ADD_RELATION),
    [](FriendsLogic* l) { l->action_add_relation(55); }, R"({"id": 1, "id2": 55})"};
// Agreeing and rejecting are one action told apart by "id": 1 agrees, 2 rejects.
const Request kAgree{kAction, 26, KIND_KEY(ACTION_ANSWER_FRIEND_REQUEST),
    [](FriendsLogic* l) { l->action_answer_friend_request_agree(42); }, R"({"id": 1, "id2": 42})"};
// Requester 77 is not in the cached list of 41 and 42, so this row covers an answer that has
// nothing to take out.
const Request kRejectUnknown{kAction, 26, KIND_KEY(ACTION_ANSWER_FRIEND_REQUEST),
    [](FriendsLogic* l) { l->action_answer_friend_request_reject(77); }, R"({"id": 2, "id2": 77})"};
const Request kGiveGift{kAction, 27, KIND_KEY(ACTION_FRIEND_GIVE_ACTIVITY),
    [](FriendsLogic* l) { l->action_give_friend_acivity(32); }, R"({"id": 32})"};
// clang-format on

// One request of each of the sixteen kinds.
const Request* const kEveryKind[] = {
    &kInvide,   &kFriends,    &kRecommend, &kByName,      &kRequestCount, &kRequestList, &kOtherTeam, &kMailList,
    &kMailInfo, &kDeleteMail, &kSendMail,  &kCollectGift, &kRemoveFriend, &kAddFriend,   &kAgree,     &kGiveGift};

// Builds a record from numbered fields: "2" is the friend's id, "3" the time of the gift received
// and "5" the time it was collected. Both times default to 0, meaning it never happened.
relation_friend_pObject* friendWith(int friend_id, int gift_from = 0, int collected = 0) {
    Json::Value record;
    record["2"] = friend_id;
    record["3"] = gift_from;
    record["5"] = collected;
    return relation_friend_pObject::createFromJson(NodexJson::compactText(record));
}

// Works for any record type with a static createFromJson that takes the text; the records keep the
// order of the texts.
template <class Record>
lumen::Array* listOf(const std::vector<std::string>& texts) {
    lumen::Array* list = lumen::Array::create();
    for (const std::string& text : texts) list->append(Record::createFromJson(text));
    return list;
}

// A free function because the check lambdas in the case tables capture nothing and so cannot call
// the fixture's friendIds().
std::vector<int> friendIdsOf(FriendsLogic* logic) {
    return ScriptedServerTest::valuesOf(logic->get_relation_friends_list(), &relation_friend_pObject::get_friend_id);
}

// The handler records a manager holds under a key, live or not.
size_t recordsUnder(RequestManager* manager, const char* key) {
    // A key without a list counts as 0, the same as an empty list, so callers can check a released
    // handler without knowing which of the two the manager leaves behind.
    lumen::Array* records = manager->get_invo_dict()->get<lumen::Array>(key);
    return records != nullptr ? records->count() : 0;
}

}  // namespace

// Besides the logic and the recorder, the fixture remembers which alerts and message boxes a test
// has already looked at. Each call to newAlerts() or newMessageBoxes() therefore reports just what
// came since the one before, and a loop can check its cases one by one.
class FriendsLogicTest : public LogicTest<FriendsLogic> {
protected:
    void SetUp() override {
        LogicTest::SetUp();
        // A fatal failure in the base SetUp leaves that function alone, not this one. Without the
        // check the recorder would be used although its setup had failed.
        if (HasFatalFailure()) return;
        // There are fewer names than kinds of request, because several share one: answering a
        // friend request posts the request list's name, and giving a gift or removing a friend
        // posts the friends list's.
        record({QUERY_BATTLE_COPY_INVIDE_IN_TEAM_NOTIFICATION, QUERY_RELATION_FRIENDS_LIST_NOTIFICATION,
                QUERY_RECOMMEND_FRIEND_NOTIFICATION, QUERY_RELATION_REQUEST_NOTIFICATION,
                QUERY_REQUEST_LIST_NOTIFICATION, QUERY_OTHER_TEAM_CARD_LIST_NOTIFICATION, QUERY_MAIL_LIST_NOTIFICATION,
                QUERY_MAIL_INFO_NOTIFICATION, ACTION_DELETE_MAIL_NOTIFICATION, ACTION_SEND_MAIL_NOTIFICATION,
                QUERY_ACIVITY_NOTIFICATION, ACTION_ADD_RELATION_NOTIFICATION});
    }

    // Sends the request with its reply scripted as `data` and waits until
    // the reply was handled; the params the server received.
    Json::Value exchange(const Request& request, const char* data) {
        // The lambda reads logic_ when it is called, so a test that replaces the object and
        // repoints logic_ sends through the new one.
        const Received received = ScriptedServerTest::exchange(
            Exchange{[&] { request.send(logic_); }, request.frame, request.kind, request.key, data});
        return received.json["params"];
    }

    // The alert texts queued since the last call (queue order does not matter).
    std::vector<std::string> newAlerts() {
        // Takes the old texts away one for one, so repeats are counted. If "A" was seen once and
        // is now queued twice, one "A" is erased and one is reported as new. A plain search for
        // unseen texts would miss it, and the error test shows the same text sixteen times.
        const std::vector<std::string> now = alertTexts();
        std::vector<std::string> added = now;
        for (const std::string& old : alertsSeen_) {
            auto hit = std::find(added.begin(), added.end(), old);
            if (hit != added.end()) added.erase(hit);
        }
        // The whole current queue becomes the new baseline, which also forgets alerts that have
        // left it.
        alertsSeen_ = now;
        return added;
    }
    std::vector<std::string> newMessageBoxes() {
        std::vector<std::string> added;
        const auto boxes = host().messageBoxes();
        // Boxes are read by position from the last count, which relies on the host appending them
        // and dropping none.
        for (size_t at = boxesSeen_; at < boxes.size(); ++at) {
            // The title is checked here for each box, so the tests need to compare the texts
            // alone.
            EXPECT_EQ(boxes[at].title, "");
            added.push_back(boxes[at].text);
        }
        boxesSeen_ = boxes.size();
        return added;
    }

    // Cached lists the action cases start from: friends 31, 32, 32 again
    // (the same friend listed twice), 33; requests from 41 and 42; mails 5, 6, 7.
    void fillCaches() {
        // New lists are built on each call, so a removal or a gift mark from one case cannot show
        // up in the next.
        lumen::Array* friends = lumen::Array::create();
        for (int id : {31, 32, 32, 33}) friends->append(friendWith(id));
        logic_->set_relation_friends_list(friends);
        logic_->set_request_list(listOf<relation_friend_request_pObject>({R"({"2": 41})", R"({"2": 42})"}));
        logic_->set_mail_list(listOf<mail_list_request_pObject>({R"({"i": 5})", R"({"i": 6})", R"({"i": 7})"}));
    }
    std::vector<int> friendIds() { return friendIdsOf(logic_); }

    std::vector<std::string> alertsSeen_;
    size_t boxesSeen_ = 0;
};

// Replies end up in one of two places: most are cached in the logic and the notification carries
// no object, while another player's cards and a single mail come as the notification's object. The
// read function gets both and turns the records into numbers that can be compared.
TEST_F(FriendsLogicTest, EachQueryReplyIsCachedOrPostedAsItsRecords) {
    struct Case {
        const Request& request;
        const char* data;
        const char* notification;
        bool payload;  // the records come as the notification's object, not in the cache
        std::function<std::vector<int>(FriendsLogic*, lumen::Ref*)> read;
        std::vector<int> expected;
    };
    const Case cases[] = {
        // The invitation list sits one level down, under "invide_card_list".
        {kInvide,
         R"({"ret": 0, "list": {"invide_card_list": [{"role": {"0": 7}}, {"role": {"0": 9}}]}})",
         QUERY_BATTLE_COPY_INVIDE_IN_TEAM_NOTIFICATION,
         false,
         [](FriendsLogic* l, lumen::Ref*) {
             return valuesOf(l->get_invide_in_team_list(), &other_role_pObject::get_id);
         },
         {7, 9}},
        {kFriends,
         R"({"ret": 0, "list": [{"game_relation_friend": {"2": 31}}, {"game_relation_friend": {"2": 32}}]})",
         QUERY_RELATION_FRIENDS_LIST_NOTIFICATION,
         false,
         [](FriendsLogic* l, lumen::Ref*) {
             return valuesOf(l->get_relation_friends_list(), &relation_friend_pObject::get_friend_id);
         },
         {31, 32}},
        {kRecommend,
         R"({"ret": 0, "list": [{"role": {"0": 3}}, {"role": {"0": 4}}, {"role": {"0": 5}}]})",
         QUERY_RECOMMEND_FRIEND_NOTIFICATION,
         false,
         [](FriendsLogic* l, lumen::Ref*) {
             return valuesOf(l->get_recommend_friend_list(), &other_role_pObject::get_id);
         },
         {3, 4, 5}},
        // A search that finds nobody empties the recommendations.
        {kByName,
         R"({"ret": 0, "list": []})",
         QUERY_RECOMMEND_FRIEND_NOTIFICATION,
         false,
         [](FriendsLogic* l, lumen::Ref*) {
             // The case before it left 3, 4 and 5 in this same list, so an empty result shows that
             // the reply cleared it. The order of the two cases matters.
             return valuesOf(l->get_recommend_friend_list(), &other_role_pObject::get_id);
         },
         {}},
        {kRequestCount,
         R"({"ret": 0, "count": 4})",
         QUERY_RELATION_REQUEST_NOTIFICATION,
         false,
         [](FriendsLogic* l, lumen::Ref*) { return std::vector<int>{l->get_relation_request_count()}; },
         {4}},
        {kRequestList,
         R"({"ret": 0, "list": [{"game_relation_friend_request": {"2": 41}}]})",
         QUERY_REQUEST_LIST_NOTIFICATION,
         false,
         [](FriendsLogic* l, lumen::Ref*) {
             return valuesOf(l->get_request_list(), &relation_friend_request_pObject::get_request_account_id);
         },
         {41}},
        {kOtherTeam,
         R"({"ret": 0, "list": [{"game_card": {"0": 70}}, {"game_card": {"0": 71}}]})",
         QUERY_OTHER_TEAM_CARD_LIST_NOTIFICATION,
         true,
         [](FriendsLogic*, lumen::Ref* payload) { return valuesOf(payload, &card_pObject::get_id); },
         {70, 71}},
        // "pg" and "tpg" sort after "mail_list": the whole data is read.
        {kMailList,
         R"({"ret": 0, "mail_list": [{"i": 5}, {"i": 6}], "pg": 2, "tpg": 3})",
         QUERY_MAIL_LIST_NOTIFICATION,
         false,
         [](FriendsLogic* l, lumen::Ref*) {
             // The ids come first, then the page and the page count, so {5, 6, 2, 3} checks three
             // cached values in one comparison.
             std::vector<int> read = valuesOf(l->get_mail_list(), &mail_list_request_pObject::get_id);
             read.push_back(l->get_curr_mail_page());
             read.push_back(l->get_mail_page_count());
             return read;
         },
         {5, 6, 2, 3}},
        {kMailInfo,
         R"({"ret": 0, "mail_info": {"i": 6, "si": 31}})",
         QUERY_MAIL_INFO_NOTIFICATION,
         true,
         [](FriendsLogic*, lumen::Ref* payload) {
             // A null object or one of another type gives an empty vector, which fails the
             // comparison instead of crashing the test.
             auto* mail = dynamic_cast<mail_pObject*>(payload);
             return mail != nullptr ? std::vector<int>{mail->get_id(), mail->get_sender_id()} : std::vector<int>{};
         },
         {6, 31}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.key);
        // Emptied for each case, so that the first post below belongs to this reply.
        recorder_->clear();
        // Both sides are parsed JSON, so the order of the keys does not matter.
        EXPECT_EQ(exchange(c.request, c.data), json(c.request.params));
        // Fatal on purpose: posts()[0] on the next line needs at least one post.
        ASSERT_EQ(recorder_->names(), std::vector<std::string>{c.notification});
        lumen::Ref* payload = recorder_->posts()[0].object.get();
        EXPECT_EQ(payload != nullptr, c.payload);
        EXPECT_EQ(c.read(logic_, payload), c.expected);
    }
    EXPECT_TRUE(newAlerts().empty());
}

// Refuses one request of each kind in turn over filled caches. Each refusal has to show one alert
// and leave all lists, counts and dates as they were.
TEST_F(FriendsLogicTest, AnErrorOfAnyKindShowsItsTextAndChangesNothing) {
    fillCaches();
    // The count and the page get values of their own, 2 and 1, so that a handler that overwrote
    // them on failure would be noticed.
    logic_->set_relation_request_count(2);
    logic_->set_curr_mail_page(1);
    const std::string text = errorText();
    // The text is the expected value for each kind below, so it must be something a player could
    // see.
    ASSERT_FALSE(text.empty());
    for (const Request* request : kEveryKind) {
        SCOPED_TRACE(request->key);
        exchange(*request, kFailed);
        EXPECT_EQ(newAlerts(), std::vector<std::string>{text});
    }
    EXPECT_TRUE(recorder_->posts().empty());
    EXPECT_TRUE(newMessageBoxes().empty());
    EXPECT_EQ(friendIds(), (std::vector<int>{31, 32, 32, 33}));
    // The collect and the give request both name friend 32. Success would stamp the time into that
    // record, so zeros show that the refusal marked nothing.
    for (lumen::Ref* item : *logic_->get_relation_friends_list()) {
        auto* friend_ = static_cast<relation_friend_pObject*>(item);
        EXPECT_EQ(friend_->get_last_get_date(), 0);
        EXPECT_EQ(friend_->get_last_give_to_date(), 0);
    }
    EXPECT_EQ(valuesOf(logic_->get_request_list(), &relation_friend_request_pObject::get_request_account_id),
              (std::vector<int>{41, 42}));
    EXPECT_EQ(valuesOf(logic_->get_mail_list(), &mail_list_request_pObject::get_id), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(logic_->get_relation_request_count(), 2);
    EXPECT_EQ(logic_->get_curr_mail_page(), 1);
    // These two lists were not filled beforehand; they check that a refused query puts no records
    // in.
    EXPECT_TRUE(logic_->get_invide_in_team_list()->empty());
    EXPECT_TRUE(logic_->get_recommend_friend_list()->empty());
}

// The actions' replies carry no new lists, so the logic edits its cached ones itself. Each case
// starts from the same caches and checks the posts in order, the alerts, the message boxes and,
// where a cache changes, the result.
TEST_F(FriendsLogicTest, AnActionsSuccessUpdatesTheCachedListsAtOnceAndTellsTheScreens) {
    struct Case {
        const Request& request;
        std::vector<std::string> posts;  // in order
        std::vector<std::string> alerts;
        std::vector<std::string> boxes;
        std::function<void(FriendsLogic*, int now)> check;
    };
    const Case cases[] = {
        {kDeleteMail,
         {QUERY_MAIL_LIST_NOTIFICATION, ACTION_DELETE_MAIL_NOTIFICATION},
         {"删除成功"},
         {},
         [](FriendsLogic* l, int) {
             // Mail 6 is gone and the others keep their order. The list's notification comes
             // before the action's own.
             EXPECT_EQ(valuesOf(l->get_mail_list(), &mail_list_request_pObject::get_id), (std::vector<int>{5, 7}));
         }},
        // A mail the cached page does not hold: the screens are told all the same.
        {kDeleteMissingMail,
         {QUERY_MAIL_LIST_NOTIFICATION, ACTION_DELETE_MAIL_NOTIFICATION},
         {"删除成功"},
         {},
         [](FriendsLogic* l, int) {
             EXPECT_EQ(valuesOf(l->get_mail_list(), &mail_list_request_pObject::get_id), (std::vector<int>{5, 6, 7}));
         }},
        {kSendMail, {ACTION_SEND_MAIL_NOTIFICATION}, {"发送成功"}, {}, nullptr},
        {kAddFriend, {ACTION_ADD_RELATION_NOTIFICATION}, {"申请成功"}, {}, nullptr},
        // Collecting marks the first friend of that id only.
        {kCollectGift,
         {QUERY_ACIVITY_NOTIFICATION},
         {},
         {},
         [](FriendsLogic* l, int now) {
             // The friends are 31, 32, 32 and 33, so the stamp stands in the second place and the
             // other entry for 32 stays 0.
             EXPECT_EQ(valuesOf(l->get_relation_friends_list(), &relation_friend_pObject::get_last_get_date),
                       (std::vector<int>{0, now, 0, 0}));
         }},
        // Giving marks every friend of that id.
        {kGiveGift,
         {QUERY_RELATION_FRIENDS_LIST_NOTIFICATION},
         {},
         {},
         [](FriendsLogic* l, int now) {
             // Unlike collecting, the loop does not stop at the first match: the second and third
             // entries both get the stamp.
             EXPECT_EQ(valuesOf(l->get_relation_friends_list(), &relation_friend_pObject::get_last_give_to_date),
                       (std::vector<int>{0, now, now, 0}));
         }},
        {kRemoveFriend,
         {QUERY_RELATION_FRIENDS_LIST_NOTIFICATION},
         {},
         {"取消好友关系"},
         [](FriendsLogic* l, int) {
             // Removal takes out one entry, not all that match: of the two for friend 32, one
             // remains.
             EXPECT_EQ(friendIdsOf(l), (std::vector<int>{31, 32, 33}));
         }},
        {kAgree,
         {QUERY_REQUEST_LIST_NOTIFICATION},
         {"添加好友成功"},
         {},
         [](FriendsLogic* l, int) {
             EXPECT_EQ(valuesOf(l->get_request_list(), &relation_friend_request_pObject::get_request_account_id),
                       (std::vector<int>{41}));
         }},
        // A requester the list does not hold: nothing removed, still told.
        {kRejectUnknown,
         {QUERY_REQUEST_LIST_NOTIFICATION},
         {"拒绝添加好友"},
         {},
         [](FriendsLogic* l, int) {
             EXPECT_EQ(valuesOf(l->get_request_list(), &relation_friend_request_pObject::get_request_account_id),
                       (std::vector<int>{41, 42}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.params);
        // Refilled before each request, since the cases before it removed or stamped entries.
        fillCaches();
        recorder_->clear();
        EXPECT_EQ(exchange(c.request, kOk), json(c.request.params));
        EXPECT_EQ(recorder_->names(), c.posts);
        EXPECT_EQ(newAlerts(), c.alerts);
        EXPECT_EQ(newMessageBoxes(), c.boxes);
        // The expected stamp is the fixture clock's wall time in whole seconds. Cases that touch
        // no cached list have an empty check, which must not be called.
        if (c.check) c.check(logic_, static_cast<int>(clock().wallTime().seconds));
    }
}

TEST_F(FriendsLogicTest, RemovingAnEnemyShowsItsTextAndLeavesTheFriendsAlone) {
    // The friends screen only ever removes friends; an enemy's removal (first
    // "id" 2) is dispatched as its reply would be.
    fillCaches();
    // Passes a reply built by hand straight to the handlers under this key, with no server
    // involved. The reply repeats the request's parameters, and "id" in them tells the handler
    // which relation ended.
    ActionManage::shareManager()->wakeUpTargetSinvocation(
        KIND_KEY(ACTION_DELETE_RELATION),
        BaseReusltData::create(R"({"action_type": 25, "params": {"id": 2, "id2": 32}, "data": {"ret": 0}})"));
    EXPECT_EQ(newMessageBoxes(), std::vector<std::string>{"取消敌人关系"});
    // Friend 32 is in the cached list, so naming 32 as the enemy shows that the handler looks at
    // the kind of relation before it removes anything.
    EXPECT_EQ(friendIds(), (std::vector<int>{31, 32, 32, 33}));
    // The friends list is announced all the same, although nothing in it changed.
    EXPECT_EQ(recorder_->names(), std::vector<std::string>{QUERY_RELATION_FRIENDS_LIST_NOTIFICATION});
}

// A gift waits if it was given on the current local day and has not been collected on that day.
// The cases sit on both sides of midnight, because a limit that is one second off would show only
// there.
TEST_F(FriendsLogicTest, TheGiftsWaitingAreThoseGivenTodayAndNotYetCollectedToday) {
    // The local day starts at midnight of the fixture's zone.
    const int midnight = static_cast<int>(kStartEpoch) - 12 * 3600;
    struct Case {
        int friend_id;
        int gift_from;
        int collected;
        bool waiting;
    };
    const Case cases[] = {
        {1, midnight, 0, true},                     // given at the first second of today
        {2, midnight - 1, 0, false},                // given at the last second of yesterday
        {3, midnight + 60, midnight + 120, false},  // collected today
        {4, midnight + 60, midnight - 1, true},     // collected yesterday, given again today
        {5, 0, 0, false},                           // never given
    };
    lumen::Array* friends = lumen::Array::create();
    std::vector<int> waiting;
    for (const Case& c : cases) {
        friends->append(friendWith(c.friend_id, c.gift_from, c.collected));
        // The expected ids are gathered in the order of the friends list, giving {1, 4}; the
        // result must keep that order.
        if (c.waiting) waiting.push_back(c.friend_id);
    }
    logic_->set_relation_friends_list(friends);
    lumen::Array* list = logic_->get_acivity_list();
    EXPECT_EQ(valuesOf(list, &relation_friend_pObject::get_friend_id), waiting);
    // The result is a list of its own, so a screen that changes it does not alter the cached
    // friends.
    EXPECT_NE(list, logic_->get_relation_friends_list());

    // The next local day, nothing given yesterday waits any more.
    setNow(midnight + 24 * 3600);
    EXPECT_TRUE(logic_->get_acivity_list()->empty());
    // One second earlier it is still the same day and both wait again. The list is worked out from
    // the clock on each call, not remembered.
    setNow(midnight + 24 * 3600 - 1);
    EXPECT_EQ(valuesOf(logic_->get_acivity_list(), &relation_friend_pObject::get_friend_id), waiting);
}

TEST_F(FriendsLogicTest, OnlyTheRequestCountIsSentWithoutTheWaitingOverlay) {
    SocketManager* sockets = SocketManager::getInstance();
    // With no replies coming, an overlay once raised is not taken down again, so the count below
    // can only grow.
    for (const Request* request : kEveryKind) server_.scriptNoReply(request->frame, request->kind);
    // Sent first, while the count is still 0, so that an overlay raised by it could not be
    // mistaken for another request's.
    kRequestCount.send(logic_);
    EXPECT_EQ(sockets->overlayCount(), 0);
    // Every other request shows it, the very next one too.
    int shown = 0;
    for (const Request* request : kEveryKind) {
        if (request == &kRequestCount) continue;
        SCOPED_TRACE(request->key);
        request->send(logic_);
        // Each request adds one of its own, so the count reaches 15 for the other fifteen kinds.
        EXPECT_EQ(sockets->overlayCount(), ++shown);
    }
    // The index starts at 0, where the request count query sits, so index 15 is the last of the
    // sixteen.
    ASSERT_TRUE(server_.waitForRequest(static_cast<size_t>(shown)).has_value());  // all of them went out
    EXPECT_EQ(server_.requests()[0].json["action_type"].asInt(), kRequestCount.kind);
}

// Follows one instance from registration to release and on to its successor. The steps depend on
// each other, as the later ones need the old instance to be gone.
TEST_F(FriendsLogicTest, TheInstanceIsRegisteredUnderEveryKindUntilItIsReleased) {
    EXPECT_EQ(FriendsLogic::share(), logic_);
    // The table belongs to the class, not to the instance, so this reference can still be used
    // after clear().
    const LogicHandlerTable& rows = FriendsLogic::handlers();
    ASSERT_EQ(rows.size(), 16u);
    for (size_t at = 0; at < rows.size(); ++at) {
        SCOPED_TRACE(rows[at].key);
        // Exactly one record under each key: none would lose the reply, and two would handle it
        // twice.
        EXPECT_EQ(recordsUnder(LogicHandlerTable::managerOf(rows[at].manager), rows[at].key), 1u);
    }
    // A setter handed the list it holds keeps it.
    lumen::WeakPtr<lumen::Array> mails(logic_->get_mail_list());
    logic_->set_mail_list(logic_->get_mail_list());
    EXPECT_EQ(mails.get(), logic_->get_mail_list());

    // Watches the instance without keeping it alive, so null after clear() proves that it was
    // really destroyed.
    lumen::WeakPtr<FriendsLogic> old(logic_);
    FriendsLogic::clear();
    EXPECT_EQ(old.get(), nullptr);
    for (size_t at = 0; at < rows.size(); ++at)
        EXPECT_EQ(recordsUnder(LogicHandlerTable::managerOf(rows[at].manager), rows[at].key), 0u) << rows[at].key;
    // A second clear() finds no instance and has to be harmless.
    FriendsLogic::clear();  // nothing left to release

    // The next share() builds and registers a fresh one, with empty lists.
    FriendsLogic* fresh = FriendsLogic::share();
    EXPECT_TRUE(fresh->get_relation_friends_list()->empty());
    EXPECT_EQ(recordsUnder(QueryActionManage::shareManager(), kFriends.key), 1u);
    // The fixture's pointer still names the destroyed object. It has to be repointed before
    // exchange() and friendIds(), which both go through logic_.
    logic_ = fresh;
    exchange(kFriends, R"({"ret": 0, "list": [{"game_relation_friend": {"2": 31}}]})");
    // One post for the one reply: the fresh instance handled it, and no handler of the old one
    // answered as well.
    EXPECT_EQ(recorder_->count(QUERY_RELATION_FRIENDS_LIST_NOTIFICATION), 1u);
    EXPECT_EQ(friendIds(), std::vector<int>{31});
}

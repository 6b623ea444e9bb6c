// The request managers and endpoints without the network: replies are
// handed to the endpoints as the socket manager hands them over.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "GameData/CoreData.h"
#include "Logic/Push/BattPushLogic.h"
#include "MsgObject/BaseReusltData.h"
#include "MsgObject/PushData.h"
#include "PoCpp/card_pObject.h"
#include "PoCpp/item_pObject.h"
#include "PoCpp/role_card_team_pObject.h"
#include "Protocol/ActionManage.h"
#include "Protocol/QueryActionManage.h"
#include "Protocol/SocketManager.h"
#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "support/GameTest.h"
#include "support/NotificationRecorder.h"

namespace {

// A handler target: records each call as "<name> <ret>" and keeps the
// results; `during` runs inside the call.
class Handler : public lumen::Ref {
public:
    Handler(std::vector<std::string>* calls, std::string name) : calls_(calls), name_(std::move(name)) {}
    void heard(lumen::Ref* sender, lumen::Ref* result) {
        senders.push_back(sender);
        auto* typed = lumen::as<BaseReusltData>(result);
        results.push_back(typed);
        calls_->push_back(name_ + " " + std::to_string(typed != nullptr ? typed->get_reuslt_ret() : -99));
        if (during) during();
    }
    void other(lumen::Ref*, lumen::Ref*) { calls_->push_back(name_ + " other"); }
    std::function<void()> during;
    std::vector<lumen::Ref*> senders;
    std::vector<lumen::RefPtr<BaseReusltData>> results;

private:
    std::vector<std::string>* calls_;
    std::string name_;
};

const SEL_SInvocation kHeard = sinvocation_selector(Handler::heard);
const SEL_SInvocation kOther = sinvocation_selector(Handler::other);

// A handler that is always built in the same place, so each new one gets
// the address of the one freed before it (one at a time).
alignas(std::max_align_t) unsigned char g_handlerSlot[sizeof(Handler)];

class ReusedHandler : public Handler {
public:
    using Handler::Handler;
    static void* operator new(size_t size) {
        EXPECT_LE(size, sizeof g_handlerSlot);
        return g_handlerSlot;
    }
    static void operator delete(void*) {}
};

}  // namespace

class RequestManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        launch();
        actions_ = ActionManage::shareManager();
        queries_ = QueryActionManage::shareManager();
        core_ = CoreData::shareCoreData();
        core_->set_my_role_info(role_pObject::createFromJson(R"({"0": 1, "3": 5, "9": 100})"));
    }
    lumen::RefPtr<Handler> handler(const std::string& name) { return lumen::make<Handler>(&calls_, name); }
    void action(const std::string& reply) { actions_->get_logic()->Process(reply.c_str()); }
    void query(const std::string& reply) { queries_->get_logic()->Process(reply.c_str()); }
    int gold() { return core_->get_my_role_info()->get_gold(); }

    ActionManage* actions_ = nullptr;
    QueryActionManage* queries_ = nullptr;
    CoreData* core_ = nullptr;
    std::vector<std::string> calls_;
};

TEST_F(RequestManagerTest, HandlerTables) {
    const std::string key = "NOTIFICATION_NET_FOR_ACTION_UPGRADE_CARD_LEVEL";
    auto a = handler("a");
    auto b = handler("b");
    auto c = handler("c");
    auto late = handler("late");
    actions_->register_target_action_upgrade_card_level(a.get(), kHeard);
    actions_->register_target_action_upgrade_card_level(a.get(), kOther);  // kept: the first stays
    actions_->addTargetActionWithForKeyName(key, b.get(), kHeard);
    actions_->addTargetActionWithForKeyName(key, c.get(), kHeard);
    actions_->register_target_action_set_team_leader(c.get(), kHeard);
    actions_->un_register_target_action_upgrade_card_level(late.get());  // never registered: nothing

    // a removes c (later in the walk) and adds late: c is skipped, late
    // waits for the next reply.
    a->during = [&] {
        actions_->removeTargetActionWithForKeyName(key, c.get());
        actions_->addTargetActionWithForKeyName(key, late.get(), kHeard);
    };
    // b removes itself while being called.
    b->during = [&] { actions_->un_register_target_action_upgrade_card_level(b.get()); };
    action(R"({"action_type": 9, "data": {"ret": 4}})");
    EXPECT_EQ(calls_, (std::vector<std::string>{"a 4", "b 4"}));
    ASSERT_EQ(a->results.size(), 1u);
    EXPECT_EQ(a->results[0].get(), b->results[0].get());  // one result for all
    EXPECT_EQ(a->senders[0], actions_);

    calls_.clear();
    a->during = nullptr;
    action(R"({"action_type": 9, "data": {"ret": 0}})");
    EXPECT_EQ(calls_, (std::vector<std::string>{"a 0", "late 0"}));
    // c's registration under another key stayed.
    calls_.clear();
    action(R"({"action_type": 35, "data": {"ret": 0}})");
    EXPECT_EQ(calls_, (std::vector<std::string>{"c 0"}));
    // The key's array stays in the table, empty or not.
    actions_->un_register_target_action_set_team_leader(c.get());
    EXPECT_NE(actions_->get_invo_dict()->get("NOTIFICATION_NET_FOR_ACTION_SET_TEAM_LEADER"), nullptr);

    // The battle launch and the ten-battle sweep un-register from their own keys.
    auto d = handler("d");
    actions_->register_target_action_battle_launch_battle(d.get(), kHeard);
    actions_->register_target_action_battle_ten_count(d.get(), kHeard);
    actions_->un_register_target_action_battle_ten_count(d.get());
    calls_.clear();
    action(R"({"action_type": 51, "data": {"ret": 0}})");
    action(R"({"action_type": 100, "data": {"ret": 0}})");
    EXPECT_EQ(calls_, (std::vector<std::string>{"d 0"}));
    actions_->un_register_target_action_battle_launch_battle(d.get());
    action(R"({"action_type": 100, "data": {"ret": 0}})");
    EXPECT_EQ(calls_.size(), 1u);
    actions_->un_register_target_action_upgrade_card_level(a.get());
    actions_->un_register_target_action_upgrade_card_level(late.get());
}

TEST_F(RequestManagerTest, ActionRepliesApplyTheirChangeSetFirstQueriesNever) {
    auto h = handler("h");
    int goldSeen = 0;
    h->during = [&] { goldSeen = gold(); };
    actions_->register_target_action_upgrade_card_level(h.get(), kHeard);
    lumen::RefPtr<NotificationRecorder> changes = NotificationRecorder::create({ROLE_INFO_CHANGE});
    bool dispatchedBeforeChange = true;
    changes->onPost = [&](const std::string&, lumen::Ref*) {
        dispatchedBeforeChange = log_.contains("ActionManage::process_action_logic 9");
    };
    // A refused action still carries the server's state.
    action(R"({"action_type": 9, "data": {"ret": 100001, "game_role": {"9": 77}}})");
    EXPECT_EQ(goldSeen, 77);
    EXPECT_EQ(calls_, (std::vector<std::string>{"h 100001"}));
    EXPECT_FALSE(dispatchedBeforeChange);
    EXPECT_TRUE(log_.contains("ActionManage invo_array 1"));

    // A reply without a kind reaches no handler; its change set still applies.
    action(R"({"data": {"ret": 0, "game_role": {"9": 78}}})");
    EXPECT_EQ(gold(), 78);
    EXPECT_EQ(calls_.size(), 1u);

    // Replies that cannot be read reach nobody and change nothing.
    for (const char* bad : {"not json", "[1]", R"({"action_type": 9})", R"({"action_type": 9, "data": 5})"}) {
        SCOPED_TRACE(bad);
        log_.clear();
        action(bad);
        query(bad);
        EXPECT_EQ(calls_.size(), 1u);
        EXPECT_TRUE(log_.contains("reply dropped"));
    }

    // A query's reply is never applied.
    auto q = handler("q");
    queries_->register_target_query_test(q.get(), kHeard);
    query(R"({"action_type": 1, "data": {"ret": 0, "game_role": {"9": 5}}})");
    EXPECT_EQ(gold(), 78);
    EXPECT_EQ(calls_.back(), "q 0");
    queries_->un_register_target_query_test(q.get());
    actions_->un_register_target_action_upgrade_card_level(h.get());
}

TEST_F(RequestManagerTest, SharedNumbersAndSteps) {
    auto fresh = handler("take_card_new");
    auto old = handler("take_card");
    auto world = handler("enter_world_boss");
    auto battle = handler("battle");
    actions_->register_target_action_take_card_new(fresh.get(), kHeard);
    actions_->register_target_action_take_card(old.get(), kHeard);
    actions_->addTargetActionWithForKeyName("NOTIFICATION_NET_FOR_ACTION_ENTER_WORLD_BOSS", world.get(), kHeard);
    actions_->register_target_action_battle_launch_battle(battle.get(), kHeard);

    action(R"({"action_type": 44, "data": {"ret": 0}})");  // what a take_card request is answered with
    EXPECT_EQ(calls_, (std::vector<std::string>{"take_card_new 0"}));
    action(R"({"action_type": 17, "data": {"ret": 0}})");
    EXPECT_EQ(calls_.back(), "take_card 0");
    calls_.clear();
    action(R"({"action_type": 57, "data": {"ret": 0, "game_role": {"9": 300}}})");
    EXPECT_TRUE(calls_.empty());
    EXPECT_EQ(gold(), 300);

    action(R"({"action_type": 100, "data": {"ret": 0, "battle_id": 77}})");
    action(R"({"action_type": 100, "data": {"ret": 0}})");
    ASSERT_EQ(battle->results.size(), 2u);
    EXPECT_EQ(lumen::as<lumen::Integer>(battle->results[0]->get_reuslt_data_object())->value(), 77);
    EXPECT_EQ(lumen::as<lumen::Integer>(battle->results[1]->get_reuslt_data_object())->value(), 0);

    actions_->un_register_target_action_take_card_new(fresh.get());
    actions_->un_register_target_action_take_card(old.get());
    actions_->removeTargetActionWithForKeyName("NOTIFICATION_NET_FOR_ACTION_ENTER_WORLD_BOSS", world.get());
    actions_->un_register_target_action_battle_launch_battle(battle.get());
}

TEST_F(RequestManagerTest, QueryStepsWriteThePlayerState) {
    auto h = handler("h");
    queries_->register_target_query_card_team_list(h.get(), kHeard);
    query(R"({"action_type": 11, "data": {"ret": 0, "list": [
        {"game_role_card_team": {"0": 1, "4": 3}}, {"game_role_card_team": {"0": 2, "4": 1}},
        {"game_role_card_team": {"0": 3, "4": 2}}]}})");
    lumen::Array* team = core_->get_my_card_team_list();
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(h->results[0]->get_reuslt_data_object(), team);  // the same array
    for (int i = 0; i < 3; ++i) EXPECT_EQ(team->at<role_card_team_pObject>(i)->get_team_position(), i + 1);
    // An empty team reply leaves the team and hands over an empty list.
    query(R"({"action_type": 11, "data": {"ret": 0, "list": []}})");
    EXPECT_EQ(core_->get_my_card_team_list(), team);
    auto* empty = lumen::as<lumen::Array>(h->results[1]->get_reuslt_data_object());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->count(), 0u);
    queries_->un_register_target_query_card_team_list(h.get());

    // A refused role or item query leaves the state as it was.
    role_pObject* role = core_->get_my_role_info();
    query(R"({"action_type": 2, "data": {"ret": 100003}})");
    EXPECT_EQ(core_->get_my_role_info(), role);
    query(R"({"action_type": 2, "data": {"ret": 0, "game_role": {"0": 1, "3": 6}}})");
    EXPECT_EQ(core_->get_my_role_info()->get_level(), 6);
    query(R"({"action_type": 12, "data": {"ret": 0, "list": [{"game_item": {"0": 1, "2": 31, "3": 4}}]}})");
    lumen::Array* items = core_->get_my_item_list();
    ASSERT_NE(items, nullptr);
    query(R"({"action_type": 12, "data": {"ret": 100003}})");
    EXPECT_EQ(core_->get_my_item_list(), items);
    // An item by id without its record is left out.
    query(R"({"action_type": 13, "data": {"ret": 0, "list": [{"game_item": {"0": 2, "3": 1}}, {"other": 1}]}})");
    EXPECT_EQ(core_->get_my_item_list()->count(), 2u);

    // The role detail: the state and the handlers get separate records.
    auto d = handler("d");
    queries_->register_target_query_role_detail(d.get(), kHeard);
    query(R"({"action_type": 3, "data": {"ret": 0, "game_role_detail": {"0": 1, "5": 60}}})");
    ASSERT_NE(core_->get_my_role_detail(), nullptr);
    EXPECT_EQ(core_->get_my_role_detail()->get_max_card(), 60);
    EXPECT_NE(d->results[0]->get_reuslt_data_object(), core_->get_my_role_detail());
    queries_->un_register_target_query_role_detail(d.get());

    // A step runs without a handler: the cards by id merge and notify once.
    lumen::RefPtr<NotificationRecorder> cards = NotificationRecorder::create({ROLE_CARD_LIST_CHANGE});
    query(R"({"action_type": 14, "data": {"ret": 0, "list": [{"game_card": {"0": 5, "2": 10013}},
        {"game_card": {"0": 6, "2": 10024}}]}})");
    ASSERT_NE(core_->get_my_card_list(), nullptr);
    EXPECT_EQ(core_->get_my_card_list()->count(), 2u);
    EXPECT_EQ(core_->get_card_by_id(6)->get_card_type(), 10024);
    EXPECT_EQ(cards->count(ROLE_CARD_LIST_CHANGE), 1u);

    // Id lists and the battle id.
    auto ids = handler("ids");
    queries_->register_target_query_role_card_list(ids.get(), kHeard);
    queries_->register_target_query_role_in_battle(ids.get(), kHeard);
    query(R"({"action_type": 5, "data": {"ret": 0, "list": [5, 6, "x"]}})");
    query(R"({"action_type": 15, "data": {"ret": 0}})");
    auto* list = lumen::as<lumen::Array>(ids->results[0]->get_reuslt_data_object());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 2u);
    EXPECT_EQ(lumen::as<lumen::Integer>(ids->results[1]->get_reuslt_data_object())->value(), 0);
    queries_->un_register_target_query_role_card_list(ids.get());
    queries_->un_register_target_query_role_in_battle(ids.get());
}

// A list reply makes one record per object, array or integer element, each
// from the element's member as its text reads: an object, a text holding
// one, or (for a number) the element itself; an empty record without it.
TEST_F(RequestManagerTest, ListRepliesMakeOneRecordPerElement) {
    auto cardIds = [this] {
        std::vector<int> out;
        for (lumen::Ref* card : *core_->get_my_card_list()) out.push_back(static_cast<card_pObject*>(card)->get_id());
        return out;
    };
    query(R"({"action_type": 14, "data": {"ret": 0, "list": [{"game_card": {"0": 5}},
        {"game_card": "{\"0\": 6}"}, {"game_card": 7, "0": 11}, {"other": 1}, {"game_card": ""}, [1], 3,
        "skipped", 2.5, null, true]}})");
    ASSERT_NE(core_->get_my_card_list(), nullptr);
    EXPECT_EQ(cardIds(), (std::vector<int>{5, 6, 11, 0, 0, 0, 0}));
    // A payload given as text is read from the text.
    core_->set_my_card_list(nullptr);
    query(R"({"action_type": 14, "data": {"ret": 0, "list": "[{\"game_card\": {\"0\": 12}}]"}})");
    EXPECT_EQ(cardIds(), (std::vector<int>{12}));

    // Items by id leave out the elements without their member.
    auto h = handler("h");
    queries_->register_target_query_role_item_list_ids(h.get(), kHeard);
    query(R"({"action_type": 13, "data": {"ret": 0, "list": [{"game_item": {"0": 1, "3": 4}}, {"x": 1}, 3,
        {"game_item": "{\"0\": 2}"}, {"game_item": 4, "0": 9}, {"game_item": null}]}})");
    auto* items = lumen::as<lumen::Array>(h->results.at(0)->get_reuslt_data_object());
    ASSERT_NE(items, nullptr);
    std::vector<int> itemIds;
    for (lumen::Ref* item : *items) itemIds.push_back(static_cast<item_pObject*>(item)->get_id());
    EXPECT_EQ(itemIds, (std::vector<int>{1, 2, 9}));
    EXPECT_EQ(items->at<item_pObject>(0)->get_item_count(), 4);
    queries_->un_register_target_query_role_item_list_ids(h.get());
}

TEST_F(RequestManagerTest, PushReceiversApplyTheChangeSetBeforeTheirTarget) {
    lumen::RefPtr<NotificationRecorder> changes = NotificationRecorder::create({ROLE_INFO_CHANGE});
    auto first = handler("first");
    auto second = handler("second");
    // Targets get the push itself (so no result: -99).
    first->during = [&] { calls_.push_back("changes " + std::to_string(changes->count(ROLE_INFO_CHANGE))); };
    second->during = first->during;
    // Owners retain their receivers and let them go with releaseLogic.
    BattPushLogic* a = BattPushLogic::create();
    BattPushLogic* b = BattPushLogic::create();
    BattPushLogic* idle = BattPushLogic::create();  // no target: drops pushes
    for (BattPushLogic* receiver : {a, b, idle}) receiver->retain();
    a->addTargetWithActionFor(first.get(), kOther);
    log_.clear();
    log_.expectCheck("BattPushLogic.cpp", "addTargetWithActionFor");
    a->addTargetWithActionFor(first.get(), kHeard);  // a second time: reported, replaced
    EXPECT_TRUE(log_.contains("已经添加过了addTargetWithActionFor"));
    b->addTargetWithActionFor(second.get(), kHeard);

    SocketManager::getInstance()->returnPushMessage(R"({"action_type": 2, "data": {"n_n": 1, "game_role": {"9": 5}}})");
    EXPECT_EQ(calls_, (std::vector<std::string>{"first -99", "changes 1", "second -99", "changes 2"}));
    EXPECT_EQ(gold(), 5);

    a->releaseLogic();
    b->releaseLogic();
    calls_.clear();
    SocketManager::getInstance()->returnPushMessage(R"({"action_type": 2, "data": {"game_role": {"9": 6}}})");
    EXPECT_TRUE(calls_.empty());
    EXPECT_EQ(gold(), 5);  // only a receiver without a target: not applied
    idle->releaseLogic();
}

TEST_F(RequestManagerTest, FreedTargetsAreForgotten) {
    auto kept = handler("kept");
    auto* gone = new Handler(&calls_, "gone");  // one owner, not in the pool
    auto* victim = new Handler(&calls_, "victim");
    actions_->register_target_action_upgrade_card_level(gone, kHeard);
    actions_->register_target_action_upgrade_card_level(kept.get(), kHeard);
    actions_->register_target_action_upgrade_card_level(victim, kHeard);
    queries_->register_target_query_test(gone, kHeard);
    gone->release();  // freed without un-registering
    // A handler frees a target that comes later in the same walk.
    kept->during = [&] { victim->release(); };

    const std::string reply = R"({"action_type": 9, "data": {"ret": 0}})";
    SocketManager* sockets = SocketManager::getInstance();
    sockets->returnActionMessage(actions_->get_logic()->getDwNetMsgNumber(), reply);
    sockets->returnQueryMessage(queries_->get_logic()->getDwNetMsgNumber(),
                                R"({"action_type": 1, "data": {"ret": 0}})");
    EXPECT_EQ(calls_, (std::vector<std::string>{"kept 0"}));
    EXPECT_TRUE(log_.contains("ActionManage invo_array 2"));  // gone's record was dropped
    EXPECT_EQ(log_.checks(), 0u);

    kept->during = nullptr;
    log_.clear();
    calls_.clear();
    sockets->returnActionMessage(actions_->get_logic()->getDwNetMsgNumber(), reply);
    EXPECT_EQ(calls_, (std::vector<std::string>{"kept 0"}));
    EXPECT_TRUE(log_.contains("ActionManage invo_array 1"));

    // A new target at a freed one's address is a new registration, with
    // its own handler, after the live ones.
    auto* first = new ReusedHandler(&calls_, "first");
    actions_->register_target_action_upgrade_card_level(first, kHeard);
    first->release();
    auto* second = new ReusedHandler(&calls_, "second");
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(g_handlerSlot));
    actions_->register_target_action_upgrade_card_level(second, kOther);
    calls_.clear();
    sockets->returnActionMessage(actions_->get_logic()->getDwNetMsgNumber(), reply);
    EXPECT_EQ(calls_, (std::vector<std::string>{"kept 0", "second other"}));
    actions_->un_register_target_action_upgrade_card_level(second);
    second->release();
}

TEST_F(RequestManagerTest, RemoveTargetEverywhereDropsEveryKeyOfBothManagers) {
    auto screen = handler("screen");
    auto other = handler("other");
    actions_->register_target_action_upgrade_card_level(screen.get(), kHeard);
    actions_->register_target_action_set_team_leader(screen.get(), kHeard);
    actions_->register_target_action_upgrade_card_level(other.get(), kHeard);
    queries_->register_target_query_test(screen.get(), kHeard);
    queries_->register_target_query_role_log(screen.get(), kHeard);
    queries_->register_target_query_role_log(other.get(), kHeard);

    RequestManager::removeTargetEverywhere(screen.get());
    RequestManager::removeTargetEverywhere(nullptr);  // nothing
    auto replyToAll = [&] {
        action(R"({"action_type": 9, "data": {"ret": 0}})");
        action(R"({"action_type": 35, "data": {"ret": 0}})");
        query(R"({"action_type": 1, "data": {"ret": 0}})");
        query(R"({"action_type": 4, "data": {"ret": 0}})");
    };
    replyToAll();
    EXPECT_EQ(calls_, (std::vector<std::string>{"other 0", "other 0"}));

    // Back on the stage, the screen registers again as new.
    actions_->register_target_action_set_team_leader(screen.get(), kHeard);
    calls_.clear();
    replyToAll();
    EXPECT_EQ(calls_, (std::vector<std::string>{"other 0", "screen 0", "other 0"}));
}

TEST_F(RequestManagerTest, AReceiverWhoseTargetWasFreedAppliesAndCallsNothing) {
    lumen::RefPtr<NotificationRecorder> changes = NotificationRecorder::create({ROLE_INFO_CHANGE});
    BattPushLogic* orphan = BattPushLogic::create();
    orphan->retain();
    auto* gone = new Handler(&calls_, "gone");
    orphan->addTargetWithActionFor(gone, kHeard);
    gone->release();

    const std::string push = R"({"action_type": 2, "data": {"game_role": {"9": 5}}})";
    SocketManager::getInstance()->returnPushMessage(push);
    EXPECT_TRUE(calls_.empty());
    EXPECT_EQ(gold(), 100);
    EXPECT_EQ(changes->count(ROLE_INFO_CHANGE), 0u);

    // Beside a live receiver the change set is applied once, by that one.
    auto live = handler("live");
    BattPushLogic* receiver = BattPushLogic::create();
    receiver->retain();
    receiver->addTargetWithActionFor(live.get(), kHeard);
    SocketManager::getInstance()->returnPushMessage(push);
    EXPECT_EQ(calls_, (std::vector<std::string>{"live -99"}));
    EXPECT_EQ(gold(), 5);
    EXPECT_EQ(changes->count(ROLE_INFO_CHANGE), 1u);
    orphan->releaseLogic();
    receiver->releaseLogic();
    EXPECT_EQ(log_.checks(), 0u);
}

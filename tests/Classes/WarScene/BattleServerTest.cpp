// The battle's push queue against the bundled game server over loopback:
// each kind of push from the server becomes its record, its post or its
// world-boss line.
#include <iterator>
#include <string>
#include <vector>

#include <json/value.h>

#include "Logic/WorldBossLogic.h"
#include "NotificationNames.h"
#include "Protocol/SocketManager.h"
#include "Util/NodexJson.h"
#include "WarScene/BattlePushData.h"
#include "WarScene/BattleResultObject.h"
#include "WarScene/BattleServer.h"
#include "WarScene/BattleStageResultObject.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/base/WeakPtr.h"
#include "server/testmode/TestGameServer.h"
#include "support/GameTest.h"
#include "support/NotificationRecorder.h"

namespace {

Json::Value json(const std::string& text) {
    Json::Value value;
    NodexJson::parse(text, value);
    return value;
}

// What each queued record is, with the number that tells it apart.
std::vector<std::string> describe(lumen::Array* records) {
    std::vector<std::string> out;
    for (lumen::Ref* item : *records) {
        // The casts are tried in turn, and a record of none of the three types becomes "other", so
        // an unexpected one still takes its slot and breaks the comparison instead of vanishing
        // from it.
        if (auto* action = dynamic_cast<BattlePushData*>(item)) {
            out.push_back("action " + std::to_string(action->get_push_number()));
        } else if (auto* stage = dynamic_cast<BattleStageResultObject*>(item)) {
            out.push_back("stage " + std::to_string(stage->get_stage_result_id()));
        } else if (auto* result = dynamic_cast<BattleResultObject*>(item)) {
            out.push_back("result " + std::to_string(result->get_battle_result_rst()));
        } else {
            out.push_back("other");
        }
    }
    return out;
}

}  // namespace

// Joins the launched client to a game server running inside the test and lets a battle queue
// listen on that connection. A test sends pushes from the server side, pumps the network until the
// queue has grown as expected, then compares the queue as text through describe().
class BattleServerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        launch();
        setAsideLoginScreen();
        SocketManager* sockets = SocketManager::getInstance();
        sockets->connectionIPAndPort("127.0.0.1", server_.port());
        // Both ends are waited for: the client's flag tells only that its side is connected, while
        // a push needs the server to have taken the connection as well.
        ASSERT_TRUE(pumpNetworkUntil([&] { return sockets->get_is_connection(); }));
        ASSERT_TRUE(server_.waitForConnections(1));
        battle_ = BattleServer::create();
    }
    // The queue goes while the network is still there: its receiver leaves
    // the socket manager's push list as it is freed.
    void TearDown() override {
        battle_ = nullptr;
        GameTest::TearDown();
    }

    // A failed ASSERT in a helper returns from the helper alone, so the test goes on after it with
    // the failure recorded.
    void push(int kind, const std::string& data) { ASSERT_TRUE(server_.push(kind, json(data))); }
    // Pushes an action after what was pushed before and waits for `server`
    // to queue it: every earlier push has been handled by then.
    void settle(BattleServer* server, int number = 99) {
        // The wait ends as soon as the list grows past this count, so a record still on its way
        // from an earlier push would end it too soon. Call this only after pushes that add nothing
        // to this list, or after those that do have been waited for.
        const size_t queued = server->get_push_reuslt_list()->count();
        push(BattleServer::kPushAction, "{\"n_n\": " + std::to_string(number) + "}");
        ASSERT_TRUE(pumpNetworkUntil([&] { return server->get_push_reuslt_list()->count() > queued; }));
    }

    static bool listed(BattPushLogic* receiver) {
        return SocketManager::getInstance()->get_pushList()->indexOf(receiver) != lumen::Array::npos;
    }

    // Declared before the queue, so it is destroyed after it; TearDown has let the queue go by
    // then anyway.
    gameserver::TestGameServer server_;
    lumen::RefPtr<BattleServer> battle_;
};

TEST_F(BattleServerTest, ActionsStageResultsAndResultsQueueInArrivalOrder) {
    // The kinds are written as plain numbers here: 1 becomes an action, 4 a stage result and 2 the
    // result of the whole battle. Two actions with a stage result between them show that the types
    // share one list and are not grouped.
    push(1, R"({"n_n": 1, "tar_l": [{"po": 2, "hp": 10}]})");
    push(4, R"({"i": 1})");
    push(1, R"({"n_n": 2})");
    push(2, R"({"rst": 1, "g": 30})");
    ASSERT_TRUE(pumpNetworkUntil([&] { return battle_->get_push_reuslt_list()->count() == 4; }));
    EXPECT_EQ(describe(battle_->get_push_reuslt_list()),
              (std::vector<std::string>{"action 1", "stage 1", "action 2", "result 1"}));
    // Beyond the order, one nested list and one number are read back to show that the records
    // carry the pushed data: a single target, and 30 gold from "g".
    auto* first = battle_->get_push_reuslt_list()->at<BattlePushData>(0);
    EXPECT_EQ(first->get_tar_list()->count(), 1u);
    EXPECT_EQ(battle_->get_push_reuslt_list()->at<BattleResultObject>(3)->get_battle_result_gold(), 30);
}

TEST_F(BattleServerTest, KindsThatAreNoBattleRecordsAreLoggedAndDropped) {
    // Emptied first, so that the message looked for below can come only from these pushes.
    log_.clear();
    push(3, R"({"n_n": 5})");
    push(7, R"({"n_n": 6})");
    // A dropped push leaves nothing to wait for, so the action queued behind the two is the proof
    // that they were handled.
    settle(battle_.get());
    EXPECT_EQ(describe(battle_->get_push_reuslt_list()), (std::vector<std::string>{"action 99"}));
    EXPECT_TRUE(log_.contains("not support push "));
    EXPECT_EQ(battle_->get_world_boss_push_reuslt_list()->count(), 0u);
}

TEST_F(BattleServerTest, AWorldBossAwardIsPostedOnlyWithItsAwardIds) {
    struct Case {
        const char* name;
        const char* data;
        bool posted;
        std::vector<int> ids;
    };
    // Ids count only inside boss_battle_award, so the list at the top level of the first case
    // posts nothing. Both the award and its id list may also come as text holding JSON: the last
    // case wraps one in the other and still gives 7.
    const Case cases[] = {
        {"no award", R"({"awd_lst": [1]})", false, {}},
        {"empty award text", R"({"boss_battle_award": ""})", false, {}},
        {"award without ids", R"({"boss_battle_award": {"id": 4}})", false, {}},
        {"empty ids text", R"({"boss_battle_award": {"awd_lst": ""}})", false, {}},
        {"ids", R"({"boss_battle_award": {"awd_lst": [3, 5]}})", true, {3, 5}},
        {"ids as text", R"({"boss_battle_award": "{\"awd_lst\": \"[7]\"}"})", true, {7}},
    };
    lumen::RefPtr<NotificationRecorder> posts = NotificationRecorder::create({world_boss_result_callback});
    WorldBossLogic* boss = WorldBossLogic::share();  // keeps the ids of the last award
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder serves all the cases, so the count below has to start from zero in each.
        posts->clear();
        push(5, c.data);
        settle(battle_.get());
        ASSERT_EQ(posts->count(world_boss_result_callback), c.posted ? 1u : 0u);
        if (!c.posted) continue;
        auto* list = lumen::as<lumen::Array>(posts->posts()[0].object.get());
        ASSERT_NE(list, nullptr);
        std::vector<int> ids;
        for (lumen::Ref* id : *list) ids.push_back(lumen::as<lumen::Integer>(id)->value());
        EXPECT_EQ(ids, c.ids);
        // Compares pointers: the posted list is the very one the world boss logic keeps, not a
        // copy with the same ids.
        EXPECT_EQ(boss->get_world_boss_reuslt_list(), list);
    }
    // Each case settled once, so the six cases leave six marker actions and nothing else.
    EXPECT_EQ(describe(battle_->get_push_reuslt_list()),
              std::vector<std::string>(std::size(cases), "action 99"));  // no award is queued
}

TEST_F(BattleServerTest, WorldBossDamageLinesKeepTheNameTheDamageAndTheLifeLeft) {
    push(6, R"({"a_n": "Ann", "damage": 340, "b_l_l": 9000})");
    push(6, R"({"damage": 20, "b_l_l": 8980})");  // no name
    push(6, R"({"a_n": 5, "damage": "7"})");      // values of another kind
    settle(battle_.get());
    lumen::Array* lines = battle_->get_world_boss_push_reuslt_list();
    ASSERT_EQ(lines->count(), 3u);
    std::vector<std::string> seen;
    for (lumen::Ref* item : *lines) {
        auto* line = lumen::as<lumen::Dictionary>(item);
        seen.push_back(line->get<lumen::String>(BattleServer::kDamageName)->text() + " " +
                       std::to_string(line->get<lumen::Integer>(BattleServer::kDamageAmount)->value()) + " " +
                       std::to_string(line->get<lumen::Integer>(BattleServer::kDamageHp)->value()));
    }
    // What is absent or of another type falls back to an empty name or to 0. The third push has a
    // number for a name, text for the damage and no life left, so it reads as " 0 0" and is still
    // listed.
    EXPECT_EQ(seen, (std::vector<std::string>{"Ann 340 9000", " 20 8980", " 0 0"}));
    EXPECT_EQ(describe(battle_->get_push_reuslt_list()), (std::vector<std::string>{"action 99"}));
}

TEST_F(BattleServerTest, TwoServersBothHearEveryPushAndADestroyedOneHearsNoMore) {
    lumen::RefPtr<BattleServer> second = BattleServer::create();
    push(1, R"({"n_n": 1})");
    push(4, R"({"i": 2})");
    ASSERT_TRUE(pumpNetworkUntil(
        [&] { return battle_->get_push_reuslt_list()->count() == 2 && second->get_push_reuslt_list()->count() == 2; }));
    EXPECT_EQ(describe(second->get_push_reuslt_list()), (std::vector<std::string>{"action 1", "stage 2"}));
    EXPECT_EQ(describe(battle_->get_push_reuslt_list()), describe(second->get_push_reuslt_list()));

    // The destroyed server's receiver leaves the push list with it and is
    // freed.
    BattPushLogic* gone = second->get_push_logic();
    EXPECT_TRUE(listed(gone));
    // Taken while both receivers are listed, so that the check after the release shows exactly one
    // entry gone and the other queue's receiver left in place.
    const size_t receivers = SocketManager::getInstance()->get_pushList()->count();
    // A weak pointer does not keep the receiver alive, so it can tell when the receiver is really
    // freed.
    lumen::WeakPtr<lumen::Ref> watch(gone);
    second = nullptr;
    EXPECT_FALSE(listed(gone));
    EXPECT_EQ(SocketManager::getInstance()->get_pushList()->count(), receivers - 1);
    stepFrames(1);  // the autorelease pool lets go of what it held
    EXPECT_EQ(watch.get(), nullptr);
    // The remaining queue must still hear pushes after the other one has left the list.
    settle(battle_.get());
    EXPECT_EQ(describe(battle_->get_push_reuslt_list()),
              (std::vector<std::string>{"action 1", "stage 2", "action 99"}));
}

TEST_F(BattleServerTest, ANewReceiverReplacesTheKeptOneOnThePushList) {
    BattPushLogic* first = battle_->get_push_logic();
    lumen::WeakPtr<lumen::Ref> watch(first);
    BattPushLogic* other = BattPushLogic::create();
    battle_->set_push_logic(other);
    EXPECT_FALSE(listed(first));
    EXPECT_TRUE(listed(other));
    // Replacing a receiver takes the old one off the push list, so setting the current one again
    // is the case where it could remove itself.
    battle_->set_push_logic(other);  // the same again: kept
    EXPECT_TRUE(listed(other));
    stepFrames(1);
    EXPECT_EQ(watch.get(), nullptr);
    EXPECT_EQ(battle_->get_push_logic(), other);
}

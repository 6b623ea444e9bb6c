// The battle and competition logic over loopback against the test server
// with scripted replies: the request of each sender, what each reply caches
// and posts, the errors, the tower log asked again after a reset or sweep,
// battles opened by launch replies and by the in-battle answer at game
// entry, the tower reads across local midnight, and the object's
// registration and release.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GameData/LoadConfig.h"
#include "GameLayer.h"
#include "Logic/IndianaLogic.h"
#include "MsgObject/BaseReusltData.h"
#include "NotificationNames.h"
#include "PoCpp/battle_pass_level_rank_pObject.h"
#include "PoCpp/other_role_pObject.h"
#include "Protocol/ActionManage.h"
#include "Protocol/QueryActionManage.h"
#include "WarScene/BattlefieldSceneLayer.h"
#include "support/NotificationRecorder.h"
#include "support/ScriptedServerTest.h"

namespace {

using gameserver::kAction;
using gameserver::kQuery;

constexpr int kMinute = 60;
constexpr int kHour = 3600;

using Request = LogicRequest<IndianaLogic>;

// clang-format off
const Request kTowerLog{kQuery, 20, KIND_KEY(QUERY_BATTLE_PASS_LEVEL_LOG),
    [](IndianaLogic* l) { l->query_battle_pass_level_log(); }, "{}"};
// The id handed to the sender must come back in the params, so the lambda passes 3 and the params
// hold the same 3. A sender that dropped its argument would fail the comparison.
const Request kSnatch{kQuery, 27, KIND_KEY(QUERY_QUERY_ROB_ROLE),
    [](IndianaLogic* l) { l->query_indiana(3); }, R"({"id": 3})"};
const Request kTowerRank{kQuery, 21, KIND_KEY(QUERY_BATTLE_PASS_LEVEL_RANK_LIST),
    [](IndianaLogic* l) { l->query_battle_pass_level_rank_list(); }, "{}"};
const Request kReset{kAction, 19, KIND_KEY(ACTION_BATTLE_PASS_LEVEL_RESET),
    [](IndianaLogic* l) { l->action_battle_pass_level_reset(); }, "{}"};
const Request kSweep{kAction, 20, KIND_KEY(ACTION_BATTLE_PASS_LEVEL_WIPE),
    [](IndianaLogic* l) { l->action_battle_pass_level_wipe(7); }, R"({"id": 7})"};
const Request kSweepAward{kAction, 21, KIND_KEY(ACTION_BATTLE_PASS_LEVEL_WIPE_GET_AWARD),
    [](IndianaLogic* l) { l->action_battle_pass_level_wipe_get_award(); }, "{}"};
const Request kEnemies{kQuery, 23, KIND_KEY(QUERY_RELATION_ENEMY_LIST),
    [](IndianaLogic* l) { l->query_relation_enemy_list(); }, "{}"};
const Request kArena{kQuery, 29, KIND_KEY(QUERY_QUERY_ARENA_CAN_CHALLENGE),
    [](IndianaLogic* l) { l->query_arena_can_challenge(); }, "{}"};
const Request kArenaTop{kQuery, 28, KIND_KEY(QUERY_QUERY_ARENA_TOP),
    [](IndianaLogic* l) { l->query_arena_top(); }, "{}"};
const Request kInBattle{kQuery, 15, KIND_KEY(QUERY_ROLE_IN_BATTLE),
    [](IndianaLogic* l) { l->query_role_in_battle(); }, "{}"};
const Request kRankAward{kAction, 32, KIND_KEY(ACTION_GET_RANK_AWARD),
    [](IndianaLogic* l) { l->action_rank_reward(); }, "{}"};
// The launches, one per battle type.
const Request kLaunchRob{kAction, 100, KIND_KEY(ACTION_BATTLE_LAUNCH_BATTLE),
    [](IndianaLogic* l) { l->action_battle_rob(41, 2, 5); },
    R"({"battle_type": 1, "battle_target": 41, "invide_account_id": 0, "role_rob": 2, "rob_tp": 5})"};
// All the launches travel as action kind 100 under one key, so only the params tell them apart.
// The second argument goes out as invide_account_id, and the two rob fields are sent as 0 instead
// of being left out.
const Request kLaunchCopy{kAction, 100, KIND_KEY(ACTION_BATTLE_LAUNCH_BATTLE),
    [](IndianaLogic* l) { l->action_battle_copy(1003, 808); },
    R"({"battle_type": 2, "battle_target": 1003, "invide_account_id": 808, "role_rob": 0, "rob_tp": 0})"};
const Request kLaunchTower{kAction, 100, KIND_KEY(ACTION_BATTLE_LAUNCH_BATTLE),
    [](IndianaLogic* l) { l->action_battle_pass_level(12); },
    R"({"battle_type": 3, "battle_target": 12, "invide_account_id": 0, "role_rob": 0, "rob_tp": 0})"};
// The arena launch is battle type 5; types 1, 2 and 3 are the launches above. The number is part
// of what the server receives, so it has to stay in step with the sender.
const Request kLaunchArena{kAction, 100, KIND_KEY(ACTION_BATTLE_LAUNCH_BATTLE),
    [](IndianaLogic* l) { l->action_battle_arena(77); },
    R"({"battle_type": 5, "battle_target": 77, "invide_account_id": 0, "role_rob": 0, "rob_tp": 0})"};
// clang-format on

// The battle pages on the in-game root.
std::vector<BattlefieldSceneLayer*> battlePages(GameLayer* game) {
    // During a page swap the outgoing page is still a child of the root, so the list can hold two
    // pages for a while. Callers that want exactly one have to let the swap finish first.
    std::vector<BattlefieldSceneLayer*> pages;
    for (lumen::Node* child : game->children()) {
        if (auto* page = dynamic_cast<BattlefieldSceneLayer*>(child)) pages.push_back(page);
    }
    return pages;
}

// The tests compare the recorded names as exact lists, and such a comparison can only speak for
// the names registered here. A notification added to the logic needs its name in this list, or an
// unwanted post of it goes unnoticed.
const std::vector<std::string> kNotifications = {BATTLE_PASS_LEVEL_LOG_NOTIFITION,
                                                 BATTLE_PASS_LEVEL_RANK_NOTIFICATION,
                                                 BATTLE_ROB_NOTIFICATION,
                                                 RELATION_ENEMY_NOTIFICATION,
                                                 ARENA_CHALLAGE_NOTIFICATION,
                                                 ARENA_TOP_NOTIFICATION,
                                                 rank_reward_callback,
                                                 INDIANALOGIC_BATTLE_INFO_NOTIFICATION,
                                                 INDIANALOGIC_BATTLE_IN_NOTIFICATION};

}  // namespace

// Fixture for the battle logic. On top of the shared logic fixture it records the notifications
// above and keeps an answer ready for battle pages, which ask the server on their own once they
// are open.
class IndianaLogicTest : public LogicTest<IndianaLogic> {
protected:
    void SetUp() override {
        LogicTest::SetUp();
        record(kNotifications);
        // Scripted for every test up front, because any test that opens a battle page sets off
        // this query without sending it itself.
        script(kQuery, 16, json(kBattleInfo));
    }
    void TearDown() override {
        // The battle is left first, while the fixture is still standing; the base tear-down comes
        // after it.
        leaveBattle();
        LogicTest::TearDown();
    }
};

// Each case scripts one reply, sends its request and expects exactly one notification. The check
// then reads the getters and the posted object, so it covers both what was stored and what
// listeners are handed.
TEST_F(IndianaLogicTest, EachReplyIsCachedAndPosted) {
    struct Case {
        // A reference is enough, since the requests are constants at namespace scope and outlive
        // the table.
        const Request& request;
        const char* data;
        const char* notification;
        std::function<void(IndianaLogic*, lumen::Ref* payload)> check;
    };
    const Case cases[] = {
        {kTowerLog, R"({"ret": 0, "game_battle_pass_level_log": {"0": 1, "2": 4, "6": 9}})",
         BATTLE_PASS_LEVEL_LOG_NOTIFITION,
         [](IndianaLogic* l, lumen::Ref* payload) {
             // This post carries no object, so a listener has to read the log back from the logic.
             EXPECT_EQ(payload, nullptr);
             // Key "2" of the record is the current level and key "6" the highest one, so this
             // reply gives 4 and 9.
             EXPECT_EQ(l->get_battle_pass_level_curr(), 4);
             EXPECT_EQ(l->get_battle_pass_level_max(), 9);
             // The rewards are those of the next level to pass.
             battle_pass_levelObject* next = LoadConfig::load_battle_pass_level(5);
             // The current level is 4, so the rewards come from row 5. A failed assertion here
             // leaves only the lambda, and the loop goes on with the next case.
             ASSERT_NE(next, nullptr);
             EXPECT_EQ(l->get_battle_pass_level_reward_gold(), next->getbattle_pass_level_award_gold());
             EXPECT_EQ(l->get_battle_pass_level_reward_exp(), next->getbattle_pass_level_award_card_exp());
             EXPECT_EQ(l->get_battle_pass_level_reward_stone(), next->getbattle_pass_level_award_stone());
         }},
        {kSnatch, R"({"ret": 0, "list": [{"role": {"0": 7, "1": "Ann"}}, {"role": {"0": 8}}]})",
         BATTLE_ROB_NOTIFICATION,
         [](IndianaLogic* l, lumen::Ref* payload) {
             EXPECT_EQ(payload, nullptr);
             // The second role has no name in the reply, and it still has to appear in the list.
             EXPECT_EQ(valuesOf(l->get_rob_role_list(), &other_role_pObject::get_id), (std::vector<int>{7, 8}));
         }},
        {kTowerRank,
         R"({"ret": 0, "list": [{"game_battle_pass_level_rank": {"0": 31, "2": 1}},
                                {"game_battle_pass_level_rank": {"0": 32, "2": 2}}]})",
         BATTLE_PASS_LEVEL_RANK_NOTIFICATION,
         [](IndianaLogic* l, lumen::Ref* payload) {
             EXPECT_EQ(valuesOf(l->get_battle_pass_level_rank_list(), &battle_pass_level_rank_pObject::get_id),
                       (std::vector<int>{31, 32}));
             // Unlike the tower log, the rank list is posted with its payload: the very array the
             // logic has cached, not another one with equal contents.
             EXPECT_EQ(payload, l->get_battle_pass_level_rank_list());
         }},
        {kEnemies, R"({"ret": 0, "list": [{"role": {"0": 4}}, {"role": {"0": 5}}]})", RELATION_ENEMY_NOTIFICATION,
         [](IndianaLogic* l, lumen::Ref*) {
             EXPECT_EQ(valuesOf(l->get_relation_enemy_list(), &other_role_pObject::get_id), (std::vector<int>{4, 5}));
         }},
        // The opponents A, B, C are kept as C, B, A.
        {kArena,
         R"({"ret": 0, "arena": {"game_arena_role": {"0": 3, "4": 17},
             "query_role_list": [{"role": {"0": 1, "1": "A"}}, {"role": {"0": 2, "1": "B"}},
                                 {"role": {"0": 3, "1": "C"}}]}})",
         ARENA_CHALLAGE_NOTIFICATION,
         [](IndianaLogic* l, lumen::Ref*) {
             EXPECT_EQ(valuesOf(l->get_arena_challange(), &other_role_pObject::get_id), (std::vector<int>{3, 2, 1}));
             ASSERT_NE(l->get_arena_role_object(), nullptr);
             // The player's own standing comes in the same reply beside the opponents. Key "4" of
             // that record holds the rank, here 17.
             EXPECT_EQ(l->get_arena_role_object()->get_current_rank(), 17);
         }},
        // Highest rank value first.
        {kArenaTop,
         R"({"ret": 0, "list": [{"role": {"0": 1, "5": 5}}, {"role": {"0": 2, "5": 9}}, {"role": {"0": 3, "5": 7}}]})",
         ARENA_TOP_NOTIFICATION,
         [](IndianaLogic* l, lumen::Ref*) {
             // The roles 1, 2 and 3 arrive with the values 5, 9 and 7 under key "5", so sorting
             // from the highest down gives 2, 3, 1.
             EXPECT_EQ(valuesOf(l->get_arena_top_list(), &other_role_pObject::get_id), (std::vector<int>{2, 3, 1}));
         }},
        {kRankAward, R"({"ret": 0})", rank_reward_callback,
         [](IndianaLogic*, lumen::Ref* payload) { EXPECT_EQ(payload, nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.key);
        script(c.request.frame, c.request.kind, json(c.data));
        // Cleared for each case, so that the list compared below holds this reply's posts alone.
        recorder_->clear();
        expectSent(send(c.request), c.request);
        // This has to be an assertion that ends the test, because the next line reads the first
        // post.
        ASSERT_EQ(recorder_->names(), (std::vector<std::string>{c.notification}));
        c.check(logic_, recorder_->posts()[0].object.get());
    }
}

// Every kind of request fails once with caches already filled. After each failure a second,
// successful request is sent; if the failed one had triggered a query of its own, the server would
// have seen that first and the comparison would fail.
TEST_F(IndianaLogicTest, AFailedReplyShowsTheAlertKeepsTheCacheAndGoesNoFurther) {
    GameLayer* game = showGame();
    // Entering the game asks whether a battle is running, and the answer can post. Those posts
    // must not count against the failures below.
    recorder_->clear();
    // What earlier replies left.
    auto* log = battle_pass_level_log_pObject::createFromJson(R"({"0": 1, "2": 4})");
    // One array for each cached list. They are all empty, but the checks at the end compare
    // pointers, so a list stored in the wrong place would still show.
    lumen::Array* lists[] = {lumen::Array::create(), lumen::Array::create(), lumen::Array::create(),
                             lumen::Array::create(), lumen::Array::create()};
    auto* standing = arena_role_pObject::createFromJson(R"({"0": 1})");
    logic_->set_battle_pass_level_log(log);
    logic_->set_battle_pass_level_rank_list(lists[0]);
    logic_->set_rob_role_list(lists[1]);
    logic_->set_relation_enemy_list(lists[2]);
    logic_->set_arena_challange(lists[3]);
    logic_->set_arena_role_object(standing);
    logic_->set_arena_top_list(lists[4]);
    // A later request the server must see next: nothing was sent in between.
    const Request& fence = kSweepAward;

    // One launch stands for all four here, since they share their kind and key and so their reply
    // handler.
    const Request* requests[] = {&kTowerLog,   &kSnatch,  &kTowerRank, &kLaunchCopy, &kReset,    &kSweep,
                                 &kSweepAward, &kEnemies, &kArena,     &kArenaTop,   &kInBattle, &kRankAward};
    const std::string text = errorText();
    // The alerts are not closed between requests, so they add up: after the third failure there
    // must be three. A failure that showed none or two would break the count.
    size_t shown = 0;
    for (const Request* request : requests) {
        SCOPED_TRACE(request->key);
        Json::Value error;
        error["ret"] = kErrorCode;
        error["battle_id"] = 77;  // an error opens no battle, whatever else the reply holds
        script(request->frame, request->kind, error);
        expectSent(send(*request), *request);
        EXPECT_EQ(alertTexts().size(), ++shown);
        EXPECT_EQ(alertTexts().back(), text);
        // The recorder is not cleared inside the loop, so this also covers the earlier failures
        // and the successful requests sent after them.
        EXPECT_TRUE(recorder_->posts().empty());

        // The success has to be scripted again each time, because the sweep award is itself among
        // the failing requests and its error reply would otherwise still be in force.
        script(fence.frame, fence.kind, json(R"({"ret": 0})"));
        expectSent(send(fence), fence);
    }
    // Same pointers as before the failures: an error must neither replace a cache nor empty it.
    EXPECT_EQ(logic_->get_battle_pass_level_log(), log);
    EXPECT_EQ(logic_->get_battle_pass_level_rank_list(), lists[0]);
    EXPECT_EQ(logic_->get_rob_role_list(), lists[1]);
    EXPECT_EQ(logic_->get_relation_enemy_list(), lists[2]);
    EXPECT_EQ(logic_->get_arena_challange(), lists[3]);
    EXPECT_EQ(logic_->get_arena_role_object(), standing);
    EXPECT_EQ(logic_->get_arena_top_list(), lists[4]);
    EXPECT_TRUE(battlePages(game).empty());
}

// A successful reset or sweep changes the tower record on the server, so the handler fetches the
// log again. Collecting the award sends no such query, which is shown by the next request the
// server sees.
TEST_F(IndianaLogicTest, AResetOrASweepAsksForTheTowerLogAgainAndTheSweepAwardDoesNot) {
    script(kQuery, 20, json(R"({"ret": 0, "game_battle_pass_level_log": {"0": 1, "2": 6}})"));
    struct Case {
        const Request& request;
        bool asksAgain;
    } cases[] = {{kReset, true}, {kSweep, true}, {kSweepAward, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.key);
        // With the log emptied first, the level 6 read below can only come from the new reply, not
        // from the case before.
        logic_->set_battle_pass_level_log(nullptr);
        recorder_->clear();
        // The count before sending is the index of the action itself. With 5 requests already
        // received, the action is number 5 counting from zero and the follow-up query number 6,
        // hence index + 1 below.
        const size_t index = server_.requests().size();
        if (c.asksAgain) {
            // The handler's own query brings the tower log back.
            auto action = exchange(QueryActionManage::shareManager(), kTowerLog.key, [&] { c.request.send(logic_); });
            // The exchange waits for the answer under the tower log's key, yet it hands back the
            // first request sent, which is the action.
            expectSent(action, c.request);
            expectSent(server_.waitForRequest(index + 1), kTowerLog);
            EXPECT_EQ(recorder_->names(), (std::vector<std::string>{BATTLE_PASS_LEVEL_LOG_NOTIFITION}));
            EXPECT_EQ(logic_->get_battle_pass_level_curr(), 6);
        } else {
            expectSent(send(c.request), c.request);
            // The arena request closes the case: had the award asked for the log, that query would
            // have reached the server before this one.
            expectSent(send(kArenaTop), kArenaTop);
            EXPECT_EQ(recorder_->names(), (std::vector<std::string>{ARENA_TOP_NOTIFICATION}));
            EXPECT_EQ(logic_->get_battle_pass_level_log(), nullptr);
        }
    }
}

// All four launches go through one reply handler, so each must open a page for the battle id it
// was given and then post once. The hook looks at the pages during the post itself, which proves
// the order; looking afterwards could not.
TEST_F(IndianaLogicTest, ALaunchReplyOpensTheBattleAtZ4ThenPosts) {
    GameLayer* game = showGame();
    recorder_->clear();
    // What the in-game root holds when the launch is told.
    std::vector<int> openedAtPost;
    recorder_->onPost = [&](const std::string& name, lumen::Ref*) {
        if (name != INDIANALOGIC_BATTLE_INFO_NOTIFICATION) return;
        // Collects every page, since the one from the previous launch may still be there when the
        // post comes.
        for (BattlefieldSceneLayer* page : battlePages(game)) openedAtPost.push_back(page->get_battle_id());
    };
    const Request* launches[] = {&kLaunchRob, &kLaunchCopy, &kLaunchTower, &kLaunchArena};
    // Incremented before use, so the battles are 77, 78, 79 and 80. Distinct ids keep a page left
    // from the previous launch from passing as the new one.
    int battle = 76;
    for (const Request* launch : launches) {
        // The params label the case, because the key is the same for all launches.
        SCOPED_TRACE(launch->params);
        Json::Value reply;
        reply["ret"] = 0;
        reply["battle_id"] = ++battle;
        script(kAction, 100, reply);
        recorder_->clear();
        openedAtPost.clear();
        expectSent(send(*launch), *launch);
        EXPECT_EQ(recorder_->names(), (std::vector<std::string>{INDIANALOGIC_BATTLE_INFO_NOTIFICATION}));
        // Opened before the post (the page it replaces may still be sliding out).
        EXPECT_NE(std::find(openedAtPost.begin(), openedAtPost.end(), battle), openedAtPost.end());
        // Lets the slide finish, so that the root's current layer is the new page and the old one
        // is gone when the pages are counted.
        advance(GameLayer::kSwapSeconds);
        auto* page = dynamic_cast<BattlefieldSceneLayer*>(game->getCurrLayer());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->get_battle_id(), battle);
        EXPECT_EQ(page->z(), IndianaLogic::kBattleZ);
        EXPECT_EQ(battlePages(game).size(), 1u);  // the page it replaced has slid out
        // The page asks for its battle at its first tick (state 0, then 2
        // until the answer): the answer is waited for, so that the request
        // is not taken for the next launch's and no page's request is still
        // out when the next page asks.
        ASSERT_TRUE(pumpNetworkUntil([&] { return page->get_scene_state() != 0 && page->get_scene_state() != 2; }));
    }
}

// Game entry sends the in-battle query itself. Battle id 0 means none is running and is answered
// by a post alone, while 55 opens the page for battle 55 and posts nothing, not even the
// notification a launch would give.
TEST_F(IndianaLogicTest, TheInBattleAnswerAtGameEntryOpensARunningBattleOrOnlyTellsThereIsNone) {
    struct Case {
        int battle;
        std::vector<std::string> posts;
        std::vector<int> opened;
    } cases[] = {{0, {INDIANALOGIC_BATTLE_IN_NOTIFICATION}, {}}, {55, {}, {55}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.battle);
        Json::Value answer;
        answer["ret"] = 0;
        answer["battle_id"] = c.battle;
        script(kQuery, 15, answer);
        recorder_->clear();
        // The answer must be scripted before this call, since showing the game is what sends the
        // query.
        GameLayer* game = showGame();
        EXPECT_EQ(recorder_->names(), c.posts);
        std::vector<int> opened;
        for (BattlefieldSceneLayer* page : battlePages(game)) opened.push_back(page->get_battle_id());
        EXPECT_EQ(opened, c.opened);
    }
}

// Both ways into a battle, the launch reply and the in-battle answer, must cope with a page that
// fails to build: a line in the log, with no page, no post and no alert.
TEST_F(IndianaLogicTest, ABattlePageThatCannotBeBuiltShowsAndPostsNothing) {
    GameLayer* game = showGame();
    // A downloaded background that is no picture hides the packaged one.
    writeWritable(std::string("ccbResources/") + BattlefieldSceneLayer::kBackground, "not a picture");
    // Makes the engine look the file up afresh, so that the written one is found instead of a
    // cached result.
    engine().files().purgeCache();
    // Confirms that the spoiled background really stops the page from being built; without this
    // the checks below would prove little.
    ASSERT_EQ(BattlefieldSceneLayer::create(), nullptr);
    recorder_->clear();
    // The failed build just above may have logged something too, so the log starts empty for the
    // two replies.
    log_.clear();

    script(kAction, 100, json(R"({"ret": 0, "battle_id": 77})"));
    expectSent(send(kLaunchCopy), kLaunchCopy);
    // A different id from the launch, so each log line can be traced to the reply that caused it.
    script(kQuery, 15, json(R"({"ret": 0, "battle_id": 78})"));
    expectSent(send(kInBattle), kInBattle);

    EXPECT_TRUE(recorder_->posts().empty());
    EXPECT_TRUE(battlePages(game).empty());
    EXPECT_TRUE(log_.contains("battle 77 cannot be built"));
    EXPECT_TRUE(log_.contains("battle 78 cannot be built"));
    EXPECT_TRUE(alertTexts().empty());
}

TEST_F(IndianaLogicTest, TowerResetsLeftAcrossLocalMidnight) {
    // The fixture starts at 12:00 local time.
    const int midnight = static_cast<int>(kStartEpoch) + 12 * kHour;
    const int lastReset = midnight - kHour;
    // The last reset is at 23:00. One second before midnight it is still today's, so 1 used leaves
    // 1 and 2 used leave 0. One second after midnight it is yesterday's, and 2 used leave 2 again,
    // but a count of 3 still gives 0.
    struct Case {
        int now;
        int used;
        int left;
    } cases[] = {
        {midnight - 1, 1, 1},
        {midnight - 1, 2, 0},
        {midnight + 1, 2, 2},
        {midnight + 1, 3, 0},
    };
    // Without a log the answer is 0, not the full allowance.
    EXPECT_EQ(logic_->get_challenge_count(), 0);  // no log yet
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.now - midnight) + " s from midnight, " + std::to_string(c.used) + " used");
        setNow(c.now);
        Json::Value record;
        // Key "4" is the time of the last reset and key "5" the number of resets used.
        record["4"] = lastReset;
        record["5"] = c.used;
        logic_->set_battle_pass_level_log(battle_pass_level_log_pObject::createFromJson(record.toStyledString()));
        EXPECT_EQ(logic_->get_challenge_count(), c.left);
    }
}

TEST_F(IndianaLogicTest, TheSweepCountDownNeverGoesBelowZeroAndItsAwardWaitsForTheEnd) {
    const int now = static_cast<int>(kStartEpoch);
    setNow(now);
    // An end time equal to now already counts as finished: nothing is left and the award is ready.
    // Zero seconds left is not enough to tell, since that is also the answer when no sweep was
    // started, where no award is due.
    struct Case {
        const char* what;
        int end;  // 0: no sweep started
        int left;
        bool award;
    } cases[] = {
        {"no sweep", 0, 0, false},
        {"running", now + 10 * kMinute, 10 * kMinute, false},
        {"ending now", now, 0, true},
        {"ended", now - 5, 0, true},
    };
    EXPECT_EQ(logic_->get_battle_pass_level_wipe_end_time(), 0);  // no log yet
    EXPECT_FALSE(logic_->get_check_battle_pass_level_wipe_reward());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json::Value record;
        // Key "8" is the time at which the sweep ends, so the running case, ten minutes ahead,
        // leaves 600 seconds.
        record["8"] = c.end;
        logic_->set_battle_pass_level_log(battle_pass_level_log_pObject::createFromJson(record.toStyledString()));
        EXPECT_EQ(logic_->get_battle_pass_level_wipe_end_time(), c.left);
        EXPECT_EQ(logic_->get_check_battle_pass_level_wipe_reward(), c.award);
    }
}

TEST_F(IndianaLogicTest, TheTowerReadsAreZeroWithoutALogOrWithoutTheNextLevelsRow) {
    EXPECT_EQ(logic_->get_battle_pass_level_curr(), 0);
    EXPECT_EQ(logic_->get_battle_pass_level_reward_gold(), 0);
    // Past the top level there is no next row.
    logic_->set_battle_pass_level_log(battle_pass_level_log_pObject::createFromJson(R"({"2": 100000})"));
    // The level itself is returned as stored, without a cap; only the reward reads, which need row
    // 100001, fall back to 0.
    EXPECT_EQ(logic_->get_battle_pass_level_curr(), 100000);
    EXPECT_EQ(logic_->get_battle_pass_level_reward_gold(), 0);
    EXPECT_EQ(logic_->get_battle_pass_level_reward_item3(), 0);
}

// Replies are delivered straight to the managers here, without the server. The number of posts
// then tells how many handlers are registered under a key.
TEST_F(IndianaLogicTest, OneInstanceHearsEachReplyOnceUntilItIsReleased) {
    EXPECT_EQ(IndianaLogic::share(), logic_);
    // Builds a new result for each delivery, wrapped in "data" in the way the handlers read it.
    auto reply = [] { return BaseReusltData::create(R"({"data": {"ret": 0}})"); };
    ActionManage::shareManager()->wakeUpTargetSinvocation(kRankAward.key, reply());
    // Exactly one: a logic registered twice would post twice for the same reply.
    EXPECT_EQ(recorder_->count(rank_reward_callback), 1u);

    // A setter handed what it holds keeps it.
    lumen::Array* top = lumen::Array::create();
    logic_->set_arena_top_list(top);
    // The count is taken after the first store, so it includes the logic's own hold. Storing the
    // same array again must leave it unchanged: one more would be a leak, one fewer would let the
    // array go too early.
    const unsigned held = top->refCount();
    logic_->set_arena_top_list(top);
    EXPECT_EQ(top->refCount(), held);
    EXPECT_EQ(logic_->get_arena_top_list(), top);

    IndianaLogic::clear();
    ActionManage::shareManager()->wakeUpTargetSinvocation(kRankAward.key, reply());
    QueryActionManage::shareManager()->wakeUpTargetSinvocation(kInBattle.key, reply());
    // The recorder is still listening, so an unchanged count means that the logic no longer hears
    // replies.
    EXPECT_EQ(recorder_->count(rank_reward_callback), 1u);
    EXPECT_EQ(recorder_->count(INDIANALOGIC_BATTLE_IN_NOTIFICATION), 0u);

    // From here on the test uses the new pointer and no longer logic_, which belonged to the
    // instance cleared above.
    IndianaLogic* fresh = IndianaLogic::share();
    EXPECT_EQ(fresh->get_arena_top_list(), nullptr);
    ActionManage::shareManager()->wakeUpTargetSinvocation(kRankAward.key, reply());
    // One post from the first instance and one from the new one, so the new instance has
    // registered itself, and only once.
    EXPECT_EQ(recorder_->count(rank_reward_callback), 2u);
}

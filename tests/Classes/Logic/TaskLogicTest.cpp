// The task logic over loopback against scripted replies: each reply kind
// against its notification, payload and what the logic keeps; errors; the
// task-list preparation; the mini-game awards with their reward popup; the
// day boundary of the mini-game count; running init() again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "GameData/StringConfig.h"
#include "GameData/drop_objectObject.h"
#include "GameLayer.h"
#include "GameScene/DropShowViewLayer.h"
#include "Logic/TaskLogic.h"
#include "MsgObject/BaseReusltData.h"
#include "NotificationNames.h"
#include "PoCpp/card_exhibit_pObject.h"
#include "Protocol/KindMacros.h"
#include "Protocol/QueryActionManage.h"
#include "engine/base/Integer.h"
#include "server/rules/KindNumbers.h"
#include "support/NotificationRecorder.h"
#include "support/PlayerTest.h"
#include "support/ScriptedServerTest.h"

namespace {

using gameserver::kAction;
using gameserver::kQuery;
namespace kinds = gameserver::kinds;

// (type, next task) of each prepared log, in order.
std::vector<std::pair<int, int>> chainsOf(TaskLogic* logic) {
    // Stays empty when the logic has no list yet, so a comparison fails with a readable difference
    // instead of reading through null.
    std::vector<std::pair<int, int>> out;
    if (logic->get_task_list() == nullptr) return out;
    for (lumen::Ref* item : *logic->get_task_list()) {
        // The cast is unchecked: it relies on the task list holding nothing but task_log_pObject.
        auto* log = static_cast<task_log_pObject*>(item);
        // The second number is the task to do next, not the one last finished: a log with "2": 3
        // and "5": 302 reads as (3, 302).
        out.emplace_back(log->get_task_type(), log->get_next_task_id());
    }
    return out;
}

// The chains of the packaged "task.json" (type, first task), in table order.
const std::vector<std::pair<int, int>> kEveryChainAtItsHead = {
    {1, 101}, {2, 201}, {3, 301}, {4, 401}, {5, 501}, {6, 601}, {101, 10101},
};

// One row serves both the success and the failure test. A null notification means that no recorded
// name may be posted, and payload is then not looked at.
struct TaskReplyCase {
    const char* name;
    // Together with kind this selects the number to script, since actions and queries are looked
    // up in separate tables by kindNumber().
    uint32_t frame;
    const char* kind;
    std::function<void(TaskLogic*)> send;
    const char* data;          // the reply's "data" on success
    const char* notification;  // null: none
    std::string payload;       // describe() of what was posted
    // Reads the logic's state as text once the reply has been handled. Rows that pass nullptr
    // leave the function empty, and both tests then skip the state check.
    std::function<std::string(TaskLogic*)> kept;
    std::string keptAfter;
};

// What a post carried: "-" for nothing, the number of a boxed integer,
// "object" for anything else.
std::string describe(lumen::Ref* payload) {
    if (payload == nullptr) return "-";
    if (auto* number = lumen::as<lumen::Integer>(payload)) return std::to_string(number->value());
    return "object";
}

// Any frame other than kAction is looked up among the queries, so a new row needs one of these two
// frames for its name to be found.
int kindNumber(uint32_t frame, const char* kind) { return frame == kAction ? kinds::action(kind) : kinds::query(kind); }

// Built on the first call and kept for the whole run. The rows must therefore hold no state of a
// fixture; their functions get the logic as an argument instead of capturing it.
const std::vector<TaskReplyCase>& replyCases() {
    static const std::vector<TaskReplyCase> cases = {
        {"task list", kQuery, "query_task_list", [](TaskLogic* l) { l->query_task_list(); },
         R"({"ret": 0, "list": [{"game_task_log": {"0": 7, "2": 3, "5": 302}}]})", QUERY_TASK_DONE, "-",
         [](TaskLogic* l) { return std::to_string(chainsOf(l).size()); }, "7"},
        {"task award", kAction, "get_task_award", [](TaskLogic* l) { l->action_task_award(102); },
         R"({"ret": 0, "game_task_log": {"0": 9, "2": 1, "4": 102, "5": 103}})", ACTION_GET_TASK_AWARD_DONE, "102",
         nullptr, ""},
        {"blessing log", kQuery, "query_blessing_log", [](TaskLogic* l) { l->query_blessing_log(); },
         R"({"ret": 0, "game_blessing_log": {"0": 5, "1": 1, "2": 1772330000, "3": 2}})",
         QUERY_BLESSING_LOG_NOTIFICATION, "-",
         [](TaskLogic* l) {
             // A log that was not kept reads "none", which differs from a kept log with a count of
             // 0. Here "3": 2 gives "2".
             auto* log = l->get_blessing_log_object();
             return log != nullptr ? std::to_string(log->get_day_bless_count()) : "none";
         },
         "2"},
        {"blessing", kAction, "blessing", [](TaskLogic* l) { l->action_blessing_log(); },
         R"({"ret": 0, "add_gold": 300})", ACTION_BLESSING_LOG_NOTIFICATION, "300", nullptr, ""},
        {"online award log", kQuery, "query_online_award_left_time", [](TaskLogic* l) { l->query_online_award_log(); },
         R"({"ret": 0, "game_online_award_log": {"0": 2, "1": 120}})", QUERY_ONLINE_AWARD_LOG_NOTIFICATION, "-",
         [](TaskLogic* l) {
             // Both the log and its award row are needed before the id can be read. The reply's
             // "0": 2 selects row 2 and "1": 120 is the time, giving "2 after 120".
             auto* log = l->get_online_award_object();
             if (log == nullptr || log->get_online_award_config() == nullptr) return std::string("none");
             return std::to_string(log->get_online_award_config()->getonline_award_id()) + " after " +
                    std::to_string(l->get_online_award_time());
         },
         "2 after 120"},
        {"online award", kAction, "get_online_award", [](TaskLogic* l) { l->action_online_award_log(); },
         R"({"ret": 0, "award_id": 3})", ACTION_ONLINE_AWARD_LOG_NOTIFICATION, "3", nullptr, ""},
        {"handbook", kQuery, "card_exhibit_list",
         [](TaskLogic* l) {
             // Only 1001 is asked for while the reply also brings 1002, so the state read
             // afterwards shows that the logic keeps what the reply holds, not what was requested.
             lumen::Array* types = lumen::Array::create();
             types->append(lumen::Integer::create(1001));
             l->query_hand_book(types);
         },
         R"({"ret": 0, "list": [{"game_card_exhibit": {"0": 1, "2": 1001, "3": 2}},
                                 {"game_card_exhibit": {"0": 2, "2": 1002, "3": 1}}]})",
         QUERY_CARD_EXHIBIT_NOTIFICATION, "-",
         [](TaskLogic* l) {
             // Three one-digit states side by side: 1001 has 2, 1002 has 1, and 1003, absent from
             // the reply, reads 0, hence "210".
             return std::to_string(l->check_exhibit_state(1001)) + std::to_string(l->check_exhibit_state(1002)) +
                    std::to_string(l->check_exhibit_state(1003));
         },
         "210"},
        {"mini-game log", kQuery, "query_small_game_log", [](TaskLogic* l) { l->query_small_game_log(); },
         R"({"ret": 0, "game_small_game_log": {"0": 1, "2": 1, "3": 1772330000, "4": 2}})",
         QUERY_SMALL_GAME_LOG_NOTIFICATION, "-", [](TaskLogic* l) { return std::to_string(l->get_small_game_count()); },
         "2"},
        {"mini-game award", kAction, "get_small_game_award",
         [](TaskLogic* l) { EXPECT_TRUE(l->action_get_small_game_award(600)); }, R"({"ret": 0, "drops": [3]})", nullptr,
         "-", [](TaskLogic*) { return std::to_string(ScriptedServerTest::rewardPopups().size()); }, "1"},
        {"completed count", kQuery, "query_task_completed_count", [](TaskLogic* l) { l->query_task_completed_count(); },
         R"({"ret": 0, "completed_task_count": 4})", TASKLOGIC_QUERY_TASK_COMPLETELD_NOTFICATION, "-",
         [](TaskLogic* l) { return std::to_string(l->get_task_completed()); }, "4"},
    };
    return cases;
}

// The reply tests walk replyCases() through exchange(); the others script their own replies. All
// of them work on the shared instance, so state left by one step is still there for the next step
// of the same test.
class TaskLogicTest : public LogicTest<TaskLogic> {
protected:
    void SetUp() override {
        LogicTest::SetUp();
        // The game has to be on screen for the reward popup, which is looked up in the GameLayer
        // scene. Entering it also sends a task-list request, which the login-log test uses as its
        // starting list and the chain test adds to its request count.
        showGamePastTheGuide();
        record({QUERY_TASK_DONE, ACTION_GET_TASK_AWARD_DONE, QUERY_BLESSING_LOG_NOTIFICATION,
                ACTION_BLESSING_LOG_NOTIFICATION, QUERY_ONLINE_AWARD_LOG_NOTIFICATION,
                ACTION_ONLINE_AWARD_LOG_NOTIFICATION, QUERY_CARD_EXHIBIT_NOTIFICATION,
                QUERY_SMALL_GAME_LOG_NOTIFICATION, TASKLOGIC_QUERY_TASK_COMPLETELD_NOTFICATION,
                DropShowViewLayer_Done_Click});
    }
    // Scripts the case's kind with `data`, sends, and waits for the reply.
    void exchange(const TaskReplyCase& c, const std::string& data) {
        // The reply is scripted before the request goes out, so that the server already has it
        // when the request arrives.
        script(c.frame, kindNumber(c.frame, c.kind), json(data));
        // Drops the posts of earlier exchanges, so that what the recorder holds afterwards belongs
        // to this one alone.
        recorder_->clear();
        c.send(TaskLogic::share());
        // A failure here ends only this helper; the calling test goes on to its own checks, which
        // then report under the same trace.
        ASSERT_TRUE(settle());
    }
    // Gives the payload of the first post with that name. "not posted" is kept apart from "-",
    // which stands for a post without an object.
    std::string payloadOf(const std::string& name) {
        for (const auto& post : recorder_->posts())
            if (post.name == name) return describe(post.object.get());
        return "not posted";
    }
};

// Runs all the rows on one instance without resetting it, so each reply must also leave the logic
// able to take the next one.
TEST_F(TaskLogicTest, EachReplyIsPostedWithItsPayloadAndKept) {
    for (const TaskReplyCase& c : replyCases()) {
        SCOPED_TRACE(c.name);
        exchange(c, c.data);
        // Holds one name or none. Comparing it with the full list of names also catches a second
        // post of the same notification, or another recorded one beside it.
        const std::vector<std::string> expected =
            c.notification != nullptr ? std::vector<std::string>{c.notification} : std::vector<std::string>{};
        EXPECT_EQ(recorder_->names(), expected);
        // The guard is needed because payloadOf() takes a std::string, which must not be built
        // from a null pointer.
        if (c.notification != nullptr) {
            EXPECT_EQ(payloadOf(c.notification), c.payload);
        }
        if (c.kept) {
            EXPECT_EQ(c.kept(TaskLogic::share()), c.keptAfter);
        }
    }
    // Checked once after the loop: alerts add up, so a single one from any of the rows would show
    // here.
    EXPECT_EQ(alertTexts().size(), 0u);
}

// Sends every request twice, first with its good reply and then with a failing one. The first
// exchange gives the logic something to lose, so that a handler which cleared its state on an
// error would be noticed.
TEST_F(TaskLogicTest, AFailedReplyShowsTheAlertKeepsWhatWasKeptAndPostsNothing) {
    for (const TaskReplyCase& c : replyCases()) {
        SCOPED_TRACE(c.name);
        exchange(c, c.data);
        // Read from the logic rather than taken from keptAfter, so the comparison below is
        // strictly between before and after the failed reply. For the mini-game award it is the
        // number of popups, which must not grow.
        const std::string kept = c.kept ? c.kept(TaskLogic::share()) : "";
        // Taken after the successful exchange, so the one additional alert can only come from the
        // failed one.
        const size_t before = alertTexts().size();
        exchange(c, kFailed);
        // exchange() cleared the recorder before sending again, so the notification of the
        // successful reply is already gone.
        EXPECT_TRUE(recorder_->posts().empty());
        EXPECT_EQ(alertTexts().size(), before + 1);
        if (c.kept) {
            EXPECT_EQ(c.kept(TaskLogic::share()), kept);
        }
    }
}

// Covers how the logic turns the server's logs into the displayed list: which logs stay, which
// chains are added at their first task, and in what order. The checks after the loop look into the
// list that the last case left.
TEST_F(TaskLogicTest, TheTaskListShowsEveryChainAtItsNextTask) {
    struct Case {
        const char* name;
        const char* logs;  // the reply's list
        std::vector<std::pair<int, int>> chains;
    } cases[] = {
        {"a new role: every chain at its head, in table order", "[]", kEveryChainAtItsHead},
        {"the server's logs first, then the chains it has not started",
         R"([{"game_task_log": {"0": 1, "2": 3, "5": 303}}, {"game_task_log": {"0": 2, "2": 101, "5": 10102}}])",
         {{3, 303}, {101, 10102}, {1, 101}, {2, 201}, {4, 401}, {5, 501}, {6, 601}}},
        {"a finished chain and one whose next task has no row are dropped, and not restarted",
         R"([{"game_task_log": {"0": 1, "2": 1, "4": 105, "5": 0}}, {"game_task_log": {"0": 2, "2": 2, "5": 999}},
             {"game_task_log": {"0": 3, "2": 4, "5": 407}}])",
         {{4, 407}, {3, 301}, {5, 501}, {6, 601}, {101, 10101}}},
    };
    // Looked up outside the loop because the request count at the end needs it too.
    const int kind = kinds::query("query_task_list");
    // All cases use the same instance, so every reply has to replace the list before it: chain 3
    // stands at 303 after the second case and is back at 301 after the third, whose reply has no
    // log for it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's list is spliced into the reply text, so logs must be a complete JSON array,
        // even when it is empty.
        script(kQuery, kind, json(std::string(R"({"ret": 0, "list": )") + c.logs + "}"));
        TaskLogic::share()->query_task_list();
        ASSERT_TRUE(settle());
        EXPECT_EQ(chainsOf(TaskLogic::share()), c.chains);
    }

    // Each log carries its next task's row, texts and award rows.
    TaskLogic* logic = TaskLogic::share();
    // In the last case the server sent no log for this chain, so this one was made by the logic,
    // and the checks below show that it is filled in completely.
    task_log_pObject* fresh = logic->get_task_by_type(EM_TASK_TYPE_DAY_LOGIN);
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh->get_task_config(), nullptr);
    EXPECT_EQ(fresh->get_task_config()->gettask_id(), 10101);
    StringConfig* texts = StringConfig::shareConfig();
    // The row names its text by key; the log carries the text already looked up, so both sides
    // must agree.
    EXPECT_EQ(fresh->get_task_name(), texts->getString(fresh->get_task_config()->gettask_name()));
    EXPECT_EQ(fresh->get_task_desc(), texts->getString(fresh->get_task_config()->gettask_desc()));
    // Without this, the two comparisons above would also pass if every lookup gave an empty
    // string.
    EXPECT_FALSE(fresh->get_task_name().empty());
    ASSERT_NE(fresh->get_task_award_config(), nullptr);
    // Only the sizes are compared, against a separate lookup of the awards by the same task id.
    EXPECT_EQ(fresh->get_task_award_config()->count(), logic->get_task_award_config(10101)->count());
    // This chain did come from the server, with "5": 407, so its next task is kept and not set
    // back to 401.
    EXPECT_EQ(logic->get_task_by_type(EM_TASK_TYPE_LOGIN_TOTAL)->get_next_task_id(), 407);
    // Chain 2 was dropped because its next task 999 has no row. Asking for it gives null, which
    // callers of get_task_by_type() have to expect.
    EXPECT_EQ(logic->get_task_by_type(static_cast<EM_TASK_TYPE>(2)), nullptr);

    // The in-game root's own request reached the same logic on entering.
    EXPECT_EQ(paramsOf(kQuery, kind).size(), std::size(cases) + 1);
}

// Calls both senders with scores around their award limits. The returned flag, the number of
// requests and the parameters must tell the same story, because the flag is what a caller learns
// about whether anything was sent.
TEST_F(TaskLogicTest, AMiniGameScoreSendsItsAwardRowOrNothing) {
    struct Case {
        bool hammer;
        int score;
        int row;  // 0: no award reached, nothing sent
    } cases[] = {
        {false, 499, 0}, {false, 500, 1}, {false, 4999, 4}, {false, 100000, 5},
        {true, 4, 0},    {true, 5, 6},    {true, 25, 8},
    };
    TaskLogic* logic = TaskLogic::share();
    const int kind = kinds::action("get_small_game_award");
    // The first limits lie at 500 for take-gold and at 5 for the hammer: 499 gives nothing and 500
    // row 1, while 4 gives nothing and 5 row 6. Higher scores pick later rows, as 4999 picks 4 and
    // 100000 picks 5.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.score) + (c.hammer ? " hammer" : " take-gold"));
        // The recorded parameters add up over the cases, so each case counts from where the
        // previous one ended.
        const size_t before = paramsOf(kAction, kind).size();
        // Both games use the same action kind; which one was played is told by the sender called
        // here and appears in the request as "id2".
        const bool sent =
            c.hammer ? logic->action_get_small_game_award_event(c.score) : logic->action_get_small_game_award(c.score);
        // Waits even when nothing should have been sent, so that an unwanted request would have
        // arrived before the count is taken.
        ASSERT_TRUE(settle());
        EXPECT_EQ(sent, c.row != 0);
        const std::vector<Json::Value> params = paramsOf(kAction, kind);
        ASSERT_EQ(params.size(), before + (sent ? 1 : 0));
        // With nothing sent, back() would give the request of an earlier case, or read an empty
        // vector as in the very first case.
        if (!sent) continue;
        EXPECT_EQ(params.back()["id"].asInt(), c.row);
        EXPECT_EQ(params.back()["id2"].asInt(), c.hammer ? 2 : 1);
    }
    EXPECT_EQ(logic->get_small_game_max_count(), 3);
}

// Follows an award from its reply to the popup and on to the popup's closing. Five elements come
// in and two entries go out, since unusable elements are dropped and equal drop types are added
// up.
TEST_F(TaskLogicTest, AMiniGameAwardShowsItsDropsMergedByDropTypeUntilClosed) {
    // 1 and 6 are gold (200 and 400), 3 an item; "3" and 9999999 are skipped.
    script(kAction, kinds::action("get_small_game_award"), json(R"({"ret": 0, "drops": [1, 3, "3", 9999999, 6]})"));
    // The score only has to reach an award for the request to go out; what the popup shows is
    // decided by the scripted drops.
    ASSERT_TRUE(TaskLogic::share()->action_get_small_game_award(500));
    ASSERT_TRUE(settle());
    // One popup, with two entries: the gold of drops 1 and 6 together, and the item of drop 3.
    ASSERT_EQ(rewardPopups(), (std::vector<std::pair<int, size_t>>{{DropShowViewLayer::kGameLayerZ, 2}}));
    auto* popup = findFirst<DropShowViewLayer>(GameLayer::shareScene());
    // Entry 0 is the merged gold, 200 + 400 = 600, under drop type 1.
    auto* gold = popup->get_drop_object_list()->at<drop_objectObject>(0);
    EXPECT_EQ(gold->getdrop_object_drop_type(), 1);
    EXPECT_EQ(gold->getdrop_object_object_count(), 600);

    // Runs during the post itself and so pins the order: the popup is still there while listeners
    // hear of the click, and is gone only once the press is over. A listener may therefore still
    // look at it.
    recorder_->onPost = [](const std::string&, lumen::Ref*) { EXPECT_EQ(rewardPopups().size(), 1u); };
    ASSERT_TRUE(press(popup, "on_done_click"));
    EXPECT_EQ(recorder_->count(DropShowViewLayer_Done_Click), 1u);
    EXPECT_TRUE(rewardPopups().empty());
}

// Shows first that the second game's reply takes the place of the first game's log, then that the
// count depends on the calendar day and not on the time elapsed.
TEST_F(TaskLogicTest, BothMiniGamesKeepOneLogCountedOnTheLocalDay) {
    // 2026-03-02 00:00:00 in the fixture's zone.
    constexpr int kMidnight = static_cast<int>(kStartEpoch) + 12 * 3600;
    TaskLogic* logic = TaskLogic::share();
    const int kind = kinds::query("query_small_game_log");
    // Member "2" is the game and "4" the count: this reply is for game 1, and the next, scripted
    // under the same kind, for game 2.
    script(kQuery, kind, json(R"({"ret": 0, "game_small_game_log": {"0": 1, "2": 1, "3": 1772330000, "4": 2}})"));
    logic->query_small_game_log();
    ASSERT_TRUE(settle());
    script(kQuery, kind, json(R"({"ret": 0, "game_small_game_log": {"0": 2, "2": 2, "3": 1772330000, "4": 1}})"));
    logic->query_small_game_log_event();
    ASSERT_TRUE(settle());
    // The requests share one kind too, so only "id" tells the two games apart, 1 for the first and
    // 2 for the event one.
    ASSERT_EQ(paramsOf(kQuery, kind).size(), 2u);
    EXPECT_EQ(paramsOf(kQuery, kind)[0]["id"].asInt(), 1);
    EXPECT_EQ(paramsOf(kQuery, kind)[1]["id"].asInt(), 2);
    ASSERT_NE(logic->get_small_game_log_object(), nullptr);
    // The later reply wins: the shared place now holds game 2.
    EXPECT_EQ(logic->get_small_game_log_object()->get_game_type(), 2);
    // The event game's own place stays empty even after its query was answered, so its log has to
    // be read from the shared object.
    EXPECT_EQ(logic->get_small_game_log_event_object(), nullptr);

    struct Case {
        int lastAward, now, count;
    } cases[] = {
        {kMidnight - 1, kMidnight - 1, 3},
        {kMidnight - 1, kMidnight, 0},
        {kMidnight, kMidnight + 1, 3},
    };
    // Every case stores a count of 3. Award and clock on the same day give 3; an award one second
    // before midnight, read at midnight, gives 0; and with both on the new day it is 3 again.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lastAward) + " at " + std::to_string(c.now));
        // Only the time, "3", and the count, "4", are set, as the day rule needs nothing else. The
        // clock is moved after the log is stored, so the day must be compared on reading.
        logic->set_small_game_log_object(
            small_game_log_pObject::createFromJson(R"({"3": )" + std::to_string(c.lastAward) + R"(, "4": 3})"));
        setNow(c.now);
        EXPECT_EQ(logic->get_small_game_count(), c.count);
    }
    // Without a log the count is 0, so a caller need not check for one first.
    logic->set_small_game_log_object(nullptr);
    EXPECT_EQ(logic->get_small_game_count(), 0);
}

// Fixes what each lookup gives when there is nothing to find: numbers read 0, single rows are
// null, and the award list is empty but not null.
TEST_F(TaskLogicTest, AMissingLogOrRowReadsAsNothing) {
    TaskLogic* logic = TaskLogic::share();
    EXPECT_EQ(logic->get_online_award_time(), 0);
    // Award 1 has a row and gives its drop id; 99 has none and gives 0, so 0 has to be read as no
    // drop.
    EXPECT_EQ(logic->get_online_award_drop_id_for_award_id(1), 71001);
    EXPECT_EQ(logic->get_online_award_drop_id_for_award_id(99), 0);
    // A remaining time of -5 is reported as 0, so callers never count down from a negative number.
    logic->set_online_award_object(online_award_log_pObject::createFromJson(R"({"0": 1, "1": -5})"));
    EXPECT_EQ(logic->get_online_award_time(), 0);
    EXPECT_EQ(logic->check_exhibit_state(1001), 0);
    EXPECT_EQ(logic->get_task_config_object(99999), nullptr);
    // Unlike the row lookup above, this gives an empty array, which can be counted or walked
    // without a null check.
    EXPECT_EQ(logic->get_task_award_config(99999)->count(), 0u);
    // Chain 3 runs from 301 to 303 in the table. First and last are both checked, so a lookup that
    // always gave the same end would fail.
    ASSERT_NE(logic->get_first_task_info_by_type(3), nullptr);
    EXPECT_EQ(logic->get_first_task_info_by_type(3)->gettask_id(), 301);
    ASSERT_NE(logic->get_last_task_info_by_type(3), nullptr);
    EXPECT_EQ(logic->get_last_task_info_by_type(3)->gettask_id(), 303);
    EXPECT_EQ(logic->get_first_task_info_by_type(77), nullptr);
}

// Sends nothing itself: it works on the list that SetUp's entry into the game brought.
TEST_F(TaskLogicTest, TheLoginLogsLeaveTheListForTheirOwnPlaces) {
    TaskLogic* logic = TaskLogic::share();
    ASSERT_EQ(chainsOf(logic).size(), 7u);  // the in-game root's request: every chain at its head
    // Takes the daily login, type 101, and the login total, type 4, out of the list and into their
    // own getters. Five of seven logs remain, in their former order, so code that looks for these
    // two in the list must run before this call.
    logic->dayLoginFromList();
    ASSERT_NE(logic->get_day_login(), nullptr);
    EXPECT_EQ(logic->get_day_login()->get_task_type(), EM_TASK_TYPE_DAY_LOGIN);
    ASSERT_NE(logic->get_day_login_totle(), nullptr);
    EXPECT_EQ(logic->get_day_login_totle()->get_task_type(), EM_TASK_TYPE_LOGIN_TOTAL);
    EXPECT_EQ(chainsOf(logic), (std::vector<std::pair<int, int>>{{1, 101}, {2, 201}, {3, 301}, {5, 501}, {6, 601}}));
}

// init() must be repeatable: it drops kept state and loads the tables anew, but must not leave a
// second registration that would handle each reply twice.
TEST_F(TaskLogicTest, RunningInitAgainEmptiesTheHandbookRereadsTheTablesAndKeepsOneRegistration) {
    TaskLogic* logic = TaskLogic::share();
    // Put in directly rather than through a reply. The list is keyed by the type as text, while
    // check_exhibit_state() takes the number.
    logic->get_exhibit_list()->set("1001", card_exhibit_pObject::createFromJson(R"({"2": 1001, "3": 2})"));
    // The reference keeps the old array alive through init(). Otherwise the new array could land
    // at the same address, and the check for a different pointer would prove nothing.
    lumen::RefPtr<lumen::Array> tables = logic->get_task_config_list();
    ASSERT_GT(tables->count(), 0u);

    // Called twice on top of the first set-up, so registrations that piled up would give more than
    // one post below.
    logic->init();
    logic->init();
    EXPECT_EQ(logic->check_exhibit_state(1001), 0);
    // A new array of the same size: the table was read again, not appended to.
    EXPECT_NE(logic->get_task_config_list(), tables.get());
    EXPECT_EQ(logic->get_task_config_list()->count(), tables->count());

    script(kQuery, kinds::query("query_task_completed_count"), json(R"({"ret": 0, "completed_task_count": 1})"));
    logic->query_task_completed_count();
    ASSERT_TRUE(settle());
    EXPECT_EQ(recorder_->count(TASKLOGIC_QUERY_TASK_COMPLETELD_NOTFICATION), 1u);
}

// Wakes the registered handlers directly, without a server, once after clear() and once after a
// new instance exists.
TEST_F(TaskLogicTest, ClearUnregistersAndForgetsTheInstance) {
    TaskLogic* first = TaskLogic::share();
    // It also keeps the address in use, so that the comparison with the second instance is
    // meaningful.
    first->retain();  // kept alive, to see that it hears nothing more
    TaskLogic::clear();
    // The handlers run within this call, which is why the count can be read right after it without
    // waiting.
    QueryActionManage::shareManager()->wakeUpTargetSinvocation(KIND_KEY(QUERY_QUERY_TASK_COMPLETED_COUNT),
                                                               BaseReusltData::create(R"({"data": {"ret": 0}})"));
    EXPECT_EQ(recorder_->count(TASKLOGIC_QUERY_TASK_COMPLETELD_NOTFICATION), 0u);

    // share() makes a new instance after clear(), and that one registers itself, with no further
    // call needed.
    TaskLogic* second = TaskLogic::share();
    EXPECT_NE(second, first);
    QueryActionManage::shareManager()->wakeUpTargetSinvocation(KIND_KEY(QUERY_QUERY_TASK_COMPLETED_COUNT),
                                                               BaseReusltData::create(R"({"data": {"ret": 0}})"));
    // One post and not two: the second instance hears the reply, while the first, though still
    // alive, stays silent.
    EXPECT_EQ(recorder_->count(TASKLOGIC_QUERY_TASK_COMPLETELD_NOTFICATION), 1u);
    // Balances the retain() above; nothing may use the first instance after this.
    static_cast<lumen::Ref*>(first)->release();
}

// The in-game root asks through the task logic on entering, and the bundled
// game server answers a new role from its store: the chains it counted from
// the role's creation (its first login day, its cards' level) come first,
// the others at their heads as the logic fills them in; none has moved on.
using TaskLogicOnTheHomePageTest = PlayerTest;

TEST_F(TaskLogicOnTheHomePageTest, ANewRoleSeesEveryChainAtItsHead) {
    std::vector<std::pair<int, int>> chains = chainsOf(TaskLogic::share());
    // The server's logs come ahead of the ones filled in, so the order depends on what the server
    // counted. Sorting by type gives the order in which the expected table is written.
    std::sort(chains.begin(), chains.end());
    EXPECT_EQ(chains, kEveryChainAtItsHead);
}

}  // namespace

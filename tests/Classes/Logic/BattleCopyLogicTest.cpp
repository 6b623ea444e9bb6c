// The instance logic over loopback against scripted replies: the chapter
// lists of the three tabs, the section list, a node's plays today, ten
// battles, the chapter star award with its reward popup, and errors.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "GameData/CoreData.h"
#include "GameData/ItemConfig.h"
#include "GameData/drop_objectObject.h"
#include "GameLayer.h"
#include "GameScene/DropShowViewLayer.h"
#include "Logic/BattleCopyLogic.h"
#include "MsgObject/BaseReusltData.h"
#include "NotificationNames.h"
#include "PoCpp/battle_copy_chapter_log_pObject.h"
#include "PoCpp/battle_copy_section_log_pObject.h"
#include "PoCpp/role_pObject.h"
#include "Protocol/KindMacros.h"
#include "Protocol/QueryActionManage.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "server/rules/KindNumbers.h"
#include "support/DropEntries.h"
#include "support/NotificationRecorder.h"
#include "support/ScriptedServerTest.h"

namespace {

using gameserver::kAction;
using gameserver::kQuery;
namespace kinds = gameserver::kinds;

// The kind numbers are looked up by name in the server's rules, not repeated here. The same
// constants script a reply and later find the parameters that were sent for it.
const int kChapterLogs = kinds::query("battle_copy_chater_log_list");
const int kSectionLogs = kinds::query("battle_copy_section_log_list");
const int kNodeLog = kinds::query("battle_copy_node_log_list");
const int kStarAward = kinds::action("battle_copy_get_star_award");
const int kTenBattles = kinds::action("battle_ten_count");

// One chapter log element of a reply.
std::string chapter(int id, int chapter_id, int stars, bool passed) {
    // The keys are field numbers: "0" the id, "2" the chapter, "3" the stars and "4" whether it is
    // passed, written as 1 or 0.
    return R"({"game_battle_copy_chapter_log": {"0": )" + std::to_string(id) + R"(, "1": 7, "2": )" +
           std::to_string(chapter_id) + R"(, "3": )" + std::to_string(stars) + R"(, "4": )" + (passed ? "1" : "0") +
           "}}";
}
// One section log element of a reply, of chapter 1 unless given.
std::string section(int id, int section_id, int passed, int chapter_id = 1) {
    // Field "4" is a number here, not a flag: it holds the passed difficulty, with 0 for a section
    // not passed. The fixed 7 in field "1" is read back later as the account id.
    return R"({"game_battle_copy_section_log": {"0": )" + std::to_string(id) + R"(, "1": 7, "2": )" +
           std::to_string(chapter_id) + R"(, "3": )" + std::to_string(section_id) + R"(, "4": )" +
           std::to_string(passed) + "}}";
}
// No elements give "list": [], a successful reply with an empty list, which the cases without
// progress rely on.
std::string listReply(const std::vector<std::string>& elements) {
    std::string list;
    for (const std::string& element : elements) list += (list.empty() ? "" : ", ") + element;
    return R"({"ret": 0, "list": [)" + list + "]}";
}

// Keeps the order of the list, so comparisons check the order as well. The list must not be null.
std::vector<int> chapterIds(lumen::Array* logs) {
    std::vector<int> out;
    for (lumen::Ref* item : *logs) out.push_back(static_cast<battle_copy_chapter_log_pObject*>(item)->get_chapter_id());
    return out;
}

// (section, passed difficulty) of each kept section log.
std::vector<std::pair<int, int>> sectionsOf(lumen::Array* logs) {
    std::vector<std::pair<int, int>> out;
    // Null counts as no sections. The failed-reply test reads this list in its first case, before
    // that test has asked for section logs.
    if (logs == nullptr) return out;
    for (lumen::Ref* item : *logs) {
        auto* log = static_cast<battle_copy_section_log_pObject*>(item);
        out.emplace_back(log->get_section_id(), log->get_passed_difficulty_type());
    }
    return out;
}

using Entry = DropEntry;

std::vector<Entry> entriesOf(lumen::Ref* list) { return dropEntriesOf(list); }

// Returns -1 when the object is null or no dictionary, or when the key has no Integer. An expected
// 0 therefore proves that the value was really posted.
int intOf(lumen::Ref* dictionary, const char* key) {
    auto* values = lumen::as<lumen::Dictionary>(dictionary);
    auto* value = values != nullptr ? values->get<lumen::Integer>(key) : nullptr;
    return value != nullptr ? value->value() : -1;
}

class BattleCopyLogicTest : public LogicTest<BattleCopyLogic> {
protected:
    void SetUp() override {
        LogicTest::SetUp();
        showGamePastTheGuide();
        // The recorder is set up for these six names, so "posts are empty" in the tests means none
        // of these. A test of another notification makes its own recorder.
        record({QUERY_BATTLE_COPY_CHATER_LOG_LIST_NOTIFICATION, QUERY_BATTLE_COPY_SECTION_LOG_LIST_NOTIFICATION,
                QUERY_BATTLE_COPY_NODE_LOG_LIST_NOTIFICATION, BATTLECOPYLOGIC_ACTION_AWARD_BATTLE_COPY_NOTIFICAIONT,
                BATTLE_TEN_CALLBACK, DropShowViewLayer_Done_Click});
    }
    // Scripts the kind with `data`, sends, and waits for every reply.
    void exchange(uint32_t frame, int kind, const std::string& data, const std::function<void()>& send) {
        // The reply has to be scripted before the request goes out. Clearing the recorder just
        // before sending makes the counts and posts that follow belong to this exchange alone.
        script(frame, kind, json(data));
        recorder_->clear();
        send();
        // A failed ASSERT leaves this helper but not the test that called it, so the checks after
        // an exchange still run.
        ASSERT_TRUE(settle());
    }
    lumen::Ref* posted(const std::string& name) {
        // Gives the object of the first post with that name, or null if there was none, which
        // intOf turns into -1. The next exchange clears the posts, so use the pointer before then.
        for (const auto& post : recorder_->posts())
            if (post.name == name) return post.object.get();
        return nullptr;
    }

    // Asks for the shared instance at each call. A stored pointer would go on naming the old one
    // after clear().
    BattleCopyLogic* logic() { return BattleCopyLogic::share(); }
};

// A chapter without a log can still appear in a tab: the first story chapter, the one after a
// passed chapter, the challenge chapter that opens with it, and the activity chapter.
TEST_F(BattleCopyLogicTest, TheChapterLogsMakeTheListsOfTheThreeTabs) {
    struct Case {
        const char* name;
        std::vector<std::string> logs;
        // The expected chapter ids of two tabs, in order. With chapter 1 passed, the story tab has
        // {1, 2} and the challenge tab {21}; passing chapters 2 and 3 as well adds 3 but no
        // further challenge chapter.
        std::vector<int> story, challenge;
        std::vector<std::pair<int, int>> activity;  // (chapter, stars): 0 stars for a new log
    } cases[] = {
        {"no progress: chapter 1", {}, {1}, {}, {{11, 0}}},
        {"chapter 1 under way", {chapter(1, 1, 2, false)}, {1}, {}, {{11, 0}}},
        {"chapter 1 passed opens chapter 2 and its challenge", {chapter(1, 1, 9, true)}, {1, 2}, {21}, {{11, 0}}},
        {"every story chapter passed and no next one in the table",
         {chapter(1, 1, 9, true), chapter(2, 2, 9, true), chapter(3, 3, 9, true)},
         {1, 2, 3},
         {21},
         {{11, 0}}},
        {"the activity chapter's last log",
         {chapter(4, 11, 1, false), chapter(1, 1, 9, true), chapter(5, 11, 4, false)},
         {1, 2},
         {21},
         {{11, 4}}},
    };
    // All cases use one logic instance, so a reply must replace the lists and not add to them: the
    // fourth case leaves {1, 2, 3} and the fifth expects {1, 2}.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exchange(kQuery, kChapterLogs, listReply(c.logs), [this] { logic()->query_battle_copy_chater_log_list(); });
        EXPECT_EQ(recorder_->count(QUERY_BATTLE_COPY_CHATER_LOG_LIST_NOTIFICATION), 1u);
        ASSERT_NE(logic()->get_battle_copy_chater_list(), nullptr);
        // This list holds the logs of the reply and nothing else. With an empty reply it has 0
        // entries while the story tab has 1, the opened chapter.
        EXPECT_EQ(logic()->get_battle_copy_chater_list()->count(), c.logs.size());

        EXPECT_EQ(chapterIds(logic()->get_battle_copy_chater_data_list()), c.story);
        lumen::Array* challenge = logic()->get_battle_copy_chater_for_chanllge_list();
        EXPECT_EQ(chapterIds(challenge), c.challenge);
        for (lumen::Ref* item : *challenge) {
            auto* log = static_cast<battle_copy_chapter_log_pObject*>(item);
            // A chapter opened without a log from the server still needs its configuration, from
            // which the type is read on the next line.
            ASSERT_NE(log->get_config(), nullptr);
            EXPECT_EQ(log->get_config()->getbattle_copy_type(), BattleCopyLogic::kChallengeChapter);
        }
        std::vector<std::pair<int, int>> activity;
        for (lumen::Ref* item : *logic()->get_battle_copy_chapter_for_activity_list()) {
            auto* log = static_cast<battle_copy_chapter_log_pObject*>(item);
            // Two logs of chapter 11, with 1 and then 4 stars, must give one entry with 4: the
            // later log counts, and the stars are not added up.
            activity.emplace_back(log->get_chapter_id(), log->get_total_star());
        }
        EXPECT_EQ(activity, c.activity);
    }
    EXPECT_EQ(alertTexts().size(), 0u);
}

// A new section with difficulty 0 follows the last passed one: logs of 102 and 101 come out as
// 101, 102 and the opened 103. Nothing is added after 101 while it is not passed, after 104, the
// chapter's last, or after 1101, which is off the road.
TEST_F(BattleCopyLogicTest, TheSectionListOpensTheSectionAfterAPassedOne) {
    struct Case {
        const char* name;
        int chapter;
        std::vector<std::string> logs;
        std::vector<std::pair<int, int>> sections;
    } cases[] = {
        {"no progress: the chapter's first section", 1, {}, {{101, 0}}},
        {"sorted, and the next after a passed one",
         1,
         {section(12, 102, 1), section(11, 101, 2)},
         {{101, 2}, {102, 1}, {103, 0}}},
        {"not passed yet", 1, {section(11, 101, 0)}, {{101, 0}}},
        {"the chapter's last section", 1, {section(14, 104, 1)}, {{104, 1}}},
        {"a section off the chapter's road", 11, {section(21, 1101, 1, 11)}, {{1101, 1}}},
        {"a chapter without sections", 99, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exchange(kQuery, kSectionLogs, listReply(c.logs),
                 [this, &c] { logic()->query_battle_copy_section_log_list(c.chapter); });
        EXPECT_EQ(recorder_->count(QUERY_BATTLE_COPY_SECTION_LOG_LIST_NOTIFICATION), 1u);
        EXPECT_EQ(sectionsOf(logic()->get_battle_copy_section_list()), c.sections);
    }
    // Each case sent one query. This has to be an ASSERT, because back() on the next line needs a
    // list that is not empty.
    ASSERT_EQ(paramsOf(kQuery, kSectionLogs).size(), std::size(cases));
    // 99 is the chapter of the last case, so adding a case after it changes this number.
    EXPECT_EQ(paramsOf(kQuery, kSectionLogs).back()["id"].asInt(), 99);

    // The opened section continues the passed one's log.
    exchange(kQuery, kSectionLogs, listReply({section(12, 102, 1)}),
             [this] { logic()->query_battle_copy_section_log_list(1); });
    // The reply has section 102 alone, so index 0 is that log and index 1 the section opened after
    // it.
    auto* opened = logic()->get_battle_copy_section_list()->at<battle_copy_section_log_pObject>(1);
    // One more than the id of the passed log, 12. The account and chapter are carried over from
    // that log.
    EXPECT_EQ(opened->get_id(), 13);
    EXPECT_EQ(opened->get_account_id(), 7);
    EXPECT_EQ(opened->get_chapter_id(), 1);
    ASSERT_NE(opened->get_section_config(), nullptr);
    EXPECT_EQ(opened->get_section_config()->getbattle_copy_section_id(), 103);

    EXPECT_EQ(logic()->query_section_id_for_chapter_id(2), 201);
    // A chapter without sections gives 0, not an error.
    EXPECT_EQ(logic()->query_section_id_for_chapter_id(99), 0);
}

TEST_F(BattleCopyLogicTest, ANodeCountsOnlyTodaysPlays) {
    // 2026-03-02 00:00:00 in the fixture's zone.
    constexpr int kMidnight = static_cast<int>(kStartEpoch) + 12 * 3600;
    const std::string noLog = R"({"ret": 0})";
    // What counts is the calendar day, not the last 24 hours. A play one second before midnight is
    // 601 seconds old at ten past and gives 0, while one at the very start of a day still counts
    // 23 hours and 50 minutes later.
    struct Case {
        const char* name;
        int lastPlay;  // 0: the reply has no log
        int now;
        int count;
    } cases[] = {
        {"played at the start of today", kMidnight - 86400, kMidnight - 600, 3},
        {"played just before today began", kMidnight - 86401, kMidnight - 600, 0},
        {"played just before midnight, asked after it", kMidnight - 1, kMidnight + 600, 0},
        {"played at midnight", kMidnight, kMidnight + 600, 3},
        {"never played", 0, kMidnight + 600, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock has to be set before the exchange, because the count is worked out against the
        // current time.
        setNow(c.now);
        // In the log, "4" is the time of the last play and "5" the number of plays, 3 in these
        // cases. A count of 0 therefore means that the plays were dropped for their day, or that
        // there was no log.
        const std::string reply = c.lastPlay == 0
                                      ? noLog
                                      : R"({"ret": 0, "game_battle_copy_node_log": {"0": 1, "3": 5, "4": )" +
                                            std::to_string(c.lastPlay) + R"(, "5": 3}})";
        exchange(kQuery, kNodeLog, reply, [this] { logic()->query_battle_copy_node_log_list(1, 101, 5); });
        lumen::Ref* node = posted(QUERY_BATTLE_COPY_NODE_LOG_LIST_NOTIFICATION);
        // The id is 5 even when the reply has no log, so it cannot depend on the log being there.
        EXPECT_EQ(intOf(node, "id"), 5);
        EXPECT_EQ(intOf(node, "complete_count"), c.count);
    }
}

TEST_F(BattleCopyLogicTest, TenBattlesListGoldAndExperienceFirstAndMergeTheDropsByObjectType) {
    struct Case {
        const char* name;
        const char* data;
        // The last number of an entry is its amount. Gold is 100 from "g" plus 1 for drop 1 and 1
        // for drop 2, so 102. The first three entries are listed even when the reply gives no
        // amounts, with 0 in each.
        std::vector<Entry> entries;
    } cases[] = {
        // 1 (gold) and 2 (card experience) are of object type 0: each adds 1
        // to the gold; 3 twice is one item entry of 2; "1" and 9999999 are skipped.
        {"with drops",
         R"({"ret": 0, "g": 100, "r_ex": 20, "c_ex": 30, "drops": [1, 3, 3, "1", 9999999, 4, 2]})",
         {{1, 0, 102}, {4, 0, 20}, {5, 0, 30}, {30, 31, 2}, {50, 401, 1}}},
        {"nothing but the reply", R"({"ret": 0})", {{1, 0, 0}, {4, 0, 0}, {5, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exchange(kAction, kTenBattles, c.data, [this] { logic()->action_battle_ten_count(5); });
        EXPECT_EQ(entriesOf(posted(BATTLE_TEN_CALLBACK)), c.entries);
    }
    EXPECT_EQ(paramsOf(kAction, kTenBattles).back()["id"].asInt(), 5);
    // The table gives drop 3 an amount of 1, so the 2 in the entry comes from its appearing twice.
    // Drop 1 has 200 in the table, yet ten battles add just 1 for it; the star award below uses
    // the 200.
    EXPECT_EQ(ItemConfig::shareConfig()->query_drop_object_for_drop_id(3)->getdrop_object_object_count(), 1);
    EXPECT_EQ(ItemConfig::shareConfig()->query_drop_object_for_drop_id(1)->getdrop_object_object_count(), 200);
}

TEST_F(BattleCopyLogicTest, AStarAwardShowsEveryDropAsksForTheChapterLogsAgainThenPosts) {
    // Scripted beforehand, because a successful award makes the logic ask for the chapter logs by
    // itself.
    script(kQuery, kChapterLogs, json(listReply({chapter(1, 1, 12, true)})));
    recorder_->onPost = [](const std::string& name, lumen::Ref*) {
        if (name == BATTLECOPYLOGIC_ACTION_AWARD_BATTLE_COPY_NOTIFICAIONT) {
            // Checked at the moment of the post: the popup with its three drops must already be
            // open when listeners hear of the award.
            EXPECT_EQ(rewardPopups(), (std::vector<std::pair<int, size_t>>{{DropShowViewLayer::kGameLayerZ, 3}}));
        }
    };
    exchange(kAction, kStarAward, R"({"ret": 0, "drops": [3, 3, 1]})",
             [this] { logic()->action_battle_copy_get_award(1); });
    // The award is posted without waiting for the new chapter logs, whose own notification comes
    // second.
    EXPECT_EQ(recorder_->names(), (std::vector<std::string>{BATTLECOPYLOGIC_ACTION_AWARD_BATTLE_COPY_NOTIFICAIONT,
                                                            QUERY_BATTLE_COPY_CHATER_LOG_LIST_NOTIFICATION}));
    EXPECT_EQ(paramsOf(kAction, kStarAward).back()["id"].asInt(), 1);
    // The test never asks for the chapter logs itself, so this list can only come from the query
    // that followed the award.
    EXPECT_EQ(chapterIds(logic()->get_battle_copy_chater_list()), (std::vector<int>{1}));

    auto* popup = findFirst<DropShowViewLayer>(GameLayer::shareScene());
    ASSERT_NE(popup, nullptr);
    // Unlike ten battles, the award does not merge: drop 3 stays as two entries of 1, and drop 1
    // brings its table amount of 200.
    EXPECT_EQ(entriesOf(popup->get_drop_object_list()), (std::vector<Entry>{{30, 31, 1}, {30, 31, 1}, {1, 0, 200}}));
    recorder_->onPost = nullptr;
    // Pressing the button must both post the click and close the popup; the two checks after it
    // look at one each.
    ASSERT_TRUE(press(popup, "on_done_click"));
    EXPECT_EQ(recorder_->count(DropShowViewLayer_Done_Click), 1u);
    EXPECT_TRUE(rewardPopups().empty());
}

TEST_F(BattleCopyLogicTest, AFailedReplyShowsTheAlertKeepsTheListsAndPostsNothing) {
    struct Case {
        const char* name;
        uint32_t frame;
        int kind;
        // Takes the logic as an argument, so the lambdas in the table capture nothing.
        std::function<void(BattleCopyLogic*)> send;
        const char* data;  // a success first, so there is something to keep
    } cases[] = {
        {"chapter logs", kQuery, kChapterLogs, [](BattleCopyLogic* l) { l->query_battle_copy_chater_log_list(); },
         R"({"ret": 0, "list": [{"game_battle_copy_chapter_log": {"2": 1, "4": 1}}]})"},
        {"section logs", kQuery, kSectionLogs, [](BattleCopyLogic* l) { l->query_battle_copy_section_log_list(1); },
         R"({"ret": 0, "list": []})"},
        {"node log", kQuery, kNodeLog, [](BattleCopyLogic* l) { l->query_battle_copy_node_log_list(1, 101, 5); },
         R"({"ret": 0})"},
        {"star award", kAction, kStarAward, [](BattleCopyLogic* l) { l->action_battle_copy_get_award(1); },
         R"({"ret": 0, "drops": [1]})"},
        {"ten battles", kAction, kTenBattles, [](BattleCopyLogic* l) { l->action_battle_ten_count(5); },
         R"({"ret": 0, "g": 5})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The success comes first so that the lists have content which the failure could wrongly
        // clear.
        exchange(c.frame, c.kind, c.data, [this, &c] { c.send(logic()); });
        const std::vector<int> chapters = chapterIds(logic()->get_battle_copy_chater_list());
        const auto sections = sectionsOf(logic()->get_battle_copy_section_list());
        // Snapshots are taken once the success has settled, because a good star award opens a
        // popup and sends a chapter query of its own. That popup stays open, so later counts are
        // compared with the snapshot and not with 0.
        const size_t popups = rewardPopups().size();
        const size_t chapterQueries = paramsOf(kQuery, kChapterLogs).size();
        const size_t before = alertTexts().size();

        // The same request again, now with a result code that is not 0. exchange has cleared the
        // recorder, so a post seen afterwards stems from the failure.
        exchange(c.frame, c.kind, R"({"ret": 100002})", [this, &c] { c.send(logic()); });
        EXPECT_TRUE(recorder_->posts().empty());
        EXPECT_EQ(alertTexts().size(), before + 1);
        EXPECT_EQ(chapterIds(logic()->get_battle_copy_chater_list()), chapters);
        EXPECT_EQ(sectionsOf(logic()->get_battle_copy_section_list()), sections);
        EXPECT_EQ(rewardPopups().size(), popups);
        // A failed star award asks for no chapter logs (the chapter-log case sent its own).
        const bool asksChapters = c.frame == kQuery && c.kind == kChapterLogs;
        // For the chapter-log case the count grows by 1, its own request. For a failed star award
        // it must stay the same, although a successful one asks for the logs.
        EXPECT_EQ(paramsOf(kQuery, kChapterLogs).size(), chapterQueries + (asksChapters ? 1 : 0));
    }
}

TEST_F(BattleCopyLogicTest, TheStaminaCountAndItsNotification) {
    EXPECT_EQ(logic()->get_battle_copy_count(), 0);  // no role yet
    CoreData::shareCoreData()->set_my_role_info(role_pObject::createFromJson(R"({"5": 20})"));
    // With 20 in the role's field "5" the count is 2; without a role it was 0.
    EXPECT_EQ(logic()->get_battle_copy_count(), 2);
    // A separate recorder, as this name is not among those recorded in SetUp.
    lumen::RefPtr<NotificationRecorder> count =
        NotificationRecorder::create({BATTLECOPYLOGIC_QUERY_BATTLE_COPY_COUNT_NOTIFICATION});
    // The number of requests is the same afterwards, so the query is answered from local data. The
    // post is also expected at once, without settling.
    const size_t requests = server_.requests().size();
    logic()->query_battle_copy_count();
    EXPECT_EQ(count->count(BATTLECOPYLOGIC_QUERY_BATTLE_COPY_COUNT_NOTIFICATION), 1u);
    EXPECT_EQ(server_.requests().size(), requests);
}

TEST_F(BattleCopyLogicTest, ClearUnregistersAndForgetsTheInstance) {
    BattleCopyLogic* first = logic();
    first->retain();  // kept alive, to see that it hears nothing more
    BattleCopyLogic::clear();
    BaseReusltData* reply = BaseReusltData::create(R"({"data": {"ret": 0}})");
    // This has to come before logic() is called again: the new instance registers itself and would
    // post for this reply. With no instance registered, nothing is heard.
    QueryActionManage::shareManager()->wakeUpTargetSinvocation(KIND_KEY(QUERY_BATTLE_COPY_CHATER_LOG_LIST), reply);
    EXPECT_TRUE(recorder_->posts().empty());
    // The comparison is reliable because the old instance is still retained, so its address cannot
    // have been given to the new one.
    EXPECT_NE(logic(), first);
    QueryActionManage::shareManager()->wakeUpTargetSinvocation(KIND_KEY(QUERY_BATTLE_COPY_CHATER_LOG_LIST), reply);
    // One post comes from the new instance. If the old one were still registered, the same reply
    // would be posted twice.
    EXPECT_EQ(recorder_->count(QUERY_BATTLE_COPY_CHATER_LOG_LIST_NOTIFICATION), 1u);
    // Balances the retain at the start of the test.
    static_cast<lumen::Ref*>(first)->release();
}

}  // namespace

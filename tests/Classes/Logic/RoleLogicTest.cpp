// The role logic: each reply's notification or error over loopback (the
// skill-set alert held back while the guide runs), the skill list, the
// guide checkpoint, and the day's purchase counters and free draw around
// local midnight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControllScene/GuideTags.h"
#include "ControllScene/NewbieGuideLayer.h"
#include "GameData/CoreData.h"
#include "Logic/RoleLogic.h"
#include "MainScene.h"
#include "NotificationNames.h"
#include "PoCpp/role_detail_pObject.h"
#include "PoCpp/role_skill_pObject.h"
#include "Protocol/KindMacros.h"
#include "Util/NodexJson.h"
#include "support/NotificationRecorder.h"
#include "support/PlayerTest.h"
#include "support/ScriptedServerTest.h"

namespace {

using gameserver::kAction;
using gameserver::kQuery;

constexpr int kSkillListQuery = 8;
// The action that saves a checkpoint also goes out as number 46; the frame type keeps the two
// apart.
constexpr int kGuideValueQuery = 46;

// Two records that share member "1" and differ in "0", which is read back as the id. The ids 11
// and 12 therefore show the order.
constexpr const char* kSkills = R"({"ret": 0, "list": [
    {"game_role_skill": {"0": 11, "1": 10001, "2": 2, "3": 1}},
    {"game_role_skill": {"0": 12, "1": 10001, "2": 1, "3": 3}}]})";

}  // namespace

class RoleLogicTest : public LogicTest<RoleLogic> {
protected:
    // Only these four names are recorded, so an empty list of posts in a case means that none of
    // the four was posted. Role details and a saved checkpoint have no name here.
    void SetUp() override {
        LogicTest::SetUp();
        record({ROLE_LOGIC_ACTION_SET_ROLE_SKILL_NOTIFICATION, ROLE_LOGIC_ACTION_UPGRADE_SKILL_NOTIFICATION,
                ROLE_LOGIC_QUERY_SKILL_LIST_NOTIFICATION, newbie_guide_over});
    }
    // Keeps the pointer to the reply text without copying it, so the text must live until the
    // exchange is done; the string literals used here do.
    Exchange skillList(const char* data) {
        return {[this] { logic_->query_role_union_skill_list(); }, kQuery, kSkillListQuery,
                KIND_KEY(QUERY_ROLE_SKILL_LIST), data};
    }
    // Null when the root has no child with this tag, and also when that child is of another class.
    NewbieGuideLayer* guide() { return dynamic_cast<NewbieGuideLayer*>(root()->childByTag(kNewbieGuideTag)); }
};

TEST_F(RoleLogicTest, EachReplyPostsItsNotificationOrShowsItsErrorAsItsKindSays) {
    const auto setSkill = [this] { logic_->action_set_role_union_skill(4); };
    const auto upgradeSkill = [this] { logic_->action_upgrade_role_skill(5); };
    const auto detail = [this] { logic_->query_role_info_detail(); };
    const auto saveStep = [this] { logic_->action_set_new_guide_value(90); };
    // The flag stays on the root until a case changes it, so the order of the table matters. A
    // case with inGuide is followed by one with noGuide, which switches it off again for the cases
    // after it.
    const auto inGuide = [this] { root()->setNewbieGuide(true); };
    const auto noGuide = [this] { root()->setNewbieGuide(false); };
    // Alerts add up over the table. Five refusals queue one each, while a refused skill set during
    // the guide adds none, so five are there at the end. The kind numbers repeat between the
    // managers: 3 is the skill set as an action and the role details as a query.
    expectReplies(
        {
            {"set skill",
             {setSkill, kAction, 3, KIND_KEY(ACTION_SET_ROLE_SKILL), kOk},
             R"({"role_skill_id": 4})",
             {ROLE_LOGIC_ACTION_SET_ROLE_SKILL_NOTIFICATION},
             Shown::nothing},
            {"set skill refused",
             {setSkill, kAction, 3, KIND_KEY(ACTION_SET_ROLE_SKILL), kFailed},
             R"({"role_skill_id": 4})",
             {},
             Shown::alert},
            {"set skill refused while the guide runs: no alert",
             {setSkill, kAction, 3, KIND_KEY(ACTION_SET_ROLE_SKILL), kFailed},
             R"({"role_skill_id": 4})",
             {},
             Shown::nothing,
             inGuide},
            {"upgrade skill",
             {upgradeSkill, kAction, 4, KIND_KEY(ACTION_UPGRADE_ROLE_SKILL), kOk},
             R"({"role_skill_id": 5})",
             {ROLE_LOGIC_ACTION_UPGRADE_SKILL_NOTIFICATION},
             Shown::nothing,
             noGuide},
            {"upgrade skill refused, also while the guide runs",
             {upgradeSkill, kAction, 4, KIND_KEY(ACTION_UPGRADE_ROLE_SKILL), kFailed},
             R"({"role_skill_id": 5})",
             {},
             Shown::alert,
             inGuide},
            {"skill list",
             skillList(kSkills),
             "{}",
             {ROLE_LOGIC_QUERY_SKILL_LIST_NOTIFICATION},
             Shown::nothing,
             noGuide},
            {"skill list refused", skillList(kFailed), "{}", {}, Shown::alert},
            {"role detail (the server's own answer): kept by the query, nothing to tell",
             {detail, kQuery, 3, KIND_KEY(QUERY_ROLE_DETAIL), nullptr},
             "{}",
             {},
             Shown::nothing,
             {},
             [](const NotificationRecorder&) { EXPECT_NE(CoreData::shareCoreData()->get_my_role_detail(), nullptr); }},
            {"role detail refused", {detail, kQuery, 3, KIND_KEY(QUERY_ROLE_DETAIL), kFailed}, "{}", {}, Shown::alert},
            {"guide checkpoint saved",
             {saveStep, kAction, 46, KIND_KEY(ACTION_SET_NEW_GUIDE_VALUE), kOk},
             R"({"id": 90})",
             {},
             Shown::nothing},
            {"guide checkpoint refused",
             {saveStep, kAction, 46, KIND_KEY(ACTION_SET_NEW_GUIDE_VALUE), kFailed},
             R"({"id": 90})",
             {},
             Shown::alert},
        },
        recorder_.get());
}

TEST_F(RoleLogicTest, TheSkillListIsKeptInReplyOrderAndAFailedReplyKeepsIt) {
    exchange(skillList(kSkills));
    // Kept as a plain pointer to compare identity: after the failed reply the logic must still
    // hold this very array, not an equal one built again.
    lumen::Array* kept = logic_->get_role_skill_list();
    EXPECT_EQ(valuesOf(kept, &role_skill_pObject::get_id), (std::vector<int>{11, 12}));
    exchange(skillList(kFailed));
    EXPECT_EQ(logic_->get_role_skill_list(), kept);
    exchange(skillList(R"({"ret": 0, "list": []})"));
    // Read from the logic again, because a successful reply replaces the array and the pointer
    // taken earlier may no longer be valid. An empty list in a success clears the skills, unlike a
    // failure.
    EXPECT_EQ(valuesOf(logic_->get_role_skill_list(), &role_skill_pObject::get_id), std::vector<int>{});
}

TEST_F(RoleLogicTest, TheGuideValueStartsResumesOrEndsTheNewbieGuide) {
    // A value of 0 starts at the first step, 300 resumes at step 300, and 801 opens no guide but
    // posts that it is over. The last case carries a usable 300 next to an error, so the return
    // code has to win over the value.
    struct Case {
        const char* data;
        int step;  // where the guide starts; 0: no guide
        std::vector<std::string> posts;
        bool alert;
    } cases[] = {
        {R"({"ret": 0, "new_guide_value": 0})", RoleLogic::kFirstGuideStep, {}, false},
        {R"({"ret": 0, "new_guide_value": 300})", 300, {}, false},
        {R"({"ret": 0, "new_guide_value": 801})", 0, {newbie_guide_over}, false},
        {R"({"ret": 100002, "new_guide_value": 300})", 0, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        recorder_->clear();
        // Earlier alerts stay queued, so each case is measured from the count before it.
        const size_t alerts = alertTexts().size();
        exchange({[this] { logic_->query_new_guide_value(); }, kQuery, kGuideValueQuery,
                  KIND_KEY(QUERY_QUERY_NEW_GUIDE_VALUE), c.data});
        NewbieGuideLayer* layer = guide();
        // No layer reads as 0, the same number the cases use for no guide.
        EXPECT_EQ(layer != nullptr ? layer->get_curr_guide() : 0, c.step);
        // The root's flag and the guide layer must agree: set exactly when a guide was opened.
        EXPECT_EQ(root()->getNewbieGuide(), c.step != 0);
        EXPECT_EQ(recorder_->names(), c.posts);
        EXPECT_EQ(alertTexts().size(), alerts + (c.alert ? 1 : 0));
        // Both the layer and the flag are reset by hand. Otherwise the case with 801 would still
        // find the guide that the case before it opened at step 300.
        if (layer != nullptr) root()->removeChild(layer, true);
        root()->setNewbieGuide(false);
    }
}

// Needs no server: the answers depend only on the role details and the clock, and the test sets
// both.
class RoleLogicDayTest : public GameTest {
protected:
    // Local midnight after the fixture's start date (12:00 in its zone).
    static constexpr int kMidnight = static_cast<int>(kStartEpoch) + 12 * 3600;

    void SetUp() override {
        GameTest::SetUp();
        launch();
    }
    // Role details with the last stamina purchase, the last activity
    // purchase and the last free draw at these times, with these counts.
    static role_detail_pObject* detail(int stamina, int staminaCount, int activity, int activityCount, int freeDraw) {
        // The members go in pairs of a time and a count: "9" and "10" for stamina, "11" and "12"
        // for activity. Member "13" is the time of the last free draw and has no count.
        Json::Value record;
        record["9"] = stamina;
        record["10"] = staminaCount;
        record["11"] = activity;
        record["12"] = activityCount;
        record["13"] = freeDraw;
        // The object is built from text, so the record is written out first and read in the way a
        // reply's would be.
        return role_detail_pObject::createFromJson(NodexJson::compactText(record));
    }
};

TEST_F(RoleLogicDayTest, TodaysPurchasesAndTheFreeDrawTurnOverAtLocalMidnight) {
    // Ten seconds before midnight, so the wait runs across the change of day: 9 seconds have
    // passed at one second to midnight, and 10 at midnight itself.
    constexpr int kLastDraw = kMidnight - 10;
    // The limits show in neighbouring cases: 30 stamina purchases or 99 activity purchases block
    // another, 29 and 98 still allow one. At midnight the free draw is allowed again although the
    // wait is far from over, so the first follows the calendar day and the second the seconds
    // since the draw.
    struct Case {
        const char* name;
        int now;
        bool hasDetail;
        int staminaCount;  // stored for the purchase an hour before midnight
        int activityCount;
        int stamina;  // today's counts
        bool canBuyStamina;
        int activity;
        bool canBuyActivity;
        bool freeDraw;
        int drawWait;
    } cases[] = {
        {"just before midnight, the day's purchases spent", kMidnight - 1, true, 30, 99, 30, false, 99, false, false,
         RoleLogic::kFreeDrawSeconds - 9},
        {"at midnight a new day", kMidnight, true, 30, 99, 0, true, 0, true, true, RoleLogic::kFreeDrawSeconds - 10},
        {"one purchase left of each", kMidnight - 1, true, 29, 98, 29, true, 98, true, false,
         RoleLogic::kFreeDrawSeconds - 9},
        {"the draw count-down just over", kLastDraw + RoleLogic::kFreeDrawSeconds, true, 30, 99, 0, true, 0, true, true,
         0},
        {"the draw count-down long over: never below 0", kLastDraw + RoleLogic::kFreeDrawSeconds + 500, true, 30, 99, 0,
         true, 0, true, true, 0},
        {"no details yet", kMidnight - 1, false, 0, 0, 0, true, 0, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case. Both purchases lie at 23:00, so they count before midnight and
        // not from midnight on. Without details the stored ones are replaced by null, and the
        // logic must answer with zero counts, everything allowed and no wait.
        CoreData::shareCoreData()->set_my_role_detail(
            c.hasDetail ? detail(kMidnight - 3600, c.staminaCount, kMidnight - 3600, c.activityCount, kLastDraw)
                        : nullptr);
        // The clock has to be set before the questions below, since each answer is worked out from
        // the current time.
        setNow(c.now);
        RoleLogic* logic = RoleLogic::share();
        EXPECT_EQ(logic->check_curr_day_add_stamina_count(), c.stamina);
        // Follows from the count: a purchase is open at 29 and closed at 30.
        EXPECT_EQ(logic->check_curr_day_add_stamina(), c.canBuyStamina);
        EXPECT_EQ(logic->check_curr_day_add_activity_count(), c.activity);
        EXPECT_EQ(logic->check_curr_day_add_activity(), c.canBuyActivity);
        EXPECT_EQ(logic->check_free_take_card(), c.freeDraw);
        // At 500 seconds past the end the difference would be -500; the answer has to stop at 0.
        EXPECT_EQ(logic->check_free_take_card_time(), c.drawWait);
    }
}

// The player fixture brings its own in-game root, so here the guide value is asked for by the root
// itself and not by a call from the test.
class RoleLogicHomeTest : public PlayerTest {};

TEST_F(RoleLogicHomeTest, TheInGameRootAsksForTheGuideValueAndANewRoleStartsTheGuideAtItsFirstStep) {
    // What the in-battle reply tells the in-game root when no battle runs.
    engine().notifications().post(INDIANALOGIC_BATTLE_IN_NOTIFICATION, nullptr);
    // The post only sets off a query; the guide appears once its reply is in, so frames are run
    // until the root has the tagged child.
    ASSERT_TRUE(pumpNetworkUntil([this] { return root()->childByTag(kNewbieGuideTag) != nullptr; }));
    auto* guide = dynamic_cast<NewbieGuideLayer*>(root()->childByTag(kNewbieGuideTag));
    // The tag alone does not prove the class, so the cast is checked before the step is read.
    ASSERT_NE(guide, nullptr);
    // The same step that a guide value of 0 gives in the table above.
    EXPECT_EQ(guide->get_curr_guide(), RoleLogic::kFirstGuideStep);
    EXPECT_TRUE(root()->getNewbieGuide());
}

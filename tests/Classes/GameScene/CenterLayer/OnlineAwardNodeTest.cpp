// The home page's online-award entry over loopback against scripted award
// states: the count-down text (minutes, or hours from an hour on), its
// one-second steps, presses that send nothing while it runs, the award made
// ready by the answer or by the count-down, the claim with its reward popup
// and the next award, the entry leaving when no award is left, and the
// waiting before the first answer.
#include <functional>
#include <string>
#include <vector>

#include "GameLayer.h"
#include "GameScene/CenterLayer/OnlineAwardNode.h"
#include "GameScene/DropShowViewLayer.h"
#include "Logic/TaskLogic.h"
#include "NotificationNames.h"
#include "engine/scene/Label.h"
#include "server/rules/KindNumbers.h"
#include "support/NotificationRecorder.h"
#include "support/ScriptedServerTest.h"

namespace {

using gameserver::kAction;
using gameserver::kQuery;
namespace kinds = gameserver::kinds;

const int kAwardState = kinds::query("query_online_award_left_time");
const int kClaim = kinds::action("get_online_award");

// The award state answer: the award waiting and its seconds left.
std::string awardState(int id, int seconds) {
    return R"({"ret": 0, "game_online_award_log": {"0": )" + std::to_string(id) + R"(, "1": )" +
           std::to_string(seconds) + "}}";
}

// "mm:ss" or "hh:mm:ss" back to seconds; -1 for anything else.
int secondsOf(const std::string& text) {
    int total = 0, fields = 0;
    size_t at = 0;
    while (at <= text.size()) {
        const size_t colon = text.find(':', at);
        const std::string field = text.substr(at, colon == std::string::npos ? std::string::npos : colon - at);
        if (field.size() != 2 || field.find_first_not_of("0123456789") != std::string::npos) return -1;
        total = total * 60 + std::stoi(field);
        ++fields;
        if (colon == std::string::npos) break;
        at = colon + 1;
    }
    return fields == 2 || fields == 3 ? total : -1;
}

}  // namespace

class OnlineAwardNodeTest : public ScriptedServerTest {
protected:
    // The home page is shown with its entry's first answer given.
    void showHomeWith(const std::string& answer) {
        script(kQuery, kAwardState, json(answer));
        showGamePastTheGuide();
    }
    // The entry in the home page's holder (null when it has left).
    OnlineAwardNode* entry() {
        lumen::Node* holder = currentPage() != nullptr ? findMember(currentPage(), "online_award_node") : nullptr;
        return holder != nullptr ? findFirst<OnlineAwardNode>(holder) : nullptr;
    }
    // Sends, waits for every answer, and gives the count-down as the entry
    // showed it on the award state's answer, before any tick.
    std::string shownOnAnswer(const std::function<void()>& send) {
        std::string shown = "<not shown>";
        lumen::RefPtr<NotificationRecorder> heard = NotificationRecorder::create({QUERY_ONLINE_AWARD_LOG_NOTIFICATION});
        heard->onPost = [&](const std::string&, lumen::Ref*) {
            OnlineAwardNode* node = entry();
            if (node != nullptr && countDown(node) != nullptr) shown = countDown(node)->getString();
        };
        send();
        EXPECT_TRUE(settle());
        return shown;
    }
    // A new award state answered to a query of the task logic.
    std::string answer(const std::string& state) {
        script(kQuery, kAwardState, json(state));
        return shownOnAnswer([] { TaskLogic::share()->query_online_award_log(); });
    }
    static lumen::Label* countDown(OnlineAwardNode* node) {
        return dynamic_cast<lumen::Label*>(findMember(node, "time_ttf"));
    }
    // Whether the award animation is what the entry shows, once its
    // timeline has run.
    bool showsAward(OnlineAwardNode* node) {
        finishTimelines(node);
        lumen::Node* glow = findMember(node, "glow");
        return glow != nullptr && glow->visible();
    }
    std::vector<DropShowViewLayer*> rewardPopupsOnGame() {
        std::vector<DropShowViewLayer*> found;
        for (lumen::Node* child : GameLayer::shareScene()->children())
            if (auto* popup = dynamic_cast<DropShowViewLayer*>(child)) found.push_back(popup);
        return found;
    }
};

TEST_F(OnlineAwardNodeTest, TheCountDownShowsMinutesBelowAnHourAndHoursFromAnHourOn) {
    struct Case {
        int seconds;
        const char* shown;
    } cases[] = {
        {1800, "30:00"}, {59, "00:59"}, {3599, "59:59"}, {3600, "01:00:00"}, {3660, "01:01:00"}, {3661, "01:01:01"},
    };
    showHomeWith(awardState(1, 300));
    ASSERT_NE(entry(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(answer(awardState(2, c.seconds)), c.shown);
        OnlineAwardNode* node = entry();
        ASSERT_NE(node, nullptr);
        ASSERT_NE(countDown(node), nullptr);
        EXPECT_TRUE(countDown(node)->visible());
        EXPECT_FALSE(node->get_is_reward());
        EXPECT_FALSE(showsAward(node));
    }
}

// 30 minutes left: 30:00, then one second less at each tick; a press while
// it runs sends nothing.
TEST_F(OnlineAwardNodeTest, ThirtyMinutesCountDownOnceASecondAndAPressMeanwhileSendsNothing) {
    showHomeWith(awardState(1, 300));
    EXPECT_EQ(answer(awardState(1, 1800)), "30:00");
    OnlineAwardNode* node = entry();
    ASSERT_NE(node, nullptr);
    ASSERT_NE(countDown(node), nullptr);
    // Each second's tick shows one second less (the first tick after the
    // answer may fall in the answer's own second, and waiting for the
    // answer may have taken some ticks already).
    std::vector<int> shown;
    for (int second = 0; second < 5; ++second) {
        advance(1.0);
        shown.push_back(secondsOf(countDown(node)->getString()));
    }
    EXPECT_GT(shown[0], 1790);
    EXPECT_LE(shown[0], 1800);
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_EQ(shown[i], shown[i - 1] - 1) << i;

    const size_t before = server_.requests().size();
    ASSERT_TRUE(press(node, "on_select_click"));
    EXPECT_TRUE(sentSince(before).empty());
    EXPECT_FALSE(showsAward(node));
}

// The award is ready when the answer says 0 seconds, or once the count-down
// has run out; a press then claims it, the popup shows the drops of the
// claimed row titled with its name at z 9999, and the next award counts down.
TEST_F(OnlineAwardNodeTest, AReadyAwardIsClaimedWithAPressAndTheNextOneCountsDown) {
    struct Case {
        const char* name;
        int seconds;    // in the answer
        double waited;  // before the press
    } cases[] = {
        {"ready in the answer", 0, 0},
        {"ready when the count-down runs out", 2, 3},
    };
    showHomeWith(awardState(1, 300));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer(awardState(1, c.seconds));
        advance(c.waited);
        OnlineAwardNode* node = entry();
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(node->get_is_reward());
        EXPECT_FALSE(countDown(node)->visible());
        EXPECT_TRUE(showsAward(node));

        script(kAction, kClaim, json(R"({"ret": 0, "award_id": 1})"));
        script(kQuery, kAwardState, json(awardState(2, 600)));
        const size_t before = server_.requests().size();
        EXPECT_EQ(shownOnAnswer([&] { EXPECT_TRUE(press(node, "on_select_click")); }), "10:00");
        EXPECT_EQ(kindsOf(sentSince(before)), (std::vector<int>{kClaim, kAwardState}));
        std::vector<DropShowViewLayer*> popups = rewardPopupsOnGame();
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0]->z(), OnlineAwardNode::kRewardZ);
        EXPECT_EQ(popups[0]->get_drop_id(), 71001);
        EXPECT_EQ(popups[0]->get_name_des(), "在线5分钟奖励");
        popups[0]->detach(true);

        EXPECT_FALSE(node->get_is_reward());
        EXPECT_TRUE(countDown(node)->visible());
        EXPECT_FALSE(showsAward(node));
    }
}

TEST_F(OnlineAwardNodeTest, NoAwardLeftRemovesTheEntryFromTheHomePage) {
    showHomeWith(awardState(5, 3600));
    lumen::RefPtr<OnlineAwardNode> node = entry();
    ASSERT_NE(node, nullptr);
    answer(awardState(0, 0));
    EXPECT_EQ(entry(), nullptr);
    EXPECT_EQ(node->parent(), nullptr);
    // Its tick went with it.
    EXPECT_EQ(node->timerCount(), 0u);
}

// Until the first answer has come the entry neither shows the award nor
// claims it, however many ticks pass.
TEST_F(OnlineAwardNodeTest, BeforeItsFirstAnswerTheEntryWaits) {
    showHomeWith(awardState(0, 0));
    server_.scriptNoReply(kQuery, kAwardState);
    const size_t before = server_.requests().size();
    auto* node = OnlineAwardNode::createCCBNodeAndAnmitionmanage(OnlineAwardNode::kFile, OnlineAwardNode::kFile);
    ASSERT_NE(node, nullptr);
    GameLayer::shareScene()->addChild(node);
    advance(3.0);
    EXPECT_FALSE(node->get_is_reward());
    EXPECT_FALSE(showsAward(node));
    EXPECT_EQ(countDown(node)->getString(), "");
    // The query waits unanswered, so its overlay takes every touch: the
    // handler is called as the button would.
    ASSERT_TRUE(fire(node, "on_select_click"));
    EXPECT_EQ(kindsOf(sentSince(before)), (std::vector<int>{kAwardState}));
}

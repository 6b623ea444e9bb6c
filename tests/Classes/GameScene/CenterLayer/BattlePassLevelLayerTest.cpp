// The tower page on the in-game root over loopback with scripted tower
// logs, swapped in as the home page's tower building does: what each log
// shows, the sweep's clock ticking down and ending, the reset button
// without resets, what the page sends before its first log, the request of
// each button, the popups and the way home, and refused replies.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <json/value.h>

#include "GameData/CoreData.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/BattlePassLevelLayer.h"
#include "GameScene/CenterLayer/BattlePassLevelRankLayer.h"
#include "GameScene/CenterLayer/BattlePassLevelRewardLayer.h"
#include "GameScene/HomePageLayer.h"
#include "Logic/IndianaLogic.h"
#include "MainScene.h"
#include "PoCpp/battle_pass_level_log_pObject.h"
#include "PoCpp/role_pObject.h"
#include "engine/ui/Button.h"
#include "support/ScriptedScreenTest.h"

namespace {

using gameserver::kAction;
using gameserver::kQuery;

constexpr int kLogQuery = 20;
constexpr int kLaunchAction = 100;
constexpr int kResetAction = 19;
constexpr int kSweepAction = 20;
constexpr int kCollectAction = 21;
constexpr int kRankQuery = 21;
// The tower's popups stand over the page on the in-game root.
constexpr int kPopupZ = 4;

// The tower state a log gives: last floor passed, highest floor passed,
// resets used today, and when the sweep ends, in seconds from the page's
// opening (none when there is no sweep).
struct Tower {
    int last;
    int highest;
    int resetsUsedToday;
    std::optional<int> sweepEndsIn;
};

// What the page shows: each label by its layout name, and the reset
// button's state.
using PageView = std::map<std::string, std::string>;

const char* const kLabels[] = {"m_pCurLevel",         "max_passed_level_ttf", "m_pPowerLabel",
                               "reward_gold_ttf",     "reward_stone_ttf",     "reward_exp_ttf",
                               "challenge_count_ttf", "wipe_out_level_ttf",   "wipe_out_end_time_ttf"};

// One request as the server received it.
struct Sent {
    uint32_t frame;
    int kind;
    Json::Value params;
    bool operator==(const Sent& o) const { return frame == o.frame && kind == o.kind && params == o.params; }
};
std::ostream& operator<<(std::ostream& out, const Sent& s) {
    return out << (s.frame == kAction ? "action " : "query ") << s.kind << " " << s.params.toStyledString();
}

}  // namespace

class BattlePassLevelLayerTest : public ScriptedScreenTest {
protected:
    static constexpr int kPower = 4321;

    void SetUp() override {
        ScriptedScreenTest::SetUp();
        CoreData::shareCoreData()->set_my_role_info(
            role_pObject::createFromJson("{\"18\": " + std::to_string(kPower) + "}"));
    }

    // The log reply of `tower`, its times taken from the page's opening.
    Json::Value logReply(const Tower& tower) const {
        Json::Value log;
        log["0"] = 1;
        log["2"] = tower.last;
        log["4"] = static_cast<Json::Int64>(tower.resetsUsedToday > 0 ? openedAt_ - 60 : 0);
        log["5"] = tower.resetsUsedToday;
        log["6"] = tower.highest;
        log["8"] = static_cast<Json::Int64>(tower.sweepEndsIn ? openedAt_ + *tower.sweepEndsIn : 0);
        Json::Value reply;
        reply["ret"] = 0;
        reply["game_battle_pass_level_log"] = log;
        return reply;
    }
    void scriptLog(const Tower& tower) { script(kQuery, kLogQuery, logReply(tower)); }

    // The page built at the next whole second, when its tick starts, and
    // swapped in at z 1; nothing answered yet.
    BattlePassLevelLayer* build() {
        openedAt_ = clock().wallTime().seconds + 1;
        setNow(openedAt_);
        page_ = BattlePassLevelLayer::createCCBNodeAndAnmitionmanage("BattlePassLevelLayer", "BattlePassLevelLayer");
        EXPECT_NE(page_, nullptr);
        if (page_ != nullptr) GameLayer::shareScene()->replayerLayer(page_, GameLayer::kHomeZ);
        return page_;
    }
    // The page opened over the log of `tower`: swapped in, the log shown.
    BattlePassLevelLayer* open(const Tower& tower) {
        // The second build() will take, for the log's times.
        openedAt_ = clock().wallTime().seconds + 1;
        scriptLog(tower);
        if (build() == nullptr) return nullptr;
        advance(GameLayer::kSwapSeconds);
        EXPECT_EQ(currentPage(), page_);
        EXPECT_TRUE(settle());
        finishTimelines(page_);
        return page_;
    }
    // Runs to the page's tick `seconds` after it was built.
    void toTick(int seconds) {
        const double now = clock().wallTime().seconds + clock().wallTime().micros / 1e6;
        ASSERT_LE(now, openedAt_ + seconds) << "the replies came after the tick";
        advance(static_cast<double>(openedAt_ + seconds) - now);
    }
    PageView viewOf(lumen::Node* page) const {
        PageView view;
        for (const char* label : kLabels) view[label] = textOf(page, label);
        auto* reset = dynamic_cast<lumen::Button*>(findMember(page, "m_pResetBtn"));
        view["m_pResetBtn"] = reset == nullptr ? "<none>" : reset->enabled() ? "enabled" : "disabled";
        return view;
    }
    // What a log shows, the power being the role's.
    static PageView shows(const std::string& floor, const std::string& highest, const std::string& gold,
                          const std::string& stone, const std::string& exp, const std::string& resets,
                          const std::string& clock) {
        return {{"m_pCurLevel", floor},
                {"max_passed_level_ttf", highest},
                {"m_pPowerLabel", std::to_string(kPower)},
                {"reward_gold_ttf", gold},
                {"reward_stone_ttf", stone},
                {"reward_exp_ttf", exp},
                {"challenge_count_ttf", resets},
                {"wipe_out_level_ttf", highest},
                {"wipe_out_end_time_ttf", clock},
                {"m_pResetBtn", resets != "0" ? "enabled" : "disabled"}};
    }
    // The requests that reached the server from `from` on, every reply
    // handled.
    std::vector<Sent> sentFrom(size_t from) {
        EXPECT_TRUE(settle());
        std::vector<Sent> sent;
        for (const Received& r : sentSince(from))
            sent.push_back({r.frameType, r.json["action_type"].asInt(), r.json["params"]});
        EXPECT_TRUE(settle());
        return sent;
    }
    // Presses the page's button bound to `handler` where it stands; the
    // requests that follow, every reply handled.
    std::vector<Sent> pressAndSettle(const std::string& handler) {
        const size_t from = server_.requests().size();
        EXPECT_TRUE(press(page_, handler)) << handler;
        return sentFrom(from);
    }
    // Closes the alert shown, so that the page takes touches again.
    void closeAlert() {
        advance(0.2);
        EXPECT_TRUE(press(root(), "on_one_button_click"));
        stepFrames(1);
    }

    int64_t openedAt_ = 0;
    BattlePassLevelLayer* page_ = nullptr;
};

TEST_F(BattlePassLevelLayerTest, ALogShowsTheNextFloorItsRewardsTheResetsAndTheSweepClock) {
    struct Case {
        const char* name;
        Tower tower;
        PageView shown;
    };
    const Case cases[] = {
        {"highest 12, a finished sweep's reward waiting",
         {0, 12, 0, -5},
         shows("1", "12", "600", "6", "130", "2", "06:00")},
        {"floor 7 of 9 passed, a reset used today, no sweep",
         {7, 9, 1, {}},
         shows("8", "9", "1300", "13", "340", "1", "00:00")},
        {"both resets used today", {3, 3, 2, {}}, shows("4", "3", "900", "9", "220", "0", "00:00")},
        {"the top floor passed: the floor above has no rewards",
         {30, 30, 0, {}},
         shows("31", "30", "0", "0", "0", "2", "00:00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattlePassLevelLayer* page = open(c.tower);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(viewOf(page), c.shown);
        EXPECT_EQ(page->get_curr_pass_level(), c.tower.last + 1);
        // Without a sweep running the ticks leave the clock as it is.
        toTick(3);
        EXPECT_EQ(viewOf(page)["wipe_out_end_time_ttf"], c.shown.at("wipe_out_end_time_ttf"));
    }
}

TEST_F(BattlePassLevelLayerTest, ASweepCountsDownEachSecondThenItsRewardWaitsAndIsCollected) {
    BattlePassLevelLayer* page = open({4, 4, 0, 10});
    ASSERT_NE(page, nullptr);
    const std::vector<std::pair<int, std::string>> ticks = {
        {7, "00:03"}, {8, "00:02"}, {9, "00:01"}, {10, "02:00"}, {11, "02:00"}};
    for (const auto& [second, clock] : ticks) {
        SCOPED_TRACE(second);
        toTick(second);
        EXPECT_EQ(textOf(page, "wipe_out_end_time_ttf"), clock);
    }
    // The ended sweep's button collects; the log asked again shows the
    // reward taken, and the button sweeps again.
    script(kAction, kCollectAction, json(kOk));
    scriptLog({4, 4, 0, {}});
    EXPECT_EQ(pressAndSettle("on_wipe_out_click"),
              (std::vector<Sent>{{kAction, kCollectAction, json("{}")}, {kQuery, kLogQuery, json("{}")}}));
    EXPECT_EQ(textOf(page, "wipe_out_end_time_ttf"), "00:00");
    script(kAction, kSweepAction, json(kOk));
    EXPECT_EQ(pressAndSettle("on_wipe_out_click"),
              (std::vector<Sent>{{kAction, kSweepAction, json(R"({"id": 4})")}, {kQuery, kLogQuery, json("{}")}}));
}

TEST_F(BattlePassLevelLayerTest, WithoutResetsLeftTheResetButtonIsOffAndItsHandlerSendsNothing) {
    BattlePassLevelLayer* page = open({3, 3, 2, {}});
    ASSERT_NE(page, nullptr);
    const size_t from = server_.requests().size();
    EXPECT_FALSE(press(page, "on_rest_pass_level_click"));
    // Called as the guide calls it, with no sender.
    page->on_rest_pass_level_click(nullptr, lumen::kUpInside);
    EXPECT_EQ(sentFrom(from), std::vector<Sent>{});
}

TEST_F(BattlePassLevelLayerTest, BeforeItsFirstLogThePageStartsFloor0AndNeitherResetsNorSweeps) {
    // An earlier visit left a log with resets left and a reward waiting.
    openedAt_ = clock().wallTime().seconds + 1;
    IndianaLogic::share()->set_battle_pass_level_log(battle_pass_level_log_pObject::createFromJson(
        R"({"0": 1, "2": 5, "6": 12, "8": )" + std::to_string(openedAt_ - 5) + "}"));
    scriptLog({7, 12, 0, {}});
    script(kAction, kLaunchAction, json(kFailed));  // the battle is not this page's
    const size_t from = server_.requests().size();
    BattlePassLevelLayer* page = build();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(textOf(page, "m_pCurLevel"), "");
    // Its handlers called with no sender before anything is answered.
    page->on_rest_pass_level_click(nullptr, lumen::kUpInside);
    page->on_wipe_out_click(nullptr, lumen::kUpInside);
    page->on_start_pass_level_click(nullptr, lumen::kUpInside);
    EXPECT_EQ(sentFrom(from), (std::vector<Sent>{{kQuery, kLogQuery, json("{}")},
                                                 {kAction, kLaunchAction, json(R"({"battle_type": 3, "battle_target": 0,
                                                           "invide_account_id": 0, "role_rob": 0, "rob_tp": 0})")}}));
    EXPECT_EQ(page->get_curr_pass_level(), 8);
}

TEST_F(BattlePassLevelLayerTest, EachButtonSendsItsRequest) {
    struct Case {
        const char* name;
        Tower tower;
        const char* handler;
        int reply;  // the action answered with "ret" 0, or refused for a launch
        std::vector<Sent> sent;
    };
    const Json::Value none = json("{}");
    const Case cases[] = {
        {"start fights the floor above the last one passed",
         {7, 9, 0, {}},
         "on_start_pass_level_click",
         kLaunchAction,
         {{kAction, kLaunchAction,
           json(R"({"battle_type": 3, "battle_target": 8, "invide_account_id": 0, "role_rob": 0, "rob_tp": 0})")}}},
        {"reset with a reset left, the log asked again",
         {7, 9, 1, {}},
         "on_rest_pass_level_click",
         kResetAction,
         {{kAction, kResetAction, none}, {kQuery, kLogQuery, none}}},
        {"sweep with no reward waiting sweeps the highest floor",
         {0, 9, 0, {}},
         "on_wipe_out_click",
         kSweepAction,
         {{kAction, kSweepAction, json(R"({"id": 9})")}, {kQuery, kLogQuery, none}}},
        {"sweep while one is running asks for another: the server decides",
         {0, 9, 0, 500},
         "on_wipe_out_click",
         kSweepAction,
         {{kAction, kSweepAction, json(R"({"id": 9})")}, {kQuery, kLogQuery, none}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(open(c.tower), nullptr);
        // A launch is refused here: the battle page is not this page's.
        script(kAction, c.reply, json(c.reply == kLaunchAction ? kFailed : kOk));
        EXPECT_EQ(pressAndSettle(c.handler), c.sent);
        if (c.reply == kLaunchAction) closeAlert();
    }
}

TEST_F(BattlePassLevelLayerTest, TheRewardAndRankingOpenOverTheGameAndCloseGoesHome) {
    BattlePassLevelLayer* page = open({2, 5, 0, {}});
    ASSERT_NE(page, nullptr);
    GameLayer* game = GameLayer::shareScene();
    ASSERT_TRUE(press(page, "on_reward_click"));
    auto* rewards = findFirst<BattlePassLevelRewardLayer>(game);
    ASSERT_NE(rewards, nullptr);
    EXPECT_EQ(rewards->parent(), game);
    EXPECT_EQ(rewards->z(), kPopupZ);
    finishTimelines(rewards);
    ASSERT_TRUE(press(rewards, "on_close_click"));

    const size_t from = server_.requests().size();
    ASSERT_TRUE(press(page, "on_pass_level_rank_click"));
    auto* ranking = findFirst<BattlePassLevelRankLayer>(game);
    ASSERT_NE(ranking, nullptr);
    EXPECT_EQ(ranking->parent(), game);
    EXPECT_EQ(ranking->z(), kPopupZ);
    EXPECT_EQ(kindsOf(sentSince(from)), std::vector<int>{kRankQuery});
    ASSERT_TRUE(settle());
    finishTimelines(ranking);
    ASSERT_TRUE(press(ranking, "on_close_click"));
    EXPECT_EQ(currentPage(), page);

    ASSERT_TRUE(press(page, "on_close_click"));
    advance(GameLayer::kSwapSeconds);
    EXPECT_NE(dynamic_cast<HomePageLayer*>(currentPage()), nullptr);
    EXPECT_EQ(currentPage()->z(), GameLayer::kHomeZ);
    EXPECT_TRUE(settle());
}

TEST_F(BattlePassLevelLayerTest, ARefusedReplyIsAlertedAndChangesNothing) {
    struct Case {
        const char* name;
        Tower tower;
        const char* handler;
        int action;
    };
    const Case cases[] = {
        {"reset", {7, 9, 1, {}}, "on_rest_pass_level_click", kResetAction},
        {"sweep", {0, 9, 0, {}}, "on_wipe_out_click", kSweepAction},
        {"collect", {0, 9, 0, -1}, "on_wipe_out_click", kCollectAction},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattlePassLevelLayer* page = open(c.tower);
        ASSERT_NE(page, nullptr);
        const PageView before = viewOf(page);
        const size_t alerts = alertTexts().size();
        script(kAction, c.action, json(kFailed));
        const std::vector<Sent> sent = pressAndSettle(c.handler);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].kind, c.action);
        ASSERT_EQ(alertTexts().size(), alerts + 1);
        EXPECT_EQ(alertTexts().back(), errorText());
        EXPECT_EQ(viewOf(page), before);
        closeAlert();
    }
}

// The battle page against scripted replies and pushes from the test server
// over loopback, on the manual clock: its states and their times, the
// stages, the pace of the actions, the result held behind other records,
// the level-up popup before the panel, the panels of each battle type, the
// anger bar, the union skill, and a description that cannot be had.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "AnimationNode.h"
#include "GameData/BattleConfig.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/NewInstanceLayer.h"
#include "GameScene/HomePageLayer.h"
#include "Logic/IndianaLogic.h"
#include "NotificationNames.h"
#include "Protocol/SocketManager.h"
#include "ServiceBaseLib/CFSocketConnectLog.h"
#include "UIEffect.h"
#include "Util/NodexJson.h"
#include "WarScene/BattleEnd.h"
#include "WarScene/BattleEndUpgrade.h"
#include "WarScene/BattleResultObject.h"
#include "WarScene/BattleServer.h"
#include "WarScene/BattleSkillAnimation.h"
#include "WarScene/BattleTools.h"
#include "WarScene/BattlefeildCardLayer.h"
#include "WarScene/BattlefieldSceneLayer.h"
#include "WarScene/WarTargetObject.h"
#include "engine/base/Integer.h"
#include "engine/core/Engine.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressBar.h"
#include "support/ScriptedServerTest.h"

namespace {

using gameserver::kAction;
using gameserver::kQuery;

constexpr int kBattleId = 41;
constexpr int kInfoQuery = 16;
constexpr int kStartAction = 103;
constexpr int kSkillAction = 101;
constexpr double kFrame = 1.0 / 60;
// A little more than a frame: what one observation may be late by.
constexpr double kSlack = kFrame + 1e-6;
// Where a touch lands on the full-screen panel and popup.
const lumen::Point kScreenCentre(160, 240);

// The enemy team of a stage: one card at that stage's position.
std::string enemyTeam(int stage) { return R"([{"tp": 501, "po": )" + std::to_string(stage) + R"(, "hp": 100}])"; }

// The reply to the battle's description after `stages` stages, of a battle
// of that type on that node.
Json::Value info(int stages, int type = E_BATTLE_TYPE_COPY, int node = 7) {
    std::string teams;
    for (int stage = 1; stage <= stages; ++stage) teams += (stage > 1 ? ", " : "") + enemyTeam(stage);
    const std::string text = R"({"ret": 0, "b_f_d": {"i": 41, "toi": )" + std::to_string(node) + R"(, "tp": )" +
                             std::to_string(type) +
                             R"(, "ar": {"s_c": [[{"tp": 101, "po": 0}, {"tp": 102, "po": 3}]]},
                             "dr": {"sg_i": 62, "s_c": [)" +
                             teams + "]}}}";
    Json::Value value;
    NodexJson::parse(text, value);
    return value;
}

std::string action(int number, int side = 1, int anger = 0) {
    return "{\"n_n\": " + std::to_string(number) + ", \"sid\": " + std::to_string(side) +
           ", \"ang\": " + std::to_string(anger) + ", \"tp\": 2}";
}

double now() { return lumen::Engine::current()->elapsedMicros() / 1e6; }

// The battle page, each state it enters noted with the time.
class WatchedPage : public BattlefieldSceneLayer {
public:
    static WatchedPage* create() { return lumen::createNode<WatchedPage>(); }
    void set_scene_state(int state) override {
        states.push_back({state, now()});
        BattlefieldSceneLayer::set_scene_state(state);
    }
    std::vector<int> stateNames() const {
        std::vector<int> out;
        for (const auto& state : states) out.push_back(state.first);
        return out;
    }
    // When the page entered `state` for the (nth + 1)th time.
    double timeOf(int state, int nth = 0) const {
        for (const auto& seen : states) {
            if (seen.first == state && nth-- == 0) return seen.second;
        }
        return -1;
    }

    std::vector<std::pair<int, double>> states;

protected:
    ~WatchedPage() override = default;
};

// Watches the page every frame: the actions it gave the card field (the
// line it logs for each), each with the time it was first seen, and the
// start effects shown over it.
class Trail : public lumen::Node {
public:
    Trail(BattlefieldSceneLayer* page, const LogCapture* log) : page_(page), log_(log) {}
    bool init() override {
        if (!lumen::Node::init()) return false;
        schedule(timer_selector(Trail::look));
        return true;
    }
    void look(float) {
        const std::vector<lumen::LogRecord> lines = log_->records();
        // The log may have been cleared meanwhile.
        if (lines.size() < seen_lines_) seen_lines_ = 0;
        for (size_t i = seen_lines_; i < lines.size(); ++i) {
            const std::string& text = lines[i].text;
            const size_t at = text.find(kActionLine);
            if (at != std::string::npos) actions.push_back({std::stoi(text.substr(at + kActionLine.size())), now()});
        }
        seen_lines_ = lines.size();
        for (lumen::Node* child : page_->children()) {
            if (dynamic_cast<UIEffect*>(child) != nullptr) effects.insert(child);
        }
    }
    std::vector<std::pair<int, double>> actions;
    std::set<lumen::Node*> effects;

private:
    inline static const std::string kActionLine = "push action, n_n=";
    BattlefieldSceneLayer* page_;
    const LogCapture* log_;
    size_t seen_lines_ = 0;
};

}  // namespace

class BattlefieldSceneLayerTest : public ScriptedServerTest {
protected:
    void SetUp() override {
        ScriptedServerTest::SetUp();
        writeWritable("Json/battle_copy_node.json", R"([{"id": 1, "battle_scene": "map_03", "difficulty_type": 2},
            {"id": 7, "battle_scene": "map_02", "difficulty_type": 3}])");
        writeWritable("Json/battle_npc_stage.json", R"([{"id": 62, "award_gold": 120, "award_stone": 4}])");
        engine().files().purgeCache();
        BattleConfig::clear();
        showGamePastTheGuide();
        game_ = GameLayer::shareScene();
    }
    void TearDown() override {
        leaveBattle();
        if (trail_) trail_->detach(true);
        trail_ = nullptr;
        page_ = nullptr;
        ScriptedServerTest::TearDown();
    }

    // The page of the battle made the current page, watched from now on.
    void open(const Json::Value& description) {
        script(kQuery, kInfoQuery, description);
        page_ = WatchedPage::create();
        ASSERT_TRUE(page_);
        page_->set_battle_id(kBattleId);
        if (trail_) trail_->detach(true);
        trail_ = lumen::make<Trail>(page_.get(), &log_);
        trail_->init();
        game_->addChild(trail_.get());
        game_->replayerLayerForNoAnimition(page_.get(), IndianaLogic::kBattleZ);
    }
    // Frames of 1/60 s, waiting for the network's events in between, until
    // `done` holds; false after 5 s of real time.
    bool waitFor(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            CFSocketConnectLog::CreateNew()->Pump().Wait(5);
            engine().step(kFrame);
        }
        return true;
    }
    // Waits for the description of stage `stage` to have been taken.
    bool described(int stage) {
        return waitFor([&] { return page_->get_curr_stage() == stage; });
    }
    // Pushes the records of kinds and data in order and waits until the
    // page's queue holds `queued` records.
    void pushAll(const std::vector<std::pair<int, std::string>>& records, size_t queued) {
        for (const auto& record : records) {
            Json::Value data;
            NodexJson::parse(record.second, data);
            ASSERT_TRUE(server_.push(record.first, data));
        }
        ASSERT_TRUE(waitFor([&] { return queue()->count() == queued; }));
    }
    lumen::Array* queue() const { return page_->get_battle_server()->get_push_reuslt_list(); }
    bool runToPanel() {
        return runUntil([&] { return panel() != nullptr; }, 20);
    }
    BattleEnd* panel() const {
        for (lumen::Node* child : page_->children()) {
            if (auto* end = dynamic_cast<BattleEnd*>(child)) return end;
        }
        return nullptr;
    }
    std::vector<BattleEndUpgrade*> levelUps() const {
        std::vector<BattleEndUpgrade*> out;
        for (lumen::Node* child : game_->children()) {
            if (auto* popup = dynamic_cast<BattleEndUpgrade*>(child)) out.push_back(popup);
        }
        return out;
    }
    // Lets go of a page that went home: it is freed by the end of the frame,
    // and its push receiver leaves the socket manager with it.
    void letGoOfThePage() {
        const size_t receivers = SocketManager::getInstance()->get_pushList()->count();
        trail_->detach(true);
        trail_ = nullptr;
        page_ = nullptr;
        stepFrames(1);
        EXPECT_EQ(SocketManager::getInstance()->get_pushList()->count(), receivers - 1);
    }
    std::vector<Json::Value> sent(int frame, int kind) const { return paramsOf(frame, kind); }
    // The requests of a kind once `count` of them have reached the server:
    // a start has no reply to wait for, so it may still be on its way.
    std::vector<Json::Value> arrived(int frame, int kind, size_t count) {
        pumpNetworkUntil([&] { return sent(frame, kind).size() >= count; });
        return sent(frame, kind);
    }
    // The first label's text of a node.
    static std::string titleOf(lumen::Node* node) {
        auto* label = findFirst<lumen::Label>(node);
        return label != nullptr ? label->getString() : std::string();
    }

    GameLayer* game_ = nullptr;
    lumen::RefPtr<WatchedPage> page_;
    lumen::RefPtr<Trail> trail_;
};

TEST_F(BattlefieldSceneLayerTest, OneStagePlaysThroughItsStatesOnItsClocks) {
    open(info(1));
    ASSERT_TRUE(described(1));
    pushAll({{BattleServer::kPushAction, action(1)},
             {BattleServer::kPushAction, action(2)},
             {BattleServer::kPushResult, R"({"rst": 1})"}},
            3);
    EXPECT_TRUE(sent(kAction, kStartAction).empty());  // not before the cards are in place
    ASSERT_TRUE(runToPanel());

    EXPECT_EQ(page_->stateNames(), (std::vector<int>{0, 2, 13, 18, 1, 18, 19, 18, 4, 18, 4, 18, 4, 8, 7}));
    // The cards take 2 s to enter; the start effect plays 2 s before the start.
    EXPECT_NEAR(page_->timeOf(19) - page_->timeOf(18, 1), BattlefieldSceneLayer::kEntranceSeconds, kSlack);
    EXPECT_NEAR(page_->timeOf(4) - page_->timeOf(18, 2), BattlefieldSceneLayer::kStartEffectSeconds, kSlack);
    EXPECT_EQ(trail_->effects.size(), 1u);
    // The gold and stone fly for 0.5 s before the panel.
    EXPECT_NEAR(page_->timeOf(7) - page_->timeOf(8), BattleTools::kRewardSeconds, kSlack);

    EXPECT_EQ(sent(kQuery, kInfoQuery), (std::vector<Json::Value>{json(R"({"battle_id": 41})")}));
    EXPECT_EQ(arrived(kAction, kStartAction, 1), (std::vector<Json::Value>{json(R"({"battle_id": 41})")}));
    EXPECT_EQ(page_->cardLayer()->get_attack_object(), page_->get_attack_battle_object());
    EXPECT_EQ(page_->background()->imageName(), "scene/map_02.png");

    BattleEnd* end = panel();
    EXPECT_EQ(end->z(), BattlefieldSceneLayer::kPanelZ);
    ASSERT_NE(end->get_result_object(), nullptr);
    EXPECT_EQ(end->get_result_object()->get_battle_node_id(), 7);
    EXPECT_TRUE(queue()->empty());
    EXPECT_TRUE(page_->isBattleOver());

    // Touching the panel goes back (the panel goes with the scene): node 7
    // has no section, so to the chapter list.
    tap(kScreenCentre);
    auto* list = dynamic_cast<NewInstanceLayer*>(game_->getCurrLayer());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->z(), GameLayer::kHomeZ);
    EXPECT_EQ(page_->parent(), nullptr);
    letGoOfThePage();
}

TEST_F(BattlefieldSceneLayerTest, ThreeStagesAskThreeTimesAndOnlyTheFirstShowsTheStartEffect) {
    open(info(1));
    for (int stage = 1; stage <= 3; ++stage) {
        SCOPED_TRACE(stage);
        ASSERT_TRUE(described(stage));
        // The description the next stage will be answered with.
        script(kQuery, kInfoQuery, info(stage + 1));
        const bool last = stage == 3;
        pushAll({{BattleServer::kPushAction, action(stage)},
                 {last ? BattleServer::kPushResult : BattleServer::kPushStageResult, R"({"rst": 1})"}},
                2);
        ASSERT_TRUE(runUntil([&] { return page_->get_scene_state() == BattlefieldSceneState_Playing; }, 20));
        // The field holds this stage's enemy team, the last list described.
        DefenderBattleObject* deployed = page_->cardLayer()->get_def_object();
        ASSERT_NE(deployed, nullptr);
        auto* team = dynamic_cast<lumen::Array*>(deployed->get_battle_stage_team()->last());
        ASSERT_NE(team, nullptr);
        EXPECT_EQ(team->at<WarTargetObject>(0)->get_card_pos(), stage);
    }
    ASSERT_TRUE(runToPanel());

    EXPECT_EQ(sent(kQuery, kInfoQuery).size(), 3u);
    EXPECT_EQ(arrived(kAction, kStartAction, 3).size(), 3u);
    EXPECT_EQ(trail_->effects.size(), 1u);
    // Between stages: the award flies, the curtain closes, the field is
    // cleared, the next description is asked for; later stages start at once.
    const std::vector<int> between = {4, 5, 18, 20, 21, 18, 13, 18, 1, 18, 19, 18, 4};
    const std::vector<int> names = page_->stateNames();
    EXPECT_EQ(std::vector<int>(names.begin() + 10, names.begin() + 23), between);
    EXPECT_LE(page_->timeOf(4, 2) - page_->timeOf(19, 1), BattlefieldSceneLayer::kTickSeconds + kSlack);
    EXPECT_EQ(std::vector<int>(names.end() - 3, names.end()), (std::vector<int>{4, 8, 7}));
    // Each stage's gold was added to the total once.
    auto* gold = dynamic_cast<lumen::Label*>(findMember(page_->tools(), "gold_label"));
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->getString(), "360");
}

TEST_F(BattlefieldSceneLayerTest, ActionsAreTakenAtLeastATenthOfASecondApart) {
    open(info(1));
    ASSERT_TRUE(described(1));
    std::vector<std::pair<int, std::string>> records;
    for (int n = 1; n <= 6; ++n) records.push_back({BattleServer::kPushAction, action(n)});
    records.push_back({BattleServer::kPushResult, R"({"rst": 0})"});
    pushAll(records, 7);
    ASSERT_TRUE(runToPanel());

    ASSERT_EQ(trail_->actions.size(), 6u);
    for (size_t i = 0; i < trail_->actions.size(); ++i) {
        EXPECT_EQ(trail_->actions[i].first, static_cast<int>(i + 1));
        if (i == 0) continue;
        const double gap = trail_->actions[i].second - trail_->actions[i - 1].second;
        EXPECT_GE(gap, BattlefieldSceneLayer::kActionSeconds - kSlack) << i;
        // And no later than the tick after.
        EXPECT_LE(gap, BattlefieldSceneLayer::kActionSeconds + BattlefieldSceneLayer::kTickSeconds + kSlack) << i;
    }
}

TEST_F(BattlefieldSceneLayerTest, AFinalResultWaitsWhileAnotherRecordFollowsIt) {
    open(info(1));
    ASSERT_TRUE(described(1));
    pushAll({{BattleServer::kPushAction, action(1)},
             {BattleServer::kPushResult, R"({"rst": 1})"},
             {BattleServer::kPushAction, action(2)}},
            3);
    advance(10);
    EXPECT_EQ(page_->get_scene_state(), BattlefieldSceneState_Playing);
    EXPECT_EQ(queue()->count(), 2u);
    EXPECT_NE(lumen::as<BattleResultObject>(queue()->at(0)), nullptr);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_FALSE(page_->isBattleOver());
    EXPECT_TRUE(log_.contains("push result, n_n="));
}

TEST_F(BattlefieldSceneLayerTest, LevelUpsGiveOnePopupOnceTheBattleIsOverAndThePanelWaitsForIt) {
    open(info(1));
    ASSERT_TRUE(described(1));
    pushAll({{BattleServer::kPushAction, action(1)}, {BattleServer::kPushResult, R"({"rst": 1})"}}, 2);
    lumen::Engine::current()->notifications().post(ROLE_INFO_UP_LEVEL);
    advance(1);
    lumen::Engine::current()->notifications().post(ROLE_INFO_UP_LEVEL);
    advance(1);
    EXPECT_TRUE(levelUps().empty());  // not while the battle plays

    ASSERT_TRUE(runUntil([&] { return page_->isBattleOver(); }, 20));
    ASSERT_TRUE(runUntil([&] { return !levelUps().empty(); }, BattlefieldSceneLayer::kLevelUpPollSeconds + kSlack));
    advance(2);
    ASSERT_EQ(levelUps().size(), 1u);
    EXPECT_EQ(levelUps()[0]->z(), BattlefieldSceneLayer::kLevelUpZ);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(queue()->count(), 1u);

    ASSERT_FALSE(tap(kScreenCentre).empty());
    EXPECT_TRUE(levelUps().empty());
    ASSERT_TRUE(runUntil([&] { return panel() != nullptr; }, BattlefieldSceneLayer::kTickSeconds + kSlack));
}

TEST_F(BattlefieldSceneLayerTest, ThePanelOfEachBattleTypeAndResult) {
    struct Case {
        const char* name;
        int type;
        int node;
        int rst;
        const char* title;  // of the won or the lost layout
        int difficulty;     // the stars given, 0 for none
        int endType;        // the panel's fill
        bool labels;
    };
    const Case cases[] = {
        {"instance won", E_BATTLE_TYPE_COPY, 7, 1, "胜利", 3, E_BATTLE_TYPE_COPY, true},
        {"instance lost", E_BATTLE_TYPE_COPY, 7, 0, "失败", 0, E_BATTLE_TYPE_COPY, true},
        {"instance without its node row", E_BATTLE_TYPE_COPY, 9, 1, "胜利", 0, E_BATTLE_TYPE_COPY, true},
        {"arena won: an instance panel with node 1's stars", E_BATTLE_TYPE_ARENA, 0, 1, "胜利", 2, E_BATTLE_TYPE_COPY,
         true},
        {"snatch lost", E_BATTLE_TYPE_INDIANA, 0, 0, "失败", 0, E_BATTLE_TYPE_INDIANA, true},
        {"tower won", E_BATTLE_TYPE_PASS_LEVEL, 7, 1, "胜利", 0, E_BATTLE_TYPE_PASS_LEVEL, true},
        {"world boss", E_BATTLE_TYPE_WORLD_BOSS, 0, 1, "胜利", 0, E_BATTLE_TYPE_WORLD_BOSS, false},
        {"road to victory lost", E_BATTLE_TYPE_ROAD_TO_VICTORY, 0, 0, "失败", 0, E_BATTLE_TYPE_ROAD_TO_VICTORY, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.node == 9) log_.expectCheck("BattleInitObject.cpp", "init_json");
        open(info(1, c.type, c.node));
        ASSERT_TRUE(described(1));
        pushAll({{BattleServer::kPushResult, "{\"rst\": " + std::to_string(c.rst) + "}"}}, 1);
        ASSERT_TRUE(runToPanel());
        BattleEnd* end = panel();
        EXPECT_EQ(titleOf(end), c.title);
        EXPECT_EQ(end->getDifficult(), c.difficulty);
        EXPECT_EQ(end->getBattleEndType(), c.endType);
        EXPECT_EQ(end->isLabelNodeVisiable(), c.labels);
        EXPECT_EQ(end->get_result_object()->get_battle_result_rst(), c.rst);
        // A node without its row keeps the first picture.
        const char* picture = c.node == 9   ? BattlefieldSceneLayer::kBackground
                              : c.node == 7 ? "scene/map_02.png"
                                            : "scene/map_03.png";
        EXPECT_EQ(page_->background()->imageName(), picture);
        leaveBattle();
    }
}

TEST_F(BattlefieldSceneLayerTest, OnlyThePlayersActionsMoveTheAngerBar) {
    open(info(1));
    ASSERT_TRUE(described(1));
    pushAll({{BattleServer::kPushAction, action(1, 1, 40)}, {BattleServer::kPushAction, action(2, 2, 90)}}, 2);
    ASSERT_TRUE(runUntil([&] { return queue()->empty(); }, 20));
    advance(1);
    lumen::ProgressBar* bar = page_->tools()->angerBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->percent(), 40);
}

TEST_F(BattlefieldSceneLayerTest, TheUnionSkillReplyShowsItsErrorOrTheAnimationOfTheTeam) {
    struct Case {
        const char* name;
        const char* reply;
        std::vector<std::string> alerts;
        bool animated;
    };
    const std::vector<Case> cases = {
        {"accepted", kOk, {}, true},
        {"refused", kFailed, {errorText()}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(info(1));
        ASSERT_TRUE(described(1));
        pushAll({{BattleServer::kPushAction, action(1, 1, 100)}}, 1);
        ASSERT_TRUE(runUntil([&] { return queue()->empty(); }, 20));
        advance(1);
        script(kAction, kSkillAction, json(c.reply));
        const size_t before = sent(kAction, kSkillAction).size();
        ASSERT_TRUE(press(page_->tools(), "on_battle_union_skill"));
        ASSERT_TRUE(
            waitFor([&] { return !alertTexts().empty() || findFirst<BattleSkillAnimation>(page_.get()) != nullptr; }));
        ASSERT_EQ(sent(kAction, kSkillAction).size(), before + 1);
        EXPECT_EQ(sent(kAction, kSkillAction).back(), json(R"({"id": 41, "id2": 1})"));
        EXPECT_EQ(alertTexts(), c.alerts);
        BattleSkillAnimation* animation = findFirst<BattleSkillAnimation>(page_.get());
        ASSERT_EQ(animation != nullptr, c.animated);
        if (animation != nullptr) {
            EXPECT_EQ(valuesOf<lumen::Integer>(animation->get_card_types(), &lumen::Integer::value),
                      (std::vector<int>{101, 102}));
        }
        leaveBattle();
    }
}

TEST_F(BattlefieldSceneLayerTest, ADescriptionThatCannotBeHadShowsItsErrorAndGoesHome) {
    struct Case {
        const char* name;
        int stagesPlayed;  // before the description that fails
    };
    const Case cases[] = {{"the next stage", 1}, {"the first stage", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t asked = sent(kQuery, kInfoQuery).size();
        open(c.stagesPlayed == 0 ? json(kFailed) : info(1));
        if (c.stagesPlayed > 0) {
            ASSERT_TRUE(described(1));
            script(kQuery, kInfoQuery, json(kFailed));
            pushAll({{BattleServer::kPushStageResult, R"({"i": 1})"}}, 1);
        }
        ASSERT_TRUE(waitFor([&] { return page_->parent() == nullptr; }));
        EXPECT_EQ(sent(kQuery, kInfoQuery).size(), asked + c.stagesPlayed + 1);
        // One alert of that text stays up.
        EXPECT_EQ(alertTexts(), (std::vector<std::string>{errorText()}));
        auto* home = dynamic_cast<HomePageLayer*>(game_->getCurrLayer());
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->z(), GameLayer::kHomeZ);
        letGoOfThePage();
    }
}

TEST_F(BattlefieldSceneLayerTest, ItHearsItsChildrenOnlyWhileOnTheStage) {
    lumen::RefPtr<BattlefieldSceneLayer> page = BattlefieldSceneLayer::create();
    lumen::NotificationCenter& center = lumen::Engine::current()->notifications();
    center.post(MAP_TRAN_OPEN_OVER);
    EXPECT_EQ(page->get_scene_state(), BattlefieldSceneState_Start);
    game_->addChild(page.get());
    center.post(MAP_TRAN_OPEN_OVER);
    EXPECT_EQ(page->get_scene_state(), BattlefieldSceneState_CurtainOpen);
    page->detach(true);
    center.post(MAP_TRAN_SUCEESS);
    EXPECT_EQ(page->get_scene_state(), BattlefieldSceneState_CurtainOpen);
}

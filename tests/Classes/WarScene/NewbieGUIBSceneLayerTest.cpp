// The tutorial battle on the manual clock, for a new player of the bundled
// server over loopback: its pace (a 0.2 s tick, an action a second), the
// pause for the guide's union-skill lesson after 18 actions and the play
// that the skill's end resumes, the lost panel that moves the guide on once,
// the start it sends for battle 0 that the server refuses without a trace,
// the packaged battle played to its loss, and the init files that give no
// battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "AnimationNode.h"
#include "AppDelegate.h"
#include "GameLayer.h"
#include "NotificationNames.h"
#include "Protocol/RequestManager.h"
#include "WarScene/BattleEnd.h"
#include "WarScene/BattlePushData.h"
#include "WarScene/BattleResultObject.h"
#include "WarScene/BattleSkillAnimation.h"
#include "WarScene/BattleTools.h"
#include "WarScene/BattlefeildCardLayer.h"
#include "WarScene/BattlefieldSceneLayer.h"
#include "WarScene/NewbieGUIBSceneLayer.h"
#include "WarScene/NewbieGUIBServer.h"
#include "WarScene/WarTargetObject.h"
#include "engine/base/Integer.h"
#include "engine/core/Engine.h"
#include "engine/scene/ProgressBar.h"
#include "support/NotificationRecorder.h"
#include "support/PlayerTest.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kSlack = kFrame + 1e-6;
constexpr int kStartAction = 103;

double now() { return lumen::Engine::current()->elapsedMicros() / 1e6; }

// A push file of `actions` attacks (the player's side first, turn about,
// its anger rising by 5), then the final result, with an element of no
// record kind and one that is no envelope in between, which are skipped.
std::string pushFile(int actions, int rst) {
    std::string text = "[";
    for (int n = 1; n <= actions; ++n) {
        const int side = n % 2 == 1 ? 1 : 2;
        text += "{\"action_type\": 1, \"data\": {\"n_n\": " + std::to_string(n) +
                ", \"tp\": 2, \"sid\": " + std::to_string(side) + ", \"po\": 0, \"ang\": " + std::to_string(5 * n) +
                ", \"tar_l\": []}},";
        if (n == 3) text += R"({"action_type": 3, "data": {"n_n": 99}}, 7,)";
    }
    return text + "{\"action_type\": 2, \"data\": {\"rst\": " + std::to_string(rst) + "}}]";
}

// One push envelope of the file.
std::string envelope(int kind, const std::string& data) {
    return "{\"action_type\": " + std::to_string(kind) + ", \"data\": " + data + "}";
}
std::string attack(int number) { return envelope(1, "{\"n_n\": " + std::to_string(number) + ", \"tp\": 2}"); }

// The tutorial page, each state it enters noted with the time.
class WatchedTutorial : public NewbieGUIBSceneLayer {
public:
    static WatchedTutorial* create() { return lumen::createNode<WatchedTutorial>(); }
    void set_scene_state(int state) override {
        states.push_back({state, now()});
        NewbieGUIBSceneLayer::set_scene_state(state);
    }
    double timeOf(int state, int nth = 0) const {
        for (const auto& seen : states) {
            if (seen.first == state && nth-- == 0) return seen.second;
        }
        return -1;
    }
    std::vector<std::pair<int, double>> states;

protected:
    ~WatchedTutorial() override = default;
};

// Notes each action the card field is given, with the time, every frame.
class ActionTrail : public lumen::Node {
public:
    explicit ActionTrail(NewbieGUIBSceneLayer* page) : page_(page) {}
    bool init() override {
        if (!lumen::Node::init()) return false;
        schedule(timer_selector(ActionTrail::look));
        return true;
    }
    // The page takes an action off the head of its queue as it plays it.
    void look(float) {
        lumen::Array* queue = page_->get_battle_server()->get_push_reuslt_list();
        lumen::Ref* head = queue != nullptr && !queue->empty() ? queue->at(0) : nullptr;
        if (head == head_.get()) return;
        if (auto* played = lumen::as<BattlePushData>(head_.get()))
            actions.push_back({played->get_push_number(), now()});
        head_ = head;
    }
    std::vector<int> numbers() const {
        std::vector<int> out;
        for (const auto& action : actions) out.push_back(action.first);
        return out;
    }
    std::vector<std::pair<int, double>> actions;

private:
    NewbieGUIBSceneLayer* page_;
    lumen::RefPtr<lumen::Ref> head_;
};

std::vector<int> upTo(int last, int first = 1) {
    std::vector<int> out;
    for (int n = first; n <= last; ++n) out.push_back(n);
    return out;
}

}  // namespace

class NewbieGUIBSceneLayerTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        game_ = GameLayer::shareScene();
        guide_ = NotificationRecorder::create({NEWBIEGUIDEBS_UNION_SKILL_NOTFICATION, NEWBIEGUIDEBS_NOTFICATION});
        RequestManager::setWatcher([this](const RequestManager::Passage& passage) {
            if (!passage.query && passage.number == kStartAction) starts_.push_back(passage);
            if (!passage.reply) requests_.push_back(passage.kind());
        });
    }
    void TearDown() override {
        RequestManager::setWatcher(nullptr);
        if (trail_) trail_->detach(true);
        trail_ = nullptr;
        if (page_ && page_->parent() != nullptr) game_->replayerLayerForNoAnimition(lumen::Layer::create());
        page_ = nullptr;
        guide_ = nullptr;
        PlayerTest::TearDown();
    }

    // The tutorial swapped in as the guide swaps it in, watched from now on.
    void open() {
        if (trail_) trail_->detach(true);
        page_ = WatchedTutorial::create();
        ASSERT_TRUE(page_);
        trail_ = lumen::make<ActionTrail>(page_.get());
        trail_->init();
        game_->addChild(trail_.get());
        game_->replayerLayerForNoAnimition(page_.get(), 4);
    }
    void usePushes(int actions, int rst) {
        writeWritable(std::string("Json/") + NewbieGUIBServer::kPushFile, pushFile(actions, rst));
        engine().files().purgeCache();
    }
    size_t posts(const char* name) const {
        const std::vector<std::string> names = guide_->names();
        return static_cast<size_t>(std::count(names.begin(), names.end(), name));
    }
    BattleEnd* panel() const { return findFirst<BattleEnd>(page_.get()); }
    lumen::Array* queue() const { return page_->get_battle_server()->get_push_reuslt_list(); }
    // The union skill's animation ended, as the animation tells it.
    static void skillAnimationEnds() { lumen::Engine::current()->notifications().post(BATTLESKILL_ANIMATION_END); }

    GameLayer* game_ = nullptr;
    lumen::RefPtr<WatchedTutorial> page_;
    lumen::RefPtr<ActionTrail> trail_;
    lumen::RefPtr<NotificationRecorder> guide_;
    std::vector<RequestManager::Passage> starts_;
    std::vector<std::string> requests_;
};

TEST_F(NewbieGUIBSceneLayerTest, PlayStopsForTheUnionSkillAfterEighteenActionsOnlyInALongerBattle) {
    struct Case {
        const char* name;
        int actions;
        bool pauses;
    };
    const Case cases[] = {{"25 actions", 25, true}, {"10 actions", 10, false}, {"exactly 19", 19, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        usePushes(c.actions, 0);
        open();
        // The two skipped elements are not queued.
        ASSERT_EQ(queue()->count(), static_cast<size_t>(c.actions + 1));
        if (c.pauses) {
            ASSERT_TRUE(runUntil([&] { return posts(NEWBIEGUIDEBS_UNION_SKILL_NOTFICATION) == 1; }, 60));
            EXPECT_EQ(trail_->numbers(), upTo(18));
            EXPECT_EQ(page_->get_scene_state(), BattlefieldSceneState_Waiting);
            // It waits for the guide as long as it takes, and asks once.
            advance(30);
            EXPECT_EQ(trail_->numbers(), upTo(18));
            EXPECT_EQ(posts(NEWBIEGUIDEBS_UNION_SKILL_NOTFICATION), 1u);
            EXPECT_EQ(panel(), nullptr);
            skillAnimationEnds();
        }
        ASSERT_TRUE(runUntil([&] { return panel() != nullptr; }, 60));
        EXPECT_EQ(trail_->numbers(), upTo(c.actions));
        EXPECT_EQ(posts(NEWBIEGUIDEBS_UNION_SKILL_NOTFICATION), c.pauses ? 1u : 0u);
        EXPECT_EQ(page_->get_union_to_play_count(), c.actions + (c.pauses ? 1 : 0));
        EXPECT_TRUE(queue()->empty());
        guide_->clear();
        game_->replayerLayerForNoAnimition(lumen::Layer::create());
    }
}

TEST_F(NewbieGUIBSceneLayerTest, ItTicksEveryFifthOfASecondAndTakesAnActionASecond) {
    usePushes(6, 0);
    open();
    const double opened = now();
    ASSERT_TRUE(runUntil([&] { return panel() != nullptr; }, 60));

    // The first tick reads the sides: a fifth of a second after the start.
    EXPECT_NEAR(page_->timeOf(BattlefieldSceneState_WaitFirstInfo) - opened, NewbieGUIBSceneLayer::kTickSeconds,
                kSlack);
    EXPECT_NEAR(page_->timeOf(BattlefieldSceneState_InfoReceived) - opened, NewbieGUIBSceneLayer::kTickSeconds, kSlack);
    // The cards take 2 s to enter, the start effect 2 s.
    EXPECT_NEAR(page_->timeOf(BattlefieldSceneState_CardsInPlace) - page_->timeOf(BattlefieldSceneState_Waiting, 1),
                BattlefieldSceneLayer::kEntranceSeconds, kSlack);
    EXPECT_NEAR(page_->timeOf(BattlefieldSceneState_Playing) - page_->timeOf(BattlefieldSceneState_Waiting, 2),
                BattlefieldSceneLayer::kStartEffectSeconds, kSlack);
    ASSERT_EQ(trail_->numbers(), upTo(6));
    for (size_t i = 1; i < trail_->actions.size(); ++i) {
        const double gap = trail_->actions[i].second - trail_->actions[i - 1].second;
        EXPECT_GE(gap, NewbieGUIBSceneLayer::kActionSeconds - kSlack) << i;
        EXPECT_LE(gap, NewbieGUIBSceneLayer::kActionSeconds + NewbieGUIBSceneLayer::kTickSeconds + kSlack) << i;
    }
    // The player's side moved the anger bar, the enemy's did not: 5 x 5.
    advance(1);
    lumen::ProgressBar* bar = page_->tools()->angerBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->percent(), 25);
}

TEST_F(NewbieGUIBSceneLayerTest, ALossShowsTheLostPanelWithoutItsValuesAndMovesTheGuideOnOnce) {
    struct Case {
        const char* name;
        int rst;
        const char* title;
        bool labels;
        size_t guidePosts;
    };
    const Case cases[] = {{"lost", 0, "失败", false, 1}, {"won", 1, "胜利", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        usePushes(2, c.rst);
        open();
        ASSERT_TRUE(runUntil([&] { return panel() != nullptr; }, 60));
        BattleEnd* end = panel();
        auto* title = findFirst<lumen::Label>(end);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getString(), c.title);
        EXPECT_EQ(end->z(), BattlefieldSceneLayer::kPanelZ);
        EXPECT_EQ(end->isLabelNodeVisiable(), c.labels);
        ASSERT_NE(end->get_result_object(), nullptr);
        EXPECT_EQ(end->get_result_object()->get_battle_node_id(),
                  page_->get_battle_init_object()->get_battle_node_id());
        EXPECT_EQ(posts(NEWBIEGUIDEBS_NOTFICATION), c.guidePosts);
        // The panel's own notification takes the tutorial nowhere.
        lumen::Engine::current()->notifications().post(BATTLEEND_NOTIFICATION);
        advance(5);
        EXPECT_EQ(game_->getCurrLayer(), page_.get());
        EXPECT_EQ(posts(NEWBIEGUIDEBS_NOTFICATION), c.guidePosts);
        EXPECT_EQ(std::count_if(page_->children().begin(), page_->children().end(),
                                [](lumen::Node* child) { return dynamic_cast<BattleEnd*>(child) != nullptr; }),
                  1);
        guide_->clear();
        game_->replayerLayerForNoAnimition(lumen::Layer::create());
    }
}

TEST_F(NewbieGUIBSceneLayerTest, TheStartForBattleZeroIsRefusedByTheServerAndNothingFollows) {
    usePushes(3, 0);
    open();
    ASSERT_TRUE(runUntil([&] { return !starts_.empty(); }, 10));
    ASSERT_TRUE(pumpNetworkUntil([&] { return starts_.size() == 2; }));
    EXPECT_FALSE(starts_[0].reply);
    EXPECT_TRUE(starts_[1].reply);
    EXPECT_NE(starts_[1].ret, 0);
    ASSERT_TRUE(runUntil([&] { return panel() != nullptr; }, 60));
    EXPECT_TRUE(alertTexts().empty());
    EXPECT_EQ(trail_->numbers(), upTo(3));
    EXPECT_EQ(starts_.size(), 2u);
}

TEST_F(NewbieGUIBSceneLayerTest, TheUnionSkillPlaysTheTeamsCardsLocally) {
    usePushes(2, 0);
    open();
    ASSERT_TRUE(runUntil([&] { return page_->get_scene_state() == BattlefieldSceneState_Playing; }, 10));
    lumen::Engine::current()->notifications().post(Battle_Skill_Start);
    BattleSkillAnimation* animation = findFirst<BattleSkillAnimation>(page_.get());
    ASSERT_NE(animation, nullptr);
    std::vector<int> types;
    for (lumen::Ref* card : *page_->get_attack_battle_object()->get_battle_teams())
        types.push_back(lumen::as<WarTargetObject>(card)->get_card_type());
    EXPECT_FALSE(types.empty());
    std::vector<int> played;
    for (lumen::Ref* type : *animation->get_card_types()) played.push_back(lumen::as<lumen::Integer>(type)->value());
    EXPECT_EQ(played, types);
    // Only the start went to the server.
    EXPECT_TRUE(pumpNetworkUntil([&] { return starts_.size() == 2; }));
    EXPECT_TRUE(page_->cardLayer()->is_tutorial());
}

// The packaged files: the first story node's sides on the sample tables,
// more than 18 actions with the lesson after the 18th, no stage result,
// and a loss at the end that moves the guide on.
TEST_F(NewbieGUIBSceneLayerTest, ThePackagedBattleReachesTheLessonAndEndsInALoss) {
    open();
    lumen::Array* records = queue();
    ASSERT_GT(records->count(), 19u);
    EXPECT_NE(lumen::as<BattleResultObject>(records->last()), nullptr);
    for (size_t i = 0; i + 1 < records->count(); ++i) EXPECT_NE(lumen::as<BattlePushData>(records->at(i)), nullptr);
    const size_t actions = records->count() - 1;

    ASSERT_TRUE(runUntil([&] { return posts(NEWBIEGUIDEBS_UNION_SKILL_NOTFICATION) == 1; }, 60));
    // The sides resolve against the tables: the node's row and every card's
    // row of its side's kind, as the field reads them.
    battle_copy_nodeObject* node = page_->get_battle_init_object()->get_bcn_config();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(page_->background()->imageName(), "scene/" + node->getbattle_copy_node_battle_scene() + ".png");
    AttackBattleObject* attack = page_->get_attack_battle_object();
    DefenderBattleObject* defender = page_->get_defender_battle_object();
    EXPECT_EQ(attack->get_battle_type(), E_TEAM_KIND_PLAYER_CARDS);
    EXPECT_EQ(defender->get_battle_type(), E_TEAM_KIND_NPC_CARDS);
    const std::pair<lumen::Array*, int> teams[] = {
        {attack->get_battle_teams(), E_TEAM_KIND_PLAYER_CARDS},
        {lumen::as<lumen::Array>(defender->get_battle_stage_team()->last()), E_TEAM_KIND_NPC_CARDS}};
    for (const auto& team : teams) {
        ASSERT_NE(team.first, nullptr);
        EXPECT_FALSE(team.first->empty());
        for (lumen::Ref* ref : *team.first) {
            auto* card = lumen::as<WarTargetObject>(ref);
            card->set_target_type(team.second);
            EXPECT_NE(card->get_card_config(), nullptr) << card->get_card_type();
        }
    }
    // The anger is full for the lesson.
    advance(1);
    ASSERT_NE(page_->tools()->angerBar(), nullptr);
    EXPECT_FLOAT_EQ(page_->tools()->angerBar()->percent(), BattlePushData::kFullAnger);
    skillAnimationEnds();
    ASSERT_TRUE(runUntil([&] { return panel() != nullptr; }, 60));
    EXPECT_EQ(trail_->numbers().size(), actions);
    EXPECT_FALSE(panel()->isLabelNodeVisiable());
    EXPECT_EQ(posts(NEWBIEGUIDEBS_NOTFICATION), 1u);
}

TEST_F(NewbieGUIBSceneLayerTest, AnInitFileThatGivesNoBattleMovesTheGuideOnOnceAndBuildsNothing) {
    struct Case {
        const char* name;
        const char* text;  // null: no file at all
    };
    const Case cases[] = {
        {"missing", nullptr},
        {"empty", ""},
        {"not JSON", "{\"b_f_d\": {"},
        {"no battle body", R"({"other": 1})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string("Json/") + NewbieGUIBSceneLayer::kInitFile;
        if (c.text == nullptr) {
            // Without the tables' folder the packaged file is not found.
            std::vector<std::string> paths = AppDelegate::searchPathsFor(lumen::Size(320, 480));
            paths.erase(std::remove(paths.begin(), paths.end(), "Json"), paths.end());
            engine().files().setSearchPaths(paths);
        } else {
            writeWritable(file, c.text);
            engine().files().purgeCache();
        }
        log_.clear();
        open();
        advance(10);
        EXPECT_TRUE(log_.contains(NewbieGUIBSceneLayer::kInitFile));
        EXPECT_EQ(posts(NEWBIEGUIDEBS_NOTFICATION), 1u);
        EXPECT_EQ(page_->get_battle_init_object(), nullptr);
        EXPECT_EQ(page_->get_attack_battle_object(), nullptr);
        EXPECT_EQ(page_->get_defender_battle_object(), nullptr);
        EXPECT_EQ(page_->cardLayer()->get_attack_object(), nullptr);
        EXPECT_TRUE(trail_->actions.empty());
        EXPECT_TRUE(starts_.empty());
        guide_->clear();
        game_->replayerLayerForNoAnimition(lumen::Layer::create());
        engine().files().setSearchPaths(AppDelegate::searchPathsFor(lumen::Size(320, 480)));
    }
}

TEST_F(NewbieGUIBSceneLayerTest, TheResultIsTakenAtTheHeadAndAStageResultEndsThePlayback) {
    struct Case {
        const char* name;
        std::string file;
        bool panel;
        size_t left;  // records never played
        std::vector<int> lastStates;
    };
    const Case cases[] = {
        {"a result ahead of an action",
         "[" + attack(1) + "," + envelope(2, R"({"rst": 0})") + "," + attack(2) + "]",
         true,
         1,
         {4, 8, 7}},
        // Its award flies, the curtain closes, the field is cleared, and no
        // next stage is asked for.
        {"a stage result",
         "[" + attack(1) + "," + envelope(4, R"({"i": 1})") + "," + attack(2) + "," + envelope(2, R"({"rst": 0})") +
             "]",
         false,
         2,
         {4, 5, 18, 20, 21, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeWritable(std::string("Json/") + NewbieGUIBServer::kPushFile, c.file);
        engine().files().purgeCache();
        requests_.clear();
        open();
        ASSERT_TRUE(runUntil([&] { return !trail_->actions.empty(); }, 10));
        advance(20);
        EXPECT_EQ(trail_->numbers(), std::vector<int>{1});
        EXPECT_EQ(panel() != nullptr, c.panel);
        EXPECT_EQ(queue()->count(), c.left);
        EXPECT_EQ(posts(NEWBIEGUIDEBS_NOTFICATION), c.panel ? 1u : 0u);
        std::vector<int> last;
        for (size_t i = page_->states.size() - c.lastStates.size(); i < page_->states.size(); ++i)
            last.push_back(page_->states[i].first);
        EXPECT_EQ(last, c.lastStates);
        // Only the start went out: no description of a stage is asked for.
        EXPECT_EQ(requests_, std::vector<std::string>{"action 103"});
        guide_->clear();
        game_->replayerLayerForNoAnimition(lumen::Layer::create());
    }
}

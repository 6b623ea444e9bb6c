// The world-boss page over loopback with scripted replies on the manual
// clock: the fight it follows and its panels, the count-downs and the list
// asked again at 0, the players present every minute, the attack and its
// cool-down, the automatic mode, the own results floating up and the other
// players' hits running across their lanes, and what it tells the server on
// entering and leaving.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Classes/GameScene/CenterLayer/WorldBoss/WorldBossScreenTest.h"
#include "GameScene/CenterLayer/WorldBoss/WorldBossRankLayer.h"
#include "GameScene/CenterLayer/WorldBoss/WorldBossReward.h"
#include "Util/NodexUtil.h"
#include "Util/TimeUtil.h"
#include "Util/VisibleRect.h"
#include "engine/platform/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressBar.h"

using namespace world_boss_test;

namespace {

// The labels of the own results now floating: (text, colour, y).
struct Floating {
    std::string text;
    lumen::Color3B colour;
    float y;
};

std::vector<Floating> floating(lumen::Node* holder) {
    std::vector<Floating> out;
    if (holder == nullptr) return out;
    for (lumen::Node* child : holder->children()) {
        if (auto* label = dynamic_cast<lumen::Label*>(child))
            out.push_back({label->getString(), label->color(), label->position().y});
    }
    return out;
}

std::vector<std::string> textsOf(const std::vector<Floating>& labels) {
    std::vector<std::string> out;
    for (const Floating& f : labels) out.push_back(f.text);
    return out;
}

// An attack's reply: the figures given (a negative one left out), the
// drops and a cool-down buff of `coolDown` seconds (none when negative).
Json::Value attackReply(int damage, int lifeLeft, int rank, int total, std::vector<int> drops, int coolDown) {
    Json::Value reply;
    reply["ret"] = 0;
    if (damage >= 0) reply["damage"] = damage;
    if (lifeLeft >= 0) reply["b_l_l"] = lifeLeft;
    if (rank >= 0) reply["my_rank"] = rank;
    if (total >= 0) reply["my_total_damage"] = total;
    reply["drops"] = Json::Value(Json::arrayValue);
    for (int d : drops) reply["drops"].append(d);
    reply["list_role_buff"] = Json::Value(Json::arrayValue);
    if (coolDown >= 0) {
        Json::Value buff;
        buff["2"] = WorldBossLogic::kCooldownBuff;
        buff["3"] = 100;
        buff["4"] = 100 + coolDown;
        Json::Value element;
        element["game_role_buff"] = buff;
        reply["list_role_buff"].append(element);
    }
    return reply;
}

// Drops of the drop table: 400 gold, 10 stone.
constexpr int kGoldDrop = 6;
constexpr int kStoneDrop = 8;
const std::string kGoldText = "金币";
const std::string kStoneText = "灵石";

const Fight kOpen{kBoss, kNow - 600, kNow + 3600, 1, 8000000, "Slayer"};

}  // namespace

class WorldBossLayerTest : public WorldBossScreenTest {
protected:
    float barPercent() const { return page_->lifeBar() != nullptr ? page_->lifeBar()->percent() : -1; }
    // Presses the attack with this reply scripted and waits for its result.
    void attack(const Json::Value& reply) {
        script(kAction, kAttackAction, reply);
        EXPECT_TRUE(press(page_, "on_attack_click"));
        EXPECT_TRUE(settleFinely());
    }
};

TEST_F(WorldBossLayerTest, TheFightFollowedIsTheFirstOpenElseTheEarliestToStart) {
    struct Case {
        const char* name;
        std::vector<Fight> fights;
        int chosen;
    };
    const Case cases[] = {
        {"the first open fight, though a later one starts earlier",
         {{kOtherBoss, kNow + 100, kNow + 200, 0}, {kBoss, kNow - 50, kNow + 300, 1}, {7, kNow - 90, kNow + 300, 1}},
         kBoss},
        {"none open: the earliest start",
         {{7, kNow + 300, kNow + 400, 0}, {kOtherBoss, kNow + 100, kNow + 200, 2}, {8, kNow + 200, kNow + 300, 0}},
         kOtherBoss},
        {"equal starts: the earlier in the list",
         {{kOtherBoss, kNow + 100, kNow + 200, 0}, {kBoss, kNow + 100, kNow + 200, 0}},
         kOtherBoss},
        {"an open fight after an earlier start",
         {{7, kNow + 10, kNow + 20, 0}, {kBoss, kNow + 50, kNow + 90, 1}},
         kBoss},
    };
    ASSERT_NE(open({kOpen}), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        report(c.fights);
        EXPECT_EQ(page_->bossId(), c.chosen);
        ASSERT_NE(page_->get_world_boss_obj(), nullptr);
        EXPECT_EQ(page_->get_world_boss_obj()->get_id(), c.chosen);
    }
    // An empty list changes nothing.
    report({});
    EXPECT_EQ(page_->bossId(), kBoss);
}

TEST_F(WorldBossLayerTest, AnOpenFightAndAWaitingOneShowTheirPanelsCountsAndLife) {
    ASSERT_NE(open({kOpen}), nullptr);
    EXPECT_TRUE(shown(page_, "m_pBeginNode"));
    EXPECT_FALSE(shown(page_, "m_pRealdyNode"));
    // The count-down to the end, one second off each second since.
    EXPECT_NEAR(page_->countDown(), kOpen.end - TimeUtil::get_system_tick_m(), 1);
    EXPECT_EQ(text("m_pLeftTime"), NodexUtil::timeToStringHour(page_->countDown()));
    EXPECT_EQ(text("m_pCostLabel"), "10");
    EXPECT_EQ(text("m_pTotleHP"), "8000000");
    EXPECT_EQ(text("m_pLastKillLabel"), "Slayer");
    EXPECT_EQ(text("m_pPeopleCount"), "42");
    EXPECT_EQ(text("m_pDemageRankLabel"), "3");
    EXPECT_EQ(text("m_pCurDemegeLabel"), "1500");
    EXPECT_FLOAT_EQ(barPercent(), 80.0f);
    EXPECT_EQ(findMember(page_, "m_pTotleHP")->z(), 1);

    // A waiting fight, its boss unknown to the table (a total life of 1):
    // the bar is not clamped.
    report({{9, kNow + 7200, kNow + 9000, 0, 3}});
    EXPECT_FALSE(shown(page_, "m_pBeginNode"));
    EXPECT_TRUE(shown(page_, "m_pRealdyNode"));
    EXPECT_EQ(text("m_pLeftTime"), "- -:- -:- -");
    EXPECT_EQ(text("m_pPeopleCount"), "- -");
    EXPECT_GT(page_->countDown(), 7100);
    EXPECT_EQ(text("m_pTimerLabel"), NodexUtil::timeToStringHour(page_->countDown()));
    EXPECT_FLOAT_EQ(barPercent(), 300.0f);
}

TEST_F(WorldBossLayerTest, ACountDownAtZeroAsksForTheFightsOnceEverySecond) {
    struct Case {
        const char* name;
        Fight fight;
        const char* label;
    };
    const Case cases[] = {
        {"a fight whose end has passed", {kBoss, kNow - 900, kNow - 100, 1}, "m_pLeftTime"},
        {"a fight whose start has passed", {kBoss, kNow - 100, kNow + 900, 0}, "m_pTimerLabel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (page_ == nullptr) {
            ASSERT_NE(open({c.fight}), nullptr);
        } else {
            report({c.fight});
        }
        EXPECT_EQ(page_->countDown(), 0);
        EXPECT_EQ(text(c.label), "00:00:00");
        // Each reply chooses the fight again and schedules its timer again:
        // still one timer, one request a second.
        for (int second = 0; second < 3; ++second) {
            const size_t from = sent();
            advance(1.0);
            EXPECT_EQ(countOf(kindsSince(from), kBossQuery), 1u) << "second " << second;
            EXPECT_TRUE(settle());
        }
    }
}

TEST_F(WorldBossLayerTest, ThreeRepliesOfTheFightsLeaveOneTickASecond) {
    ASSERT_NE(open({kOpen}), nullptr);
    for (int i = 0; i < 3; ++i) report({kOpen});
    const int before = page_->countDown();
    advance(1.0);
    EXPECT_EQ(page_->countDown(), before - 1);
    EXPECT_EQ(text("m_pLeftTime"), NodexUtil::timeToStringHour(before - 1));
    advance(2.0);
    EXPECT_EQ(page_->countDown(), before - 3);
}

TEST_F(WorldBossLayerTest, ThePlayersPresentAreAskedOnOpeningAndEveryMinute) {
    ASSERT_NE(open({kOpen}), nullptr);
    EXPECT_EQ(paramsOf(kQuery, kRoleCountQuery).size(), 1u);
    EXPECT_EQ(text("m_pPeopleCount"), "42");
    script(kQuery, kRoleCountQuery, json(R"({"ret": 0, "member_count": 43})"));
    // Opening took less than three seconds after the first request.
    advance(57.0);
    EXPECT_EQ(paramsOf(kQuery, kRoleCountQuery).size(), 1u);
    advance(3.5);
    EXPECT_TRUE(settle());
    ASSERT_EQ(paramsOf(kQuery, kRoleCountQuery).size(), 2u);
    EXPECT_EQ(paramsOf(kQuery, kRoleCountQuery)[1]["id"].asInt(), kBoss);
    EXPECT_EQ(text("m_pPeopleCount"), "43");
}

TEST_F(WorldBossLayerTest, AnAttacksResultsFloatUpOneEveryTickAndItsCoolDownBegins) {
    ASSERT_NE(open({kOpen}), nullptr);
    EXPECT_EQ(buttonState("m_pAttackBtn"), "enabled");
    attack(attackReply(1200, 7000000, 2, 2700, {kGoldDrop, kStoneDrop}, 30));
    EXPECT_EQ(paramsOf(kAction, kAttackAction).back()["battle_target"].asInt(), kBoss);
    EXPECT_EQ(text("m_pTotleHP"), "7000000");
    EXPECT_FLOAT_EQ(barPercent(), 70.0f);
    EXPECT_EQ(text("m_pDemageRankLabel"), "2");
    EXPECT_EQ(text("m_pCurDemegeLabel"), "2700");
    EXPECT_EQ(page_->coolDown(), 30);
    EXPECT_EQ(buttonState("m_pAttackBtn"), "disabled");
    EXPECT_EQ(buttonState("m_pResetBtn"), "enabled");
    EXPECT_TRUE(shown(page_, "m_pResetCDNode"));
    EXPECT_EQ(text("m_pResetLabel"), "30");

    // Three ticks later all three stand, each started 0.4 s after the one
    // before: it has risen 80 x 0.4 / 2 = 16 less (to within the rise of
    // one frame, as a label starts to move in the frame of its tick).
    advance(1.2);
    const std::vector<Floating> labels = floating(findMember(page_, "m_pAutoFightResultNode"));
    ASSERT_EQ(textsOf(labels), (std::vector<std::string>{"-1200", kGoldText + " +400", kStoneText + " +10"}));
    EXPECT_EQ(labels[0].colour, lumen::Color3B(255, 0, 0));
    EXPECT_EQ(labels[1].colour, lumen::Color3B(0, 255, 0));
    EXPECT_EQ(labels[2].colour, lumen::Color3B(0, 255, 0));
    constexpr float kFrameRise = 80.0f / 2.0f / 60.0f;
    EXPECT_NEAR(labels[0].y - labels[1].y, 16.0f, kFrameRise);
    EXPECT_NEAR(labels[1].y - labels[2].y, 16.0f, kFrameRise);
    // Two seconds after its start each has gone.
    advance(2.0);
    EXPECT_TRUE(floating(findMember(page_, "m_pAutoFightResultNode")).empty());
}

TEST_F(WorldBossLayerTest, AResultWithoutAFigureShowsNoLabelForItAndLeavesItsNumber) {
    struct Case {
        const char* name;
        Json::Value reply;
        std::vector<std::string> labels;
        const char* life;
        const char* rank;
        const char* total;
        int coolDown;
        const char* attack;
    };
    const Case cases[] = {
        {"no gold and no cool-down",
         attackReply(900, 7500000, 2, 2400, {kStoneDrop}, -1),
         {"-900", kStoneText + " +10"},
         "7500000",
         "2",
         "2400",
         0,
         "enabled"},
        {"only drops",
         attackReply(-1, -1, -1, -1, {kGoldDrop}, -1),
         {kGoldText + " +400"},
         "8000000",
         "3",
         "1500",
         0,
         "enabled"},
        {"no stone",
         attackReply(800, 7400000, 2, 3200, {kGoldDrop}, 20),
         {"-800", kGoldText + " +400"},
         "7400000",
         "2",
         "3200",
         20,
         "disabled"},
    };
    ASSERT_NE(open({kOpen}), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fight and the own rank as they stood before the attack.
        report({kOpen});
        attack(c.reply);
        EXPECT_EQ(text("m_pTotleHP"), c.life);
        EXPECT_EQ(text("m_pDemageRankLabel"), c.rank);
        EXPECT_EQ(text("m_pCurDemegeLabel"), c.total);
        EXPECT_EQ(page_->coolDown(), c.coolDown);
        EXPECT_EQ(buttonState("m_pAttackBtn"), c.attack);
        EXPECT_EQ(shown(page_, "m_pResetCDNode"), c.coolDown > 0);
        advance(1.2);
        EXPECT_EQ(textsOf(floating(findMember(page_, "m_pAutoFightResultNode"))), c.labels);
        advance(2.0);
    }
}

TEST_F(WorldBossLayerTest, TheAutomaticModeAttacksWheneverTheCoolDownIsOver) {
    ASSERT_NE(open({kOpen}), nullptr);
    script(kAction, kAttackAction, attackReply(500, 7900000, 3, 2000, {}, 30));
    size_t from = sent();
    EXPECT_TRUE(press(page_, "on_auto_battle_click"));
    EXPECT_EQ(countOf(kindsSince(from), kAttackAction), 1u);
    EXPECT_TRUE(page_->automatic());
    EXPECT_TRUE(shown(page_, "m_pAutoSprite"));
    EXPECT_EQ(buttonState("m_pAttackBtn"), "disabled");
    EXPECT_TRUE(settle());
    EXPECT_EQ(page_->coolDown(), 30);

    // Switched off during the cool-down: the attack stays disabled and
    // nothing is sent.
    from = sent();
    EXPECT_TRUE(press(page_, "on_auto_battle_click"));
    EXPECT_FALSE(page_->automatic());
    EXPECT_FALSE(shown(page_, "m_pAutoSprite"));
    EXPECT_EQ(buttonState("m_pAttackBtn"), "disabled");
    EXPECT_EQ(countOf(kindsSince(from), kAttackAction), 0u);

    // At the cool-down's end it is asked again; its 0 enables the attack.
    from = sent();
    advance(30.0);
    EXPECT_EQ(page_->coolDown(), 0);
    EXPECT_EQ(countOf(kindsSince(from), kBuffQuery), 1u);
    EXPECT_TRUE(settle());
    EXPECT_EQ(buttonState("m_pAttackBtn"), "enabled");
    EXPECT_EQ(buttonState("m_pResetBtn"), "disabled");
    EXPECT_FALSE(shown(page_, "m_pResetCDNode"));

    // On again during a cool-down: the attack goes when the query reports 0.
    attack(attackReply(500, 7800000, 3, 2500, {}, 5));
    from = sent();
    EXPECT_TRUE(press(page_, "on_auto_battle_click"));
    EXPECT_EQ(countOf(kindsSince(from), kAttackAction), 0u);
    script(kAction, kAttackAction, attackReply(500, 7700000, 3, 3000, {}, -1));
    from = sent();
    advance(5.0);
    EXPECT_TRUE(settle());
    EXPECT_EQ(kindsSince(from), (std::vector<int>{kBuffQuery, kAttackAction}));
    EXPECT_EQ(buttonState("m_pAttackBtn"), "disabled");
}

TEST_F(WorldBossLayerTest, AResetEndsTheCoolDownOnScreenWhileItsCountRunsOn) {
    ASSERT_NE(open({kOpen}), nullptr);
    attack(attackReply(500, 7900000, 3, 2000, {}, 10));
    advance(3.0);
    EXPECT_EQ(text("m_pResetLabel"), "7");
    size_t from = sent();
    EXPECT_TRUE(press(page_, "on_reset_click"));
    EXPECT_EQ(countOf(kindsSince(from), kResetAction), 1u);
    // The reset's reply shows no waiting overlay: wait for what it does.
    EXPECT_TRUE(pumpNetworkUntil([this] { return text("m_pResetLabel") == "0"; }));
    EXPECT_FALSE(shown(page_, "m_pResetCDNode"));
    EXPECT_EQ(buttonState("m_pResetBtn"), "disabled");
    EXPECT_EQ(buttonState("m_pAttackBtn"), "enabled");
    EXPECT_GT(page_->coolDown(), 0);
    // The hidden count reaches 0 and the cool-down is asked again.
    from = sent();
    advance(page_->coolDown());
    EXPECT_EQ(countOf(kindsSince(from), kBuffQuery), 1u);
    EXPECT_TRUE(settle());
}

TEST_F(WorldBossLayerTest, OtherPlayersHitsRunAcrossTheLanesTheSeededSourcePicks) {
    ASSERT_NE(open({kOpen}), nullptr);
    ASSERT_EQ(page_->hitLanes().size(), 4u);
    // An own result waits too: it floats while the hits run. (Sending a
    // request draws a loading tip from the same source: the seed is set
    // after it.)
    script(kAction, kAttackAction, attackReply(300, -1, -1, -1, {}, -1));
    EXPECT_TRUE(press(page_, "on_attack_click"));
    constexpr long kSeed = 2029;
    lumen::srand48(kSeed);
    lumen::Random expected(kSeed);
    const char* const names[] = {"Ann", "Bo", "Cid"};
    const int lives[] = {7000000, 6000000, 5000000};
    for (int i = 0; i < 3; ++i) {
        Json::Value hit;
        hit["a_n"] = names[i];
        hit["damage"] = 1000 * (i + 1);
        hit["b_l_l"] = lives[i];
        ASSERT_TRUE(server_.push(BattleServer::kPushWorldBossDamage, hit));
    }
    auto hitsShown = [&] {
        size_t n = 0;
        for (const auto& lane : page_->hitLanes()) n += lane->childCount();
        return n;
    };
    lumen::Array* waiting = page_->get_battle_server()->get_world_boss_push_reuslt_list();
    ASSERT_TRUE(pumpFinely([&] { return waiting->count() + hitsShown() == 3; }));
    EXPECT_TRUE(settleFinely());
    advance(1.2);
    ASSERT_EQ(hitsShown(), 3u);
    EXPECT_EQ(textsOf(floating(findMember(page_, "m_pAutoFightResultNode"))), (std::vector<std::string>{"-300"}));

    const float window = VisibleRect::getWinSize().width;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        const int lane = expected.next31() % 4;
        lumen::Node* row = page_->hitLanes()[static_cast<size_t>(lane)].get();
        EXPECT_EQ(row->tag(), lane + 1);
        lumen::Label* name = nullptr;
        for (lumen::Node* child : row->children()) {
            auto* label = dynamic_cast<lumen::Label*>(child);
            if (label != nullptr && label->getString() == names[i]) name = label;
        }
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->color(), lumen::Color3B(255, 125, 0));
        ASSERT_EQ(name->childCount(), 1u);
        auto* damage = dynamic_cast<lumen::Label*>(name->children()[0]);
        ASSERT_NE(damage, nullptr);
        EXPECT_EQ(damage->getString(), " 造成了" + std::to_string(1000 * (i + 1)) + "点伤害");
        EXPECT_EQ(damage->color(), lumen::Color3B(255, 0, 0));
        EXPECT_FLOAT_EQ(damage->position().x, name->contentSize().width);
        EXPECT_FLOAT_EQ(damage->position().y, name->contentSize().height * 0.5f);
        // Each crosses its lane at the speed of its own width and the window.
        const float width = std::trunc(name->contentSize().width + damage->contentSize().width);
        EXPECT_LT(name->position().x, 0.0f);
        EXPECT_GT(name->position().x, -(width + window));
    }
    EXPECT_FLOAT_EQ(barPercent(), 50.0f);
    advance(5.0);
    EXPECT_EQ(hitsShown(), 0u);
}

TEST_F(WorldBossLayerTest, EnteringAndLeavingAreToldAndTheButtonsOpenTheirPages) {
    ASSERT_NE(open({kOpen}), nullptr);
    EXPECT_EQ(page_->z(), WorldBossNode::kPageZ);
    ASSERT_EQ(paramsOf(kAction, kEnterAction).size(), 1u);
    EXPECT_EQ(paramsOf(kAction, kEnterAction)[0]["id"].asInt(), WorldBossLayer::kEntering);

    EXPECT_TRUE(press(page_, "on_checkDemage_click"));
    auto* rank = findFirst<WorldBossRankLayer>(page_);
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->getBossID(), kBoss);
    EXPECT_TRUE(settle());
    EXPECT_TRUE(press(rank, "on_back_click"));
    EXPECT_EQ(findFirst<WorldBossRankLayer>(page_), nullptr);

    EXPECT_TRUE(press(page_, "on_checkReward_click"));
    auto* reward = findFirst<WorldBossReward>(page_);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->get_world_boss_obj(), page_->get_world_boss_obj());
    EXPECT_TRUE(settle());
    reward->detach(true);

    EXPECT_TRUE(press(page_, "on_back_click"));
    advance(GameLayer::kSwapSeconds);
    EXPECT_TRUE(settle());
    EXPECT_NE(dynamic_cast<HomePageLayer*>(currentPage()), nullptr);
    EXPECT_EQ(currentPage()->z(), GameLayer::kHomeZ);
    page_ = nullptr;
    const std::vector<Json::Value> told = paramsOf(kAction, kEnterAction);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1]["id"].asInt(), WorldBossLayer::kLeaving);
}

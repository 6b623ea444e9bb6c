// The level-up popup against the bundled server over loopback: the top
// level, a cost the role cannot pay, a single level-up that goes through,
// and the one-key value held to the level the server's one-key level-up
// reaches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameData/StringConfig.h"
#include "GameScene/CenterLayer/CardUpgradeLayer.h"
#include "GameScene/CenterLayer/CostColors.h"
#include "GameScene/CenterLayer/TeamCard.h"
#include "Logic/CardLogic.h"
#include "NotificationNames.h"
#include "Protocol/ActionManage.h"
#include "Protocol/KindMacros.h"
#include "support/CardPopupTest.h"
#include "support/NotificationRecorder.h"

namespace {

namespace role = gameserver::keys::role;

constexpr int kRetGoldShort = 100001;
constexpr int kRetPoolShort = 100027;
constexpr int kRetMaxLevel = 100020;
constexpr int kPlenty = 100000;

const std::vector<std::string> kNextLabels = {"next_lvl_ttf", "next_hp_ttf", "next_att_ttf", "next_def_ttf",
                                              "next_speed_ttf"};

}  // namespace

class CardUpgradeLayerTest : public CardPopupTest {
protected:
    // A card of class 1001 at quality 3 at `level`, the role's gold and
    // card-experience pool set, the player loaded again.
    int cardWithPurse(int level, int pool, int gold) {
        const int id = seedCard(kClass1001Quality3, level);
        EXPECT_TRUE(seedRole({{role::kCardExp, pool}, {role::kGold, gold}}));
        EXPECT_TRUE(loadPlayer());
        return id;
    }
    CardUpgradeLayer* open(int cardId) { return CardPopupTest::open<CardUpgradeLayer>(cardId); }
    std::optional<ReplyProbe::Reply> pressAndWait(CardUpgradeLayer* popup, const char* handler,
                                                  const std::string& key) {
        return exchange(ActionManage::shareManager(), key, [&] { EXPECT_TRUE(press(popup, handler)); });
    }
};

TEST_F(CardUpgradeLayerTest, AtTheMaxLevelTheNextLabelsShowADashAndAPressIsRefusedByTheServer) {
    const int id = cardWithPurse(30, kPlenty, kPlenty);
    CardUpgradeLayer* popup = open(id);
    ASSERT_NE(popup, nullptr);
    for (const std::string& member : kNextLabels) EXPECT_EQ(text(popup, member), "-") << member;
    EXPECT_EQ(text(popup, "curr_lvl_ttf"), "30");
    // The table has a row for level 30, so the costs show and the button sends.
    EXPECT_EQ(text(popup, "cost_exp_ttf"), "3900");
    EXPECT_EQ(text(popup, "cost_gold_ttf"), "7500");
    EXPECT_EQ(text(popup, "m_pQuicklyLevelUpCount"), "0");

    const auto reply = pressAndWait(popup, "on_upgrade_level_click", KIND_KEY(ACTION_UPGRADE_CARD_LEVEL));
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->ret, kRetMaxLevel);
    EXPECT_EQ(alertTexts(), std::vector<std::string>{StringConfig::shareConfig()->getString(kRetMaxLevel)});
    EXPECT_EQ(cardOf(id)->get_level(), 30);
    EXPECT_EQ(text(popup, "curr_lvl_ttf"), "30");
}

TEST_F(CardUpgradeLayerTest, ACostTheRoleFallsShortOfIsRedAndTheButtonSendsNothing) {
    struct Case {
        const char* name;
        int pool;
        int gold;
        lumen::Color3B expColour;
        lumen::Color3B goldColour;
    };
    // Level 5 of quality 3 costs 275 experience and 625 gold.
    const Case cases[] = {
        {"gold one short", 275, 624, cost_colors::kMet, cost_colors::kShort},
        {"experience one short", 274, 625, cost_colors::kShort, cost_colors::kMet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = cardWithPurse(5, c.pool, c.gold);
        CardUpgradeLayer* popup = open(id);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(text(popup, "cost_exp_ttf"), "275");
        EXPECT_EQ(text(popup, "cost_gold_ttf"), "625");
        EXPECT_EQ(colour(popup, "cost_exp_ttf"), c.expColour);
        EXPECT_EQ(colour(popup, "cost_gold_ttf"), c.goldColour);
        EXPECT_FALSE(popup->get_is_upgrade());
        ASSERT_TRUE(press(popup, "on_upgrade_level_click"));
        EXPECT_TRUE(nothingSent());
        popup->detach(true);
    }
}

TEST_F(CardUpgradeLayerTest, ASingleLevelUpSendsTheRowsExperienceAndShowsTheNewLevelWithTheEffect) {
    const int id = cardWithPurse(5, 1000, 1000);
    CardUpgradeLayer* popup = open(id);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(text(popup, "curr_lvl_ttf"), "5");
    EXPECT_EQ(text(popup, "next_lvl_ttf"), "6");
    // hp 600 + level x 40.
    EXPECT_EQ(text(popup, "curr_hp_ttf"), "800");
    EXPECT_EQ(text(popup, "next_hp_ttf"), "840");
    EXPECT_EQ(text(popup, "m_pExpCount"), "1000");
    EXPECT_EQ(colour(popup, "cost_gold_ttf"), cost_colors::kMet);
    EXPECT_TRUE(popup->portrait()->visible());
    EXPECT_EQ(popup->portrait()->get_card_id(), kClass1001Quality3);

    lumen::LayoutReportCollector reads;
    const auto reply = pressAndWait(popup, "on_upgrade_level_click", KIND_KEY(ACTION_UPGRADE_CARD_LEVEL));
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->ret, 0) << reply->params;  // the server checks add_exp against the row
    EXPECT_TRUE(playedEffect(popup, reads, "effect13"));
    ASSERT_TRUE(pumpNetworkUntil([&] { return text(popup, "curr_lvl_ttf") == "6"; }));
    EXPECT_EQ(text(popup, "m_pExpCount"), "725");
    EXPECT_EQ(text(popup, "cost_exp_ttf"), "348");
    EXPECT_TRUE(alertTexts().empty());
}

// One table drives the popup's one-key value and the server's one-key
// level-up of the same card: a value above 0 is the level the server
// reaches, a value of 0 is a level-up the server refuses.
TEST_F(CardUpgradeLayerTest, TheOneKeyValueIsTheLevelTheServersOneKeyLevelUpReaches) {
    struct Case {
        const char* name;
        int level;
        int pool;
        int gold;
        int value;    // the popup's one-key value, and the level the server reaches
        int refusal;  // the server's code when the value is 0
    };
    // Quality 3 costs (experience, gold): level 5 (275, 625), 6 (348, 780),
    // 28 (3472, 6720), 29 (3683, 7105); max level 30.
    const Case cases[] = {
        {"nothing affordable: the pool is short", 5, 274, kPlenty, 0, kRetPoolShort},
        {"nothing affordable: the gold is short", 5, kPlenty, 624, 0, kRetGoldShort},
        {"one level, paid exactly", 5, 275, 625, 6, 0},
        {"the pool pays two, the gold one", 5, 623, 1404, 6, 0},
        {"two levels", 5, 623, 1405, 7, 0},
        {"up to the max level and no further", 28, kPlenty, kPlenty, 30, 0},
        {"at the max level", 30, kPlenty, kPlenty, 0, kRetMaxLevel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = cardWithPurse(c.level, c.pool, c.gold);
        CardUpgradeLayer* popup = open(id);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(text(popup, "m_pQuicklyLevelUpCount"), std::to_string(c.value));

        lumen::LayoutReportCollector reads;
        std::optional<ReplyProbe::Reply> reply;
        if (c.value > 0) {
            reply = pressAndWait(popup, "on_quickly_levelUp_click", KIND_KEY(ACTION_UPGRADE_CARD_LEVEL_TO_TOP));
        } else {
            // The button sends nothing; the server is asked directly.
            ASSERT_TRUE(press(popup, "on_quickly_levelUp_click"));
            EXPECT_TRUE(nothingSent());
            reply = exchange(ActionManage::shareManager(), KIND_KEY(ACTION_UPGRADE_CARD_LEVEL_TO_TOP),
                             [id] { CardLogic::share()->action_upgrade_to_top(id); });
        }
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->ret, c.refusal);
        if (c.value > 0) {
            EXPECT_TRUE(playedEffect(popup, reads, "effect13"));
            ASSERT_TRUE(pumpNetworkUntil([&] { return cardOf(id)->get_level() == c.value; }))
                << "the server left the card at " << cardOf(id)->get_level();
            EXPECT_EQ(text(popup, "curr_lvl_ttf"), std::to_string(c.value));
            // Every case spends what a further level would need: the button goes quiet.
            ASSERT_TRUE(pumpNetworkUntil(nothingSent));
            EXPECT_EQ(text(popup, "m_pQuicklyLevelUpCount"), "0");
            // The effect still covers the popup: the guide's direct call.
            ASSERT_TRUE(fire(popup, "on_quickly_levelUp_click"));
            EXPECT_TRUE(nothingSent());
        } else {
            EXPECT_EQ(cardOf(id)->get_level(), c.level);
            EXPECT_EQ(findFirst<UIEffect>(popup), nullptr);
        }
        EXPECT_TRUE(alertTexts().empty());  // a failed one-key level-up shows nothing
        popup->detach(true);
    }
}

TEST_F(CardUpgradeLayerTest, BackClosesThePopupAndTellsTheCardList) {
    const int id = cardWithPurse(5, 0, 0);
    lumen::RefPtr<CardUpgradeLayer> popup = open(id);
    lumen::RefPtr<NotificationRecorder> heard = NotificationRecorder::create({cardSelectLayer_open_tableview});
    ASSERT_TRUE(press(popup.get(), "on_back_click"));
    EXPECT_EQ(popup->parent(), nullptr);
    EXPECT_EQ(heard->names(), std::vector<std::string>{cardSelectLayer_open_tableview});
}

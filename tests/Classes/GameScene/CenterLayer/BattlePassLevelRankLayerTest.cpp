// The tower's ranking popup on the in-game root, as the tower page opens
// it, over loopback with scripted ranking replies: what it asks when it
// enters, one row a ranked player in reply order with the portraits of
// the player's non-zero card types, the rows' spacing, a failed reply, and
// the close button with the observer gone.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <json/value.h>

#include "ControllScene/GuideTags.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/BattlePassLevelRankCell.h"
#include "GameScene/CenterLayer/BattlePassLevelRankLayer.h"
#include "GameScene/CenterLayer/TeamCard.h"
#include "NotificationNames.h"
#include "PoCpp/battle_pass_level_rank_pObject.h"
#include "engine/core/Engine.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"
#include "support/ScriptedScreenTest.h"

namespace {

using gameserver::kQuery;

constexpr int kRankQuery = 21;
constexpr int kPopupZ = 4;

// A ranked player: rank, name, highest floor and the five card types.
struct Ranked {
    int rank;
    const char* name;
    int maxLevel;
    std::vector<int> cards;
};

Json::Value rankReply(const std::vector<Ranked>& players) {
    Json::Value reply;
    reply["ret"] = 0;
    reply["list"] = Json::Value(Json::arrayValue);
    int id = 40;
    for (const Ranked& p : players) {
        Json::Value row;
        row["0"] = id++;
        row["2"] = p.rank;
        row["3"] = p.maxLevel;
        row["4"] = p.name;
        for (size_t k = 0; k < p.cards.size(); ++k) row[std::to_string(5 + k)] = p.cards[k];
        Json::Value element;
        element["game_battle_pass_level_rank"] = row;
        reply["list"].append(element);
    }
    return reply;
}

// A row as the player sees it: rank, name, floor, and the card type of
// each shown card place (0 for a hidden place, minus the type for a
// portrait that does not show its card's picture).
struct RankView {
    std::string rank;
    std::string name;
    std::string maxLevel;
    std::vector<int> cards;
    bool operator==(const RankView& o) const {
        return rank == o.rank && name == o.name && maxLevel == o.maxLevel && cards == o.cards;
    }
};
std::ostream& operator<<(std::ostream& out, const RankView& v) {
    out << v.rank << " [" << v.name << "] " << v.maxLevel << " cards";
    for (int c : v.cards) out << " " << c;
    return out;
}

}  // namespace

class BattlePassLevelRankLayerTest : public ScriptedScreenTest {
protected:
    // The popup opened with the ranking answered by `reply`, its request
    // answered and its opening timeline played.
    BattlePassLevelRankLayer* open(const Json::Value& reply) {
        script(kQuery, kRankQuery, reply);
        sent_ = server_.requests().size();
        BattlePassLevelRankLayer* popup = BattlePassLevelRankLayer::createCCBNodeAndAnmitionmanage(
            BattlePassLevelRankLayer::kFile, BattlePassLevelRankLayer::kFile);
        EXPECT_NE(popup, nullptr);
        if (popup == nullptr) return nullptr;
        GameLayer::shareScene()->addChild(popup, kPopupZ);
        EXPECT_TRUE(settle());
        finishTimelines(popup);
        return popup;
    }
    static RankView viewOf(BattlePassLevelRankCell* row) {
        RankView view{textOf(row, "rank_count_ttf"), textOf(row, "name_ttf"), textOf(row, "max_level_ttf"), {}};
        for (size_t k = 0; k < BattlePassLevelRankCell::kCardCount; ++k) {
            lumen::Node* place = findMember(row, "card_node_" + std::to_string(k + 1));
            TeamCard* portrait = row->portrait(k);
            const bool seen = place != nullptr && place->visible() && portrait != nullptr && portrait->visible();
            if (!seen) {
                view.cards.push_back(0);
                continue;
            }
            // The portrait drew its card: a refilled row's portrait too.
            auto* picture = dynamic_cast<lumen::Sprite*>(findMember(portrait, "card_sprite"));
            const int type = portrait->get_card_id();
            const bool drawn = picture != nullptr && picture->imageName() == "card_" + std::to_string(type) + ".png";
            view.cards.push_back(drawn ? type : -type);
        }
        return view;
    }
    // The row of cell i, the list scrolled to bring it into view (two and
    // a bit rows fit, so later rows are refilled ones).
    BattlePassLevelRankCell* rowAt(BattlePassLevelRankLayer* popup, size_t i) {
        lumen::TableView* table = popup->tableView();
        scrollTo(table, lumen::Point(0, -table->cellOrigin(i).y));
        return dynamic_cast<BattlePassLevelRankCell*>(cellRow(table, i));
    }

    size_t sent_ = 0;
};

TEST_F(BattlePassLevelRankLayerTest, EnteringAsksForTheRankingAndShowsItsPlayersInReplyOrder) {
    BattlePassLevelRankLayer* popup = open(rankReply({
        {2, "Mei", 18, {10013, 10034, 0, 10013, 0}},
        {1, "Lin", 31, {10034, 10013, 10034, 10013, 10034}},
        {3, "Kai", 4, {0, 0, 0, 0, 10013}},
        {4, "Wu", 1, {0, 0, 0, 0, 0}},
    }));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(paramsOf(kQuery, kRankQuery), (std::vector<Json::Value>{json("{}")}));
    const std::vector<RankView> expected = {
        {"2", "Mei", "18", {10013, 10034, 0, 10013, 0}},
        {"1", "Lin", "31", {10034, 10013, 10034, 10013, 10034}},
        {"3", "Kai", "4", {0, 0, 0, 0, 10013}},
        {"4", "Wu", "1", {0, 0, 0, 0, 0}},
    };
    ASSERT_EQ(popup->numberOfCells(popup->tableView()), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        BattlePassLevelRankCell* row = rowAt(popup, i);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(viewOf(row), expected[i]);
        // Each place holds its one portrait at 0.3.
        for (size_t k = 0; k < BattlePassLevelRankCell::kCardCount; ++k) {
            TeamCard* portrait = row->portrait(k);
            ASSERT_NE(portrait, nullptr);
            lumen::Node* place = findMember(row, "card_node_" + std::to_string(k + 1));
            EXPECT_EQ(portrait->parent(), place);
            EXPECT_EQ(place->childCount(), 1u);
            EXPECT_FLOAT_EQ(portrait->scaleX(), BattlePassLevelRankCell::kPortraitScale);
        }
    }
}

TEST_F(BattlePassLevelRankLayerTest, RowsStandAtTheirCellsCentre150PointsApart) {
    BattlePassLevelRankLayer* popup = open(rankReply({{1, "A", 9, {}}, {2, "B", 8, {}}}));
    ASSERT_NE(popup, nullptr);
    lumen::TableView* table = popup->tableView();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->visible());
    EXPECT_EQ(popup->cellSize(table), lumen::Size(20.5f, 150));
    const std::vector<BattlePassLevelRankCell*> found = {dynamic_cast<BattlePassLevelRankCell*>(cellRow(table, 0)),
                                                         dynamic_cast<BattlePassLevelRankCell*>(cellRow(table, 1))};
    for (BattlePassLevelRankCell* row : found) {
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->position(), lumen::Point(10.25f, 75));
        EXPECT_EQ(row->tag(), kListRowTag);
    }
    const lumen::Point low = found[0]->toWorld(lumen::Point());
    const lumen::Point high = found[1]->toWorld(lumen::Point());
    EXPECT_FLOAT_EQ(high.y - low.y, 150);
    EXPECT_FLOAT_EQ(high.x, low.x);
}

TEST_F(BattlePassLevelRankLayerTest, AFailedReplyIsAlertedAndTheListStaysEmpty) {
    BattlePassLevelRankLayer* popup = open(json(kFailed));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(alertTexts(), (std::vector<std::string>{errorText()}));
    EXPECT_EQ(popup->parent(), GameLayer::shareScene());
    EXPECT_EQ(popup->numberOfCells(popup->tableView()), 0u);
}

TEST_F(BattlePassLevelRankLayerTest, CloseRemovesThePopupWhichHearsNoLaterRanking) {
    lumen::RefPtr<BattlePassLevelRankLayer> popup = open(rankReply({{1, "A", 9, {10013}}}));
    ASSERT_NE(popup, nullptr);
    lumen::RefPtr<lumen::Array> shown = popup->get_table_list();
    ASSERT_EQ(shown->count(), 1u);
    ASSERT_TRUE(press(popup.get(), "on_close_click"));
    EXPECT_EQ(popup->parent(), nullptr);
    EXPECT_EQ(findFirst<BattlePassLevelRankLayer>(GameLayer::shareScene()), nullptr);
    lumen::Engine::current()->notifications().post(BATTLE_PASS_LEVEL_RANK_NOTIFICATION, lumen::Array::create());
    EXPECT_EQ(popup->get_table_list(), shown.get());
    // Opened again, it asks again.
    ASSERT_NE(open(rankReply({})), nullptr);
    EXPECT_EQ(paramsOf(kQuery, kRankQuery).size(), 2u);
}

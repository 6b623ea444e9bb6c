// The treasure-snatch page and the enemy page swapped in as the game swaps
// them, over loopback with scripted replies: the six tabs and their
// queries, the lists in reply order and their rows, the portraits each row
// kind shows, the snatch launches and their refusal, and the ways between
// the pages and home.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <json/value.h>

#include "ControllScene/GuideTags.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/EnemyIndianaCell.h"
#include "GameScene/CenterLayer/EnemyIndianaLayer.h"
#include "GameScene/CenterLayer/IndianaCell.h"
#include "GameScene/CenterLayer/IndianaLayer.h"
#include "GameScene/CenterLayer/TeamCard.h"
#include "GameScene/HomePageLayer.h"
#include "MainScene.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/TableView.h"
#include "support/ScriptedScreenTest.h"

namespace {

using gameserver::kAction;
using gameserver::kQuery;

constexpr int kRobQuery = 27;
constexpr int kEnemyQuery = 23;
constexpr int kLaunchAction = 100;

// A player as the snatch and enemy lists send one: id, name, level,
// fighting value, the rob type it stands for, and its cards (card type id,
// card id).
struct Rival {
    int id;
    const char* name;
    int level = 10;
    int fighting = 900;
    int rob = 1;
    std::vector<std::pair<int, int>> cards = {};
};

Json::Value listReply(const std::vector<Rival>& rivals) {
    Json::Value reply;
    reply["ret"] = 0;
    reply["list"] = Json::Value(Json::arrayValue);
    for (const Rival& r : rivals) {
        Json::Value role;
        role["0"] = r.id;
        role["1"] = r.name;
        role["2"] = r.level;
        role["3"] = r.fighting;
        role["7"] = r.rob;
        role["4"] = Json::Value(Json::arrayValue);
        for (const auto& [type, id] : r.cards) {
            Json::Value card;
            card["card"]["0"] = type;
            card["card"]["2"] = id;
            role["4"].append(card);
        }
        Json::Value element;
        element["role"] = role;
        reply["list"].append(element);
    }
    return reply;
}

// The snatch launch as the server receives it.
Json::Value launchParams(int target, int roleRob, int robType) {
    Json::Value params;
    params["battle_type"] = 1;
    params["battle_target"] = target;
    params["invide_account_id"] = 0;
    params["role_rob"] = roleRob;
    params["rob_tp"] = robType;
    return params;
}

Json::Value robQuery(int type) {
    Json::Value params;
    params["id"] = type;
    return params;
}

}  // namespace

class IndianaLayerTest : public ScriptedScreenTest {
protected:
    // The page swapped in at the home page's z, its request answered and
    // its opening timeline played.
    template <class Page>
    Page* open() {
        auto* page = Page::createCCBNodeAndAnmitionmanage(Page::kFile, Page::kFile);
        EXPECT_NE(page, nullptr);
        if (page == nullptr) return nullptr;
        GameLayer::shareScene()->replayerLayer(page, GameLayer::kHomeZ);
        EXPECT_TRUE(settle());
        finishTimelines(page);
        advance(GameLayer::kSwapSeconds);
        return page;
    }
    IndianaLayer* openSnatch(const std::vector<Rival>& rivals) {
        script(kQuery, kRobQuery, listReply(rivals));
        return open<IndianaLayer>();
    }
    EnemyIndianaLayer* openEnemies(const std::vector<Rival>& rivals) {
        script(kQuery, kEnemyQuery, listReply(rivals));
        return open<EnemyIndianaLayer>();
    }
    void pressAndSettle(lumen::Node* root, const std::string& handler) {
        ASSERT_TRUE(press(root, handler)) << handler;
        ASSERT_TRUE(settle());
    }
    // The rows of a page's list from cell 0 (the lowest) up.
    template <class Row, class Page>
    static std::vector<Row*> rows(Page* page) {
        std::vector<Row*> found;
        lumen::TableView* table = page->tableView();
        for (size_t i = 0; table != nullptr && i < page->numberOfCells(table); ++i)
            found.push_back(dynamic_cast<Row*>(cellRow(table, i)));
        return found;
    }
    template <class Row, class Page>
    static std::vector<std::string> names(Page* page) {
        std::vector<std::string> found;
        for (Row* row : rows<Row>(page)) found.push_back(row != nullptr ? textOf(row, "name_ttf") : "<no row>");
        return found;
    }
    void dismissAlert() {
        lumen::Node* alert = nullptr;
        ASSERT_TRUE(runUntil([&] { return (alert = root()->childByTag(kOpenAlertTag)) != nullptr; }));
        ASSERT_TRUE(press(alert, "on_one_button_click"));
        ASSERT_TRUE(runUntil([&] { return root()->childByTag(kOpenAlertTag) == nullptr; }));
    }
    std::vector<Json::Value> launches() const { return paramsOf(kAction, kLaunchAction); }

    // Both pages' lists: the table hidden until the page's timeline has
    // played, then in the place of "table_node"; rows in reply order, each
    // at its cell's origin under the guide's row tag, filled with the
    // player's name, level and fighting value.
    template <class Page, class Row>
    void expectListOf(Page* page, float cellHeight) {
        ASSERT_NE(page, nullptr);
        lumen::TableView* table = page->tableView();
        ASSERT_NE(table, nullptr);
        EXPECT_TRUE(table->visible());
        lumen::Node* place = findMember(page, "table_node");
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(table->parent(), page);
        EXPECT_EQ(table->position(), place->parent()->toWorld(place->position()));
        EXPECT_EQ(table->viewSize(), place->contentSize());
        EXPECT_EQ(page->cellSize(table), lumen::Size(place->contentSize().width, cellHeight));
        EXPECT_EQ((names<Row>(page)), (std::vector<std::string>{"Ann", "Bo", "Cy"}));
        std::vector<Row*> found = rows<Row>(page);
        ASSERT_EQ(found.size(), 3u);
        ASSERT_NE(found[1], nullptr);
        EXPECT_EQ(found[1]->position(), lumen::Point(0, 0));
        EXPECT_EQ(found[1]->parent()->childByTag(kListRowTag), found[1]);
        EXPECT_EQ(textOf(found[1], "lv_ttf"), "23");
        EXPECT_EQ(textOf(found[1], "zdl_ttf"), "4567");
    }
    static inline const std::vector<Rival> kThree = {{1, "Ann"}, {2, "Bo", 23, 4567}, {3, "Cy"}};
};

TEST_F(IndianaLayerTest, TheSnatchListShowsTheTabsPlayersInReplyOrder) {
    script(kQuery, kRobQuery, listReply(kThree));
    auto* page = IndianaLayer::createCCBNodeAndAnmitionmanage(IndianaLayer::kFile, IndianaLayer::kFile);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(textOf(page, "cost_ttf"), "6");
    // Built with the page, hidden until a timeline of the page has played.
    ASSERT_NE(page->tableView(), nullptr);
    EXPECT_FALSE(page->tableView()->visible());
    GameLayer::shareScene()->replayerLayer(page, GameLayer::kHomeZ);
    ASSERT_TRUE(settle());
    finishTimelines(page);
    expectListOf<IndianaLayer, IndianaCell>(page, 78.5f);
}

TEST_F(IndianaLayerTest, TheEnemyListShowsTheEnemiesInReplyOrder) {
    EnemyIndianaLayer* page = openEnemies(kThree);
    EXPECT_EQ(paramsOf(kQuery, kEnemyQuery), (std::vector<Json::Value>{json("{}")}));
    expectListOf<EnemyIndianaLayer, EnemyIndianaCell>(page, 70.0f);
}

TEST_F(IndianaLayerTest, EachTabPressAsksForItsRobTypeEvenOnTheCurrentTab) {
    IndianaLayer* page = openSnatch(kThree);
    ASSERT_NE(page, nullptr);
    std::vector<Json::Value> expected = {robQuery(1)};
    EXPECT_EQ(paramsOf(kQuery, kRobQuery), expected);
    for (int tab : {3, 3, 1, 1, 6, 2, 5, 4}) {
        SCOPED_TRACE(tab);
        pressAndSettle(page, "on_select_" + std::to_string(tab) + "_click");
        expected.push_back(robQuery(tab));
        EXPECT_EQ(page->get_curr_rob_type(), tab);
        // The rows filled from the answer launch under that tab.
        for (IndianaCell* row : rows<IndianaCell>(page)) {
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->get_curr_rob_type(), tab);
        }
    }
    EXPECT_EQ(paramsOf(kQuery, kRobQuery), expected);
}

TEST_F(IndianaLayerTest, AnEmptyAnswerEmptiesTheListAndARefusalKeepsIt) {
    IndianaLayer* page = openSnatch(kThree);
    ASSERT_NE(page, nullptr);
    script(kQuery, kRobQuery, json(kFailed));
    pressAndSettle(page, "on_select_2_click");
    EXPECT_EQ(alertTexts(), (std::vector<std::string>{errorText()}));
    dismissAlert();
    EXPECT_EQ((names<IndianaCell>(page)), (std::vector<std::string>{"Ann", "Bo", "Cy"}));

    script(kQuery, kRobQuery, listReply({}));
    pressAndSettle(page, "on_select_2_click");
    EXPECT_EQ(page->numberOfCells(page->tableView()), 0u);
    EXPECT_TRUE(rows<IndianaCell>(page).empty());
    EXPECT_TRUE(liveCells(page->tableView()).empty());
    EXPECT_EQ(paramsOf(kQuery, kRobQuery).size(), 3u);
}

// Six cards, one without a type and one without an id: the snatch row
// shows a portrait per card with a type, all six; the enemy row one per
// card with an id, in its five places only.
TEST_F(IndianaLayerTest, TheSnatchRowShowsSixPortraitsTheEnemyRowAtMostFive) {
    const Rival rival{7, "Six", 10, 900, 2, {{10013, 1}, {10034, 0}, {0, 3}, {10013, 4}, {10034, 5}, {10013, 6}}};
    struct Portrait {
        bool shown;
        int type;
    };
    IndianaLayer* snatch = openSnatch({rival});
    ASSERT_NE(snatch, nullptr);
    std::vector<IndianaCell*> snatchRows = rows<IndianaCell>(snatch);
    ASSERT_EQ(snatchRows.size(), 1u);
    ASSERT_NE(snatchRows[0], nullptr);
    const Portrait bySnatch[] = {{true, 10013}, {true, 10034}, {false, 0}, {true, 10013}, {true, 10034}, {true, 10013}};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        TeamCard* portrait = snatchRows[0]->select_to_card_node(k);
        ASSERT_NE(portrait, nullptr);
        EXPECT_EQ(portrait->parent(), findMember(snatchRows[0], "card_node_" + std::to_string(k + 1)));
        EXPECT_FLOAT_EQ(portrait->scaleX(), 0.3f);
        EXPECT_EQ(portrait->visible(), bySnatch[k].shown);
        if (bySnatch[k].shown) {
            EXPECT_EQ(portrait->get_card_id(), bySnatch[k].type);
        }
    }
    EXPECT_EQ(snatchRows[0]->select_to_card_node(6), nullptr);

    EnemyIndianaLayer* enemies = openEnemies({rival});
    ASSERT_NE(enemies, nullptr);
    std::vector<EnemyIndianaCell*> enemyRows = rows<EnemyIndianaCell>(enemies);
    ASSERT_EQ(enemyRows.size(), 1u);
    ASSERT_NE(enemyRows[0], nullptr);
    const Portrait byEnemy[] = {{true, 10013}, {false, 0}, {true, 0}, {true, 10013}, {true, 10034}};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        TeamCard* portrait = enemyRows[0]->select_to_card_node(k);
        ASSERT_NE(portrait, nullptr);
        EXPECT_EQ(portrait->visible(), byEnemy[k].shown);
        if (byEnemy[k].shown) {
            EXPECT_EQ(portrait->get_card_id(), byEnemy[k].type);
        }
    }
    EXPECT_EQ(enemyRows[0]->select_to_card_node(5), nullptr);
    EXPECT_EQ(findMember(enemyRows[0], "card_node_6"), nullptr);

    // A player with fewer cards leaves the places after them hidden.
    enemies = openEnemies({{8, "One", 10, 900, 0, {{10034, 9}}}});
    ASSERT_NE(enemies, nullptr);
    enemyRows = rows<EnemyIndianaCell>(enemies);
    ASSERT_EQ(enemyRows.size(), 1u);
    EXPECT_TRUE(enemyRows[0]->select_to_card_node(0)->visible());
    for (int k = 1; k < 5; ++k) EXPECT_FALSE(enemyRows[0]->select_to_card_node(k)->visible()) << k;
}

// A snatch row launches against its player with the player's rob type and
// the tab it was filled under (a tab whose query was refused refilled
// nothing); an enemy row launches a revenge (id, 0, 1). The server refuses
// each launch here: its alert shows and the page stays.
TEST_F(IndianaLayerTest, EachRowLaunchesItsOwnSnatchAndARefusalStaysOnThePage) {
    const std::vector<Rival> rivals = {{41, "Ann", 10, 900, 4}, {42, "Bo", 10, 900, 0}};
    IndianaLayer* snatch = openSnatch(rivals);
    ASSERT_NE(snatch, nullptr);
    pressAndSettle(snatch, "on_select_4_click");
    script(kQuery, kRobQuery, json(kFailed));
    pressAndSettle(snatch, "on_select_5_click");
    dismissAlert();
    EXPECT_EQ(snatch->get_curr_rob_type(), 5);

    script(kAction, kLaunchAction, json(kFailed));
    std::vector<IndianaCell*> snatchRows = rows<IndianaCell>(snatch);
    ASSERT_EQ(snatchRows.size(), 2u);
    std::vector<Json::Value> expected;
    for (size_t i = 0; i < snatchRows.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(snatchRows[i], nullptr);
        pressAndSettle(snatchRows[i], "on_select_click");
        expected.push_back(launchParams(rivals[i].id, rivals[i].rob, 4));
        EXPECT_EQ(launches(), expected);
        EXPECT_EQ(alertTexts(), (std::vector<std::string>{errorText()}));
        dismissAlert();
        EXPECT_EQ(GameLayer::shareScene()->getCurrLayer(), snatch);
        EXPECT_EQ(snatch->numberOfCells(snatch->tableView()), 2u);
    }

    EnemyIndianaLayer* enemies = openEnemies({{51, "Foe", 10, 900, 6}});
    ASSERT_NE(enemies, nullptr);
    std::vector<EnemyIndianaCell*> enemyRows = rows<EnemyIndianaCell>(enemies);
    ASSERT_EQ(enemyRows.size(), 1u);
    ASSERT_NE(enemyRows[0], nullptr);
    pressAndSettle(enemyRows[0], "on_select_click");
    expected.push_back(launchParams(51, 0, 1));
    EXPECT_EQ(launches(), expected);
    dismissAlert();
    EXPECT_EQ(GameLayer::shareScene()->getCurrLayer(), enemies);
}

TEST_F(IndianaLayerTest, ThePagesSwapIntoEachOtherAndHome) {
    GameLayer* game = GameLayer::shareScene();
    IndianaLayer* snatch = openSnatch(kThree);
    ASSERT_NE(snatch, nullptr);
    // Kept, so that the page built later cannot take its freed place.
    const lumen::RefPtr<IndianaLayer> first(snatch);
    pressAndSettle(snatch, "on_select_3_click");
    const size_t requests = server_.requests().size();

    // Each page's own tab does nothing.
    pressAndSettle(snatch, "on_indiana_click");
    EXPECT_EQ(game->getCurrLayer(), snatch);
    EXPECT_EQ(server_.requests().size(), requests);

    script(kQuery, kEnemyQuery, listReply(kThree));
    pressAndSettle(snatch, "on_enemy_click");
    advance(GameLayer::kSwapSeconds);
    auto* enemies = dynamic_cast<EnemyIndianaLayer*>(game->getCurrLayer());
    ASSERT_NE(enemies, nullptr);
    EXPECT_EQ(enemies->z(), GameLayer::kHomeZ);
    EXPECT_EQ(paramsOf(kQuery, kEnemyQuery).size(), 1u);
    finishTimelines(enemies);
    EXPECT_EQ(enemies->numberOfCells(enemies->tableView()), 3u);

    const size_t enemyRequests = server_.requests().size();
    pressAndSettle(enemies, "on_enemy_click");
    EXPECT_EQ(game->getCurrLayer(), enemies);
    EXPECT_EQ(server_.requests().size(), enemyRequests);

    // A new snatch page starts on the first tab again.
    pressAndSettle(enemies, "on_indiana_click");
    advance(GameLayer::kSwapSeconds);
    auto* again = dynamic_cast<IndianaLayer*>(game->getCurrLayer());
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, snatch);
    EXPECT_EQ(again->z(), GameLayer::kHomeZ);
    EXPECT_EQ(again->get_curr_rob_type(), 1);
    EXPECT_EQ(paramsOf(kQuery, kRobQuery).back(), robQuery(1));

    for (const bool fromEnemies : {false, true}) {
        SCOPED_TRACE(fromEnemies);
        lumen::Layer* page = fromEnemies ? static_cast<lumen::Layer*>(open<EnemyIndianaLayer>())
                                         : static_cast<lumen::Layer*>(open<IndianaLayer>());
        ASSERT_NE(page, nullptr);
        pressAndSettle(page, "on_back_click");
        advance(GameLayer::kSwapSeconds);
        auto* home = dynamic_cast<HomePageLayer*>(game->getCurrLayer());
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->z(), GameLayer::kHomeZ);
        ASSERT_TRUE(settle());
    }
}

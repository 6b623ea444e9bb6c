// The card list over loopback, opened from the home page's card building:
// its table, filters and order, the row buttons' pages and popups, and the
// sale mode with real sales and refusals of the bundled server. The card
// browser that no screen opens is built directly on the same cards.
#include <algorithm>
#include <string>
#include <vector>

#include <json/value.h>

#include "ControllScene/GuideTags.h"
#include "GameData/CoreData.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/CardEquipLayer.h"
#include "GameScene/CenterLayer/CardQualityLayer.h"
#include "GameScene/CenterLayer/CardSelectLayer.h"
#include "GameScene/CenterLayer/CardSellLayer.h"
#include "GameScene/CenterLayer/CardUpgradeLayer.h"
#include "GameScene/CenterLayer/TeamSelectCell.h"
#include "GameScene/HomePageLayer.h"
#include "NotificationNames.h"
#include "PoCpp/card_pObject.h"
#include "Protocol/ActionManage.h"
#include "Util/NodexJson.h"
#include "engine/base/Integer.h"
#include "server/RoleSeeds.h"
#include "server/base/ServerCodes.h"
#include "server/store/RecordKeys.h"
#include "support/PlayerTest.h"

namespace {

// Drives the card list page and its sale mode through button presses and checks it against a real
// server. A fixed set of six cards is seeded, two of each profession, and their ids are kept in
// the fixture so that the expected orders can be written by name. Tests open the page from the
// home page, find rows by scrolling the table, and compare the page's lists, labels and choice map
// with one another. Seeded changes reach the client only after the player is loaded again, which
// some tests delay on purpose.
constexpr const char* kSaleKey = KIND_KEY(ACTION_SELL_CARD_TO_SYSTEM);
// The most cards a level-1 role holds (add_max_card_count of "role_exp.json").
constexpr int kMostCards = 52;

// Sale prices of the packaged "card_level.json" (cost_gold_all by quality and level).
constexpr int kGoldQ3L5 = 1150;
// The price of speedLow. With speedHigh's 18260 the two make 22880, the total of the sale test.
constexpr int kGoldQ3L9 = 4620;
// The price of speedHigh.
constexpr int kGoldQ4L12 = 18260;

// Keeps the order of the array. The cast is unchecked, so pass only arrays of cards.
std::vector<int> idsOf(lumen::Array* cards) {
    std::vector<int> ids;
    for (lumen::Ref* element : *cards) ids.push_back(static_cast<card_pObject*>(element)->get_id());
    return ids;
}

// Looks up the role afresh on each call, so values taken before and after a sale can be compared.
int roleGold() { return CoreData::shareCoreData()->get_my_role_info()->get_gold(); }

}  // namespace

// The role's cards, by card type (quality, profession), level and team:
// the starting card is the captain (10013: 3, attack; level 1).
class CardListTest : public PlayerTest {
protected:
    // Each profession gets two cards that differ in quality or level, which makes every filter's
    // order unambiguous. The two team cards are better than the others of their profession, so
    // leaving them out of a sale shows in the lists.
    void prepareRole(gameserver::RoleEdit& edit) override {
        member = seeds::card(edit, 10035, 5, TeamSelectCell::kBattleTeam);  // 5, defence
        guard = seeds::card(edit, 10014, 20, TeamSelectCell::kGuardTeam);   // 4, attack
        speedHigh = seeds::card(edit, 10024, 12);                           // 4, speed
        speedLow = seeds::card(edit, 10023, 9);                             // 3, speed
        defence = seeds::card(edit, 10033, 5);                              // 3, defence
    }
    // The captain comes with the role and is not seeded above, so its id has to be found in the
    // loaded list by its team. An id of 0 would make the expected orders meaningless, hence the
    // ASSERT.
    void SetUp() override {
        PlayerTest::SetUp();
        for (lumen::Ref* element : *CoreData::shareCoreData()->get_my_card_list()) {
            auto* card = static_cast<card_pObject*>(element);
            if (card->get_in_team() == TeamSelectCell::kCaptain) captain = card->get_id();
        }
        ASSERT_NE(captain, 0);
    }

    // The list as the home page's card building opens it, its table shown.
    CardSelectLayer* openList() {
        // The press only starts the page change; the page is current once the swap time has
        // passed, and its table appears later still. May return null after a failed check, so
        // callers ASSERT the result.
        EXPECT_TRUE(press(currentPage(), "on_jingling_click"));
        advance(GameLayer::kSwapSeconds);
        auto* page = dynamic_cast<CardSelectLayer*>(currentPage());
        EXPECT_NE(page, nullptr);
        if (page != nullptr) {
            EXPECT_TRUE(runUntil([page] { return page->tableView()->visible(); }, 1));
        }
        return page;
    }

    // The row of the table's cell `index`, scrolled into full view.
    TeamSelectCell* rowAt(CardSelectLayer* page, size_t index) {
        lumen::TableView* table = page->tableView();
        if (index >= table->cellCount()) return nullptr;
        // The cell has to be scrolled into view before its row is fetched. The offset is the
        // negative of the cell's origin, so a cell at y = 161 asks for -161, and clamping keeps
        // the outer cells within the scroll range.
        scrollTo(table, table->clampOffset(lumen::Point(0, -table->cellOrigin(index).y)));
        return dynamic_cast<TeamSelectCell*>(cellRow(table, index));
    }
    // The card ids the table shows, top row first.
    std::vector<int> shownTopDown(CardSelectLayer* page) {
        std::vector<int> ids;
        // Counts down because the highest cell is the top row. The test before the decrement gives
        // 2, 1, 0 for three cells and no pass for an empty table, without the unsigned index
        // wrapping.
        for (size_t k = page->tableView()->cellCount(); k-- > 0;) {
            TeamSelectCell* row = rowAt(page, k);
            // A row without a card becomes 0, which keeps its place in the result and fails the
            // comparison.
            ids.push_back(row != nullptr && row->get_card_type_object() ? row->get_card_type_object()->get_id() : 0);
        }
        return ids;
    }
    // The row that shows this card.
    TeamSelectCell* rowOf(CardSelectLayer* page, int id) {
        // Scrolls the table as it searches, so on success the table is left at the row that was
        // found.
        for (size_t index = 0; index < page->tableView()->cellCount(); ++index) {
            TeamSelectCell* row = rowAt(page, index);
            if (row != nullptr && row->get_card_type_object() && row->get_card_type_object()->get_id() == id)
                return row;
        }
        ADD_FAILURE() << "no row shows card " << id;
        return nullptr;
    }
    // Presses a row's sale choice where it stands.
    bool toggle(CardSelectLayer* page, int id) {
        // The same press chooses a card and takes the choice back; which one it does depends on
        // the row's state.
        TeamSelectCell* row = rowOf(page, id);
        return row != nullptr && press(row, "on_select_click");
    }

    static lumen::Button* button(lumen::Node* page, const char* member) {
        return dynamic_cast<lumen::Button*>(findMember(page, member));
    }
    // The text for a missing label differs from an empty string, so a wrong member name cannot
    // pass as an empty label.
    static std::string text(lumen::Node* page, const char* member) {
        auto* label = dynamic_cast<lumen::Label*>(findMember(page, member));
        return label != nullptr ? label->getString() : "(no label)";
    }
    // The map is keyed by the card id as text. 1 is chosen, 0 is listed but not chosen, and -1
    // means the map has no entry for the card.
    static int choice(CardSelectLayer* page, int id) {
        auto* state = page->get_select_state()->get<lumen::Integer>(std::to_string(id));
        return state != nullptr ? state->value() : -1;
    }

    // Zero stands for "not found yet"; the set-up relies on it for the captain.
    int captain = 0, member = 0, guard = 0, speedHigh = 0, speedLow = 0, defence = 0;
};

// ---- the table ----------------------------------------------------------

TEST_F(CardListTest, TheTableWaitsForTheOpeningTimelineThenStandsOnItsPlaceholder) {
    // Built here directly because openList returns only after the table has appeared, too late to
    // see it hidden.
    auto* page = CardSelectLayer::createCCBNodeAndAnmitionmanage("CardSelectLayer", "CardSelectLayer");
    ASSERT_NE(page, nullptr);
    GameLayer::shareScene()->replayerLayerForNoAnimition(page, HomePageLayer::kCardListZ);
    lumen::TableView* table = page->tableView();
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->visible());
    stepFrames(6);  // 0.1 s of the 0.2 s timeline
    EXPECT_FALSE(table->visible());
    ASSERT_TRUE(runUntil([table] { return table->visible(); }, 1));

    lumen::Node* placeholder = findMember(page, "table_node");
    // The table must cover its placeholder exactly, in world position and in size, since the
    // layout only marks the area and the table is made in code.
    EXPECT_EQ(table->worldBounds().origin, placeholder->worldBounds().origin);
    EXPECT_EQ(table->viewSize(), placeholder->contentSize());
    // The last cell is the top row, which has to be live when the list opens.
    lumen::TableViewCell* cell = table->liveCell(table->cellCount() - 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_FLOAT_EQ(table->cellOrigin(1).y - table->cellOrigin(0).y, 80.5f);
    lumen::Node* row = cell->childByTag(kListRowTag);
    ASSERT_NE(dynamic_cast<TeamSelectCell*>(row), nullptr);
    // The row's y is half the 80.5 step between cells, so it stands in the middle of its cell.
    EXPECT_EQ(row->position(), lumen::Point(155.25f, 40.25f));
}

TEST_F(CardListTest, EachFilterListsItsProfessionBestFirstWithTheFirstCardOnTop) {
    CardSelectLayer* page = openList();
    ASSERT_NE(page, nullptr);
    struct Filter {
        const char* handler;
        ScreeningType type;
        std::vector<int> cards;  // in list order
    };
    // Under "all", quality decides first: member is 5, guard and speedHigh are 4, the rest are 3.
    // Level then puts guard (20) before speedHigh (12), and speedLow (9) before defence (5) and
    // captain (1). That filter stands last because it is also the state the page opens in.
    const std::vector<Filter> filters = {
        {"on_speed_click", SCREENING_SPEED, {speedHigh, speedLow}},
        {"on_defend_click", SCREENING_DEFENCE, {member, defence}},
        {"on_attact_click", SCREENING_ATTACK, {guard, captain}},
        // Quality high first, then level high first.
        {"on_all_click", SCREENING_ALL, {member, guard, speedHigh, speedLow, defence, captain}},
    };
    EXPECT_EQ(shownTopDown(page), filters.back().cards);  // as it opens
    for (const Filter& filter : filters) {
        SCOPED_TRACE(filter.handler);
        ASSERT_TRUE(press(page, filter.handler));
        EXPECT_EQ(page->getScreeningType(), filter.type);
        // The list itself is checked apart from the rows, so a failure tells a wrong order from a
        // wrong drawing.
        EXPECT_EQ(idsOf(page->get_table_list()), filter.cards);
        EXPECT_EQ(shownTopDown(page), filter.cards);
        // The table fills from the bottom: its cell 0 shows the last card.
        EXPECT_EQ(rowAt(page, 0)->get_card_type_object()->get_id(), filter.cards.back());
        // A filter change leaves the count of the list as it was entered.
        EXPECT_EQ(text(page, "m_pCardCount"), "6/" + std::to_string(kMostCards));
    }
}

TEST_F(CardListTest, TheCountShowsTheListedCardsOutOfTheLevelsMostOnEntering) {
    // Seeded and loaded before the page opens, because the count is written on entering.
    ASSERT_TRUE(seedRole({{gameserver::keys::role::kLevel, 3}}));
    ASSERT_TRUE(loadPlayer());
    CardSelectLayer* page = openList();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(text(page, "m_pCardCount"), "6/56");  // role_exp row 3
}

// ---- the rows' pages and popups -----------------------------------------

TEST_F(CardListTest, ARowsCardButtonOpensTheCardsHubAboveTheBottomBar) {
    CardSelectLayer* page = openList();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(press(rowOf(page, speedLow), "on_card_click"));
    // The hub replaces the list as the current page only after the swap time.
    advance(GameLayer::kSwapSeconds);
    auto* hub = dynamic_cast<CardEquipLayer*>(currentPage());
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->z(), 4);
    // The card id goes with the page change, so the hub opens on the pressed row's card and not on
    // the captain.
    EXPECT_EQ(hub->get_card_id(), speedLow);
}

TEST_F(CardListTest, TheBackButtonReturnsToTheHomePage) {
    CardSelectLayer* page = openList();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(press(page, "on_back_click"));
    // The old page stays current until the swap is over, so the check has to wait.
    advance(GameLayer::kSwapSeconds);
    ASSERT_NE(dynamic_cast<HomePageLayer*>(currentPage()), nullptr);
    EXPECT_EQ(currentPage()->z(), GameLayer::kHomeZ);
}

TEST_F(CardListTest, TheLevelUpAndQualityPopupsOpenOverTheListWithTheTableDeaf) {
    CardSelectLayer* page = openList();
    ASSERT_NE(page, nullptr);
    lumen::TableView* table = page->tableView();

    // The level-up popup is found by the guide's tag, while the quality popup below must not carry
    // that tag and is looked up by its type.
    ASSERT_TRUE(press(rowOf(page, guard), "on_levelUp_click"));
    auto* levelUp = dynamic_cast<CardUpgradeLayer*>(page->childByTag(kGuideTargetTag));
    ASSERT_NE(levelUp, nullptr);
    EXPECT_EQ(levelUp->get_card_id(), guard);
    // The table stops taking touches while a popup is above it; otherwise a touch on the popup
    // could also reach the rows.
    EXPECT_FALSE(table->touchEnabled());
    ASSERT_TRUE(press(levelUp, "on_back_click"));
    EXPECT_EQ(page->childByTag(kGuideTargetTag), nullptr);
    lumen::Engine::current()->notifications().post(cardSelectLayer_open_tableview);  // as a closing popup does
    // Awake again before the second popup opens, so the last check shows that the quality popup
    // puts it to sleep by itself.
    ASSERT_TRUE(table->touchEnabled());

    ASSERT_TRUE(press(rowOf(page, defence), "on_qualityUp_click"));
    auto* quality = findFirst<CardQualityLayer>(page);
    ASSERT_NE(quality, nullptr);
    EXPECT_EQ(quality->parent(), page);
    EXPECT_NE(quality->tag(), kGuideTargetTag);
    EXPECT_EQ(quality->get_card_id(), defence);
    EXPECT_FALSE(table->touchEnabled());
}

TEST_F(CardListTest, TheReopenNotificationWakesTheTableAndRebuildsUnderTheCurrentFilter) {
    CardSelectLayer* page = openList();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(press(page, "on_speed_click"));
    // The popup opens while the speed filter is on, so the rebuild below can show whether the
    // filter was kept.
    ASSERT_TRUE(press(rowOf(page, speedLow), "on_levelUp_click"));
    ASSERT_FALSE(page->tableView()->touchEnabled());
    // A card the player gained while the popup was open.
    const int gained = seedCard(10025, 3);  // 5, speed
    ASSERT_TRUE(loadPlayer());
    // A reload alone does not change the list: the new card is in the player's data but not yet
    // among the rows.
    EXPECT_EQ(idsOf(page->get_table_list()), (std::vector<int>{speedHigh, speedLow}));

    lumen::Engine::current()->notifications().post(cardSelectLayer_open_tableview);
    EXPECT_TRUE(page->tableView()->touchEnabled());
    EXPECT_EQ(page->getScreeningType(), SCREENING_SPEED);
    // The gained card is level 3 but quality 5, so it goes above speedHigh with quality 4 and
    // level 12.
    EXPECT_EQ(shownTopDown(page), (std::vector<int>{gained, speedHigh, speedLow}));
}

TEST_F(CardListTest, NotificationsWithoutARowChangeNothing) {
    CardSelectLayer* page = openList();
    ASSERT_NE(page, nullptr);
    // Sale mode gives a row selection something to change, namely the sale list and the choice
    // map, so ignoring it can be seen.
    ASSERT_TRUE(press(page, "on_sell_click"));
    const size_t children = page->children().size();
    // An Integer that holds a listed card's id. The page has to go by the object's type, as a
    // plain number must not be taken for a row.
    lumen::Ref* stranger = lumen::Integer::create(speedLow);
    for (const char* name :
         {TEAMSELECTCELL_ON_CARD_CLICK, TEAMSELECTCELL_ON_SELECT_CLICK, card_levelUp_click, card_qualityUp_click}) {
        SCOPED_TRACE(name);
        lumen::Engine::current()->notifications().post(name, stranger);
        lumen::Engine::current()->notifications().post(name, nullptr);
        EXPECT_EQ(page->children().size(), children);
        EXPECT_TRUE(page->tableView()->touchEnabled());
        EXPECT_TRUE(page->get_sell_list()->empty());
        EXPECT_EQ(choice(page, speedLow), 0);
    }
    // A page change would show only after the swap time, so the current page is checked after
    // waiting that long.
    advance(GameLayer::kSwapSeconds);
    EXPECT_EQ(currentPage(), page);
}

// ---- sale mode ----------------------------------------------------------

TEST_F(CardListTest, SaleModeListsNoTeamCardUnderAnyFilterAndHidesTheRowsButtons) {
    CardSelectLayer* page = openList();
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(findMember(page, "m_pConfirmBtn")->visible());
    ASSERT_TRUE(press(page, "on_sell_click"));
    EXPECT_TRUE(page->isSellMode());
    EXPECT_TRUE(button(page, "m_pConfirmBtn")->visible());
    // Confirm appears with sale mode but stays disabled until a card is chosen.
    EXPECT_FALSE(button(page, "m_pConfirmBtn")->enabled());
    EXPECT_FALSE(button(page, "m_pSellBtn")->enabled());
    EXPECT_TRUE(findMember(page, "m_pSellLableNode")->visible());
    // The press fails because the button has just been disabled, so sale mode cannot be entered
    // twice.
    EXPECT_FALSE(press(page, "on_sell_click"));  // once in sale mode

    struct Filter {
        const char* handler;
        std::vector<int> cards;
    };
    // The two attack cards are the captain and the guard, both in a team, so that filter lists
    // nothing. An empty list has to be handled like the others.
    const std::vector<Filter> filters = {
        {"on_all_click", {speedHigh, speedLow, defence}},
        {"on_attact_click", {}},
        {"on_speed_click", {speedHigh, speedLow}},
        {"on_defend_click", {defence}},
    };
    for (const Filter& filter : filters) {
        SCOPED_TRACE(filter.handler);
        ASSERT_TRUE(press(page, filter.handler));
        EXPECT_EQ(shownTopDown(page), filter.cards);
        for (int id : filter.cards) {
            TeamSelectCell* row = rowOf(page, id);
            ASSERT_NE(row, nullptr);
            EXPECT_FALSE(row->isSelected());
            for (const char* hidden : {"uplevel_btn", "view_btn", "m_pQuityBtn"})
                EXPECT_FALSE(findMember(row, hidden)->visible()) << hidden;
        }
    }
}

TEST_F(CardListTest, ChoosingAndUnchoosingKeepsTheTotalTheMapAndTheConfirmButtonInStep) {
    CardSelectLayer* page = openList();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(press(page, "on_sell_click"));
    // Entering sale mode gives each listed card an entry of 0. Team cards get none, which is why
    // the guard reads -1.
    EXPECT_EQ(choice(page, speedHigh), 0);
    EXPECT_EQ(choice(page, guard), -1);  // never listed for sale

    struct Step {
        int card;
        int total;
        std::vector<int> chosen;  // in the order chosen
    };
    // The totals run 4620, 22880, 18260, 19410, 1150, 0. Taking back speedLow leaves speedHigh
    // first, so the remaining choices keep their order and defence goes to the end.
    const std::vector<Step> steps = {
        {speedLow, kGoldQ3L9, {speedLow}},   {speedHigh, kGoldQ3L9 + kGoldQ4L12, {speedLow, speedHigh}},
        {speedLow, kGoldQ4L12, {speedHigh}}, {defence, kGoldQ4L12 + kGoldQ3L5, {speedHigh, defence}},
        {speedHigh, kGoldQ3L5, {defence}},   {defence, 0, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.total);
        ASSERT_TRUE(toggle(page, step.card));
        EXPECT_EQ(page->getSellGoldCount(), step.total);
        EXPECT_EQ(text(page, "m_pSellGoldCount"), std::to_string(step.total));
        EXPECT_EQ(idsOf(page->get_sell_list()), step.chosen);
        // Confirm follows the sale list after each step, so it is disabled again when the last
        // choice is taken back.
        EXPECT_EQ(button(page, "m_pConfirmBtn")->enabled(), !step.chosen.empty());
        for (int id : {speedHigh, speedLow, defence}) {
            const bool chosen = std::find(step.chosen.begin(), step.chosen.end(), id) != step.chosen.end();
            // The map and the drawn row are checked for all three cards, not only the one pressed,
            // so a change that leaks to another row is caught.
            EXPECT_EQ(choice(page, id), chosen ? 1 : 0) << id;
            EXPECT_EQ(rowOf(page, id)->isSelected(), chosen) << id;
        }
    }
}

TEST_F(CardListTest, AChosenCardWorthMoreWhenUnchosenLeavesTheTotalAtZeroAndTheSaleEmpty) {
    CardSelectLayer* page = openList();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(press(page, "on_sell_click"));
    ASSERT_TRUE(toggle(page, speedHigh));
    ASSERT_EQ(page->getSellGoldCount(), kGoldQ4L12);
    // The card gains levels meanwhile: the reload replaces its record.
    ASSERT_TRUE(seed([this](gameserver::RoleEdit& edit) {
        (*edit.state().cards.modify(speedHigh))[gameserver::keys::card::kLevel] = 30;
    }));
    ASSERT_TRUE(loadPlayer());
    // Pressing the filter rebuilds the rows from the reloaded cards. The choice is kept by id, so
    // the new record of the same card still shows as chosen.
    ASSERT_TRUE(press(page, "on_speed_click"));
    TeamSelectCell* row = rowOf(page, speedHigh);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isSelected());
    ASSERT_EQ(row->get_card_type_object()->get_level(), 30);

    // The total holds the level 12 price, 18260, but the row now stands for a card worth more. The
    // total stops at zero instead of going negative, and the card leaves the sale list although
    // its record is no longer the one that was added.
    ASSERT_TRUE(toggle(page, speedHigh));
    EXPECT_EQ(page->getSellGoldCount(), 0);
    EXPECT_EQ(text(page, "m_pSellGoldCount"), "0");
    EXPECT_TRUE(page->get_sell_list()->empty());
    EXPECT_FALSE(button(page, "m_pConfirmBtn")->enabled());
}

TEST_F(CardListTest, AWiderFilterInSaleModeShowsCardsWithoutAChoiceAsNotChosen) {
    CardSelectLayer* page = openList();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(press(page, "on_speed_click"));
    ASSERT_TRUE(press(page, "on_sell_click"));
    ASSERT_TRUE(toggle(page, speedLow));
    // Sale mode began under the speed filter, so only the speed cards were given an entry.
    EXPECT_EQ(choice(page, defence), -1);

    ASSERT_TRUE(press(page, "on_all_click"));
    EXPECT_EQ(shownTopDown(page), (std::vector<int>{speedHigh, speedLow, defence}));
    // Changing the filter keeps earlier choices, while a card without an entry is drawn as not
    // chosen.
    EXPECT_TRUE(rowOf(page, speedLow)->isSelected());
    EXPECT_FALSE(rowOf(page, defence)->isSelected());
    ASSERT_TRUE(toggle(page, defence));
    // The first press on such a card creates its entry and adds it to the sale like any other:
    // 4620 + 1150 = 5770.
    EXPECT_EQ(choice(page, defence), 1);
    EXPECT_EQ(idsOf(page->get_sell_list()), (std::vector<int>{speedLow, defence}));
    EXPECT_EQ(page->getSellGoldCount(), kGoldQ3L9 + kGoldQ3L5);
}

TEST_F(CardListTest, ASaleSendsTheChoicesInOrderAndItsSuccessEndsSaleMode) {
    CardSelectLayer* page = openList();
    ASSERT_NE(page, nullptr);
    const int goldBefore = roleGold();
    ASSERT_TRUE(press(page, "on_sell_click"));
    // Chosen in the opposite order to the rows, where speedHigh stands above speedLow. The ids
    // sent can therefore be told apart from the list's own order.
    ASSERT_TRUE(toggle(page, speedLow));
    ASSERT_TRUE(toggle(page, speedHigh));
    const int total = page->getSellGoldCount();

    // The probe has to listen before the press, or the reply might come unheard.
    lumen::RefPtr<ReplyProbe> heard = probe();
    heard->listen(ActionManage::shareManager(), kSaleKey);
    ASSERT_TRUE(press(page, "on_confirm_click"));
    const auto reply = heard->waitFor(1);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->ret, gameserver::kRetOk) << reply->allData;
    Json::Value params;
    // The reply also carries the request's parameters, which is how the test sees the ids that
    // were sent.
    ASSERT_TRUE(NodexJson::parse(reply->params, params));
    std::vector<int> sent;
    for (const Json::Value& id : params["card_id_array"]) sent.push_back(id.asInt());
    EXPECT_EQ(sent, (std::vector<int>{speedLow, speedHigh}));

    // The page leaves sale mode only once it has handled the reply, so the checks below wait for
    // that.
    ASSERT_TRUE(pumpNetworkUntil([page] { return !page->isSellMode(); }));
    EXPECT_EQ(roleGold(), goldBefore + total);  // the server paid what the list showed
    // The list is rebuilt under the same filter without the two sold cards, and the team cards are
    // back.
    EXPECT_EQ(shownTopDown(page), (std::vector<int>{member, guard, defence, captain}));
    // Sale list, choice map and total are all cleared. Anything left over would be added to the
    // next sale, which is tried at the end.
    EXPECT_TRUE(page->get_sell_list()->empty());
    EXPECT_TRUE(page->get_select_state()->empty());
    EXPECT_EQ(page->getSellGoldCount(), 0);
    EXPECT_EQ(text(page, "m_pSellGoldCount"), "0");
    EXPECT_FALSE(button(page, "m_pConfirmBtn")->visible());
    EXPECT_FALSE(button(page, "m_pConfirmBtn")->enabled());
    EXPECT_TRUE(button(page, "m_pSellBtn")->enabled());
    EXPECT_FALSE(findMember(page, "m_pSellLableNode")->visible());
    // The count is written again after a sale, unlike after a filter change: six cards less two.
    EXPECT_EQ(text(page, "m_pCardCount"), "4/" + std::to_string(kMostCards));
    // Rows drawn again outside sale mode get their own buttons back.
    EXPECT_TRUE(findMember(rowOf(page, defence), "view_btn")->visible());

    // The next sale starts from nothing.
    ASSERT_TRUE(press(page, "on_sell_click"));
    ASSERT_TRUE(toggle(page, defence));
    EXPECT_EQ(page->getSellGoldCount(), kGoldQ3L5);
    EXPECT_EQ(idsOf(page->get_sell_list()), std::vector<int>{defence});
}

TEST_F(CardListTest, ARefusedSaleStaysInSaleModeWithItsChoices) {
    CardSelectLayer* page = openList();
    ASSERT_NE(page, nullptr);
    // Taken before the sale so that a partial payment would show.
    const int goldBefore = roleGold();
    ASSERT_TRUE(press(page, "on_sell_click"));
    ASSERT_TRUE(toggle(page, defence));
    ASSERT_TRUE(toggle(page, speedLow));
    // One of them has left the role meanwhile.
    ASSERT_TRUE(seed([this](gameserver::RoleEdit& edit) { edit.state().cards.remove(defence); }));

    lumen::RefPtr<ReplyProbe> heard = probe();
    heard->listen(ActionManage::shareManager(), kSaleKey);
    // The client has not reloaded, so it still lists the removed card and sends its id together
    // with speedLow's.
    ASSERT_TRUE(press(page, "on_confirm_click"));
    const auto reply = heard->waitFor(1);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->ret, gameserver::kRetNoSuchCard);
    // Gives the page time to react to the refusal before its state is read; without it, unchanged
    // values would prove little.
    stepFrames(2);

    EXPECT_TRUE(page->isSellMode());
    EXPECT_EQ(idsOf(page->get_sell_list()), (std::vector<int>{defence, speedLow}));
    // The choices still add up to 1150 + 4620 = 5770, so the player can change them and try again.
    EXPECT_EQ(page->getSellGoldCount(), kGoldQ3L5 + kGoldQ3L9);
    EXPECT_TRUE(button(page, "m_pConfirmBtn")->enabled());
    EXPECT_TRUE(rowOf(page, defence)->isSelected());
    EXPECT_TRUE(rowOf(page, speedLow)->isSelected());
    // One bad card stops the whole sale: speedLow could have been sold, yet no gold is paid for
    // it.
    EXPECT_EQ(roleGold(), goldBefore);
    EXPECT_TRUE(alertTexts().empty());
}

// ---- the card browser -----------------------------------------------------

using CardSellLayerTest = CardListTest;

TEST_F(CardSellLayerTest, TheBrowserListsEveryCardWorstFirstFromItsTopCellDown) {
    auto* browser = CardSellLayer::createCCBNodeAndAnmitionmanage("CardSellLayer", "CardSellLayer");
    ASSERT_NE(browser, nullptr);
    // Placed on the scene by the test, because no button leads to this browser.
    putOnStage(browser, GameLayer::shareScene(), 10);
    lumen::TableView* table = browser->tableView();
    ASSERT_NE(table, nullptr);
    // Visible at once, where the list page keeps its table hidden until its opening timeline is
    // over.
    EXPECT_TRUE(table->visible());
    EXPECT_FLOAT_EQ(table->cellOrigin(1).y - table->cellOrigin(0).y, 80.5f);

    // Quality low first, then level low first; cell i shows card i.
    struct Filter {
        const char* handler;
        std::vector<int> cards;
    };
    // The exact reverse of the list page's order. Under "all" it runs from captain (quality 3,
    // level 1) to member (quality 5), with speedHigh (12) before guard (20) at quality 4.
    const std::vector<Filter> filters = {
        {"on_speed_click", {speedLow, speedHigh}},
        {"on_defend_click", {defence, member}},
        {"on_attact_click", {captain, guard}},
        {"on_all_click", {captain, defence, speedLow, speedHigh, guard, member}},
    };
    // Declared outside the loops so that the last row visited, member under "all", is still at
    // hand for the button press below.
    TeamSelectCell* row = nullptr;
    for (const Filter& filter : filters) {
        SCOPED_TRACE(filter.handler);
        ASSERT_TRUE(press(browser, filter.handler));
        EXPECT_EQ(idsOf(browser->get_table_list()), filter.cards);
        for (size_t i = 0; i < filter.cards.size(); ++i) {
            // Each cell is scrolled into view before its row is read, as the list page's rowAt
            // does.
            scrollTo(table, table->clampOffset(lumen::Point(0, -table->cellOrigin(i).y)));
            row = dynamic_cast<TeamSelectCell*>(cellRow(table, i));
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->get_card_type_object()->get_id(), filter.cards[i]) << i;
            EXPECT_EQ(row->position(), lumen::Point(155.25f, 40.25f));
        }
    }

    // A row's card button opens nothing; the back button closes the browser.
    lumen::Layer* page = currentPage();
    ASSERT_TRUE(press(row, "on_card_click"));
    // Waits as long as a page change would take, so that an unchanged page means none was started.
    advance(GameLayer::kSwapSeconds);
    EXPECT_EQ(currentPage(), page);
    // Keeps the browser alive after the back button removes it from the stage, so that its parent
    // can be read.
    lumen::RefPtr<CardSellLayer> keep = browser;
    ASSERT_TRUE(press(browser, "on_back_click"));
    EXPECT_EQ(browser->parent(), nullptr);
}

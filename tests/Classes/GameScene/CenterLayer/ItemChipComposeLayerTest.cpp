// The compose page of the bag over loopback: its four pages of recipes
// with owned and needed chips, a composition against the bundled server
// opening the card made and refreshing the counts, the rows that cannot
// compose, the card viewer, and its tabs.
#include <string>
#include <vector>

#include "GameData/CoreData.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/CardViewInfoLayer.h"
#include "GameScene/CenterLayer/ItemChipCompose.h"
#include "GameScene/CenterLayer/ItemChipComposeLayer.h"
#include "GameScene/CenterLayer/ItemPieceComposeCell.h"
#include "GameScene/CenterLayer/TeamCard.h"
#include "GameScene/CenterLayer/ViewCard.h"
#include "Logic/ItemLogic.h"
#include "NotificationNames.h"
#include "PoCpp/card_pObject.h"
#include "Protocol/ActionManage.h"
#include "Protocol/KindMacros.h"
#include "Protocol/SocketManager.h"
#include "engine/base/Integer.h"
#include "engine/core/Engine.h"
#include "engine/scene/Label.h"
#include "engine/ui/TableView.h"
#include "server/RoleSeeds.h"
#include "support/PlayerTest.h"

namespace {

constexpr const char* kComposeKey = KIND_KEY(ACTION_ITEM_CHIP_COMPOUND);
int requestsInFlight() { return SocketManager::getInstance()->overlayCount(); }

}  // namespace

// Enough chips for the card of page 1 (20 of chip 601), one short for the
// card of page 2 (19 of 602), none for page 3.
class ItemChipComposeLayerTest : public PlayerTest {
protected:
    void prepareRole(gameserver::RoleEdit& edit) override {
        seeds::chips(edit, 601, 20);
        seeds::chips(edit, 602, 19);
    }

    // The page swapped in as the bag's tabs swap it, its chips answered
    // and its table shown.
    ItemChipComposeLayer* openCompose() {
        auto* page = ItemChipComposeLayer::createCCBNodeAndAnmitionmanage(ItemChipComposeLayer::kFile,
                                                                          ItemChipComposeLayer::kFile);
        EXPECT_NE(page, nullptr);
        if (page == nullptr) return nullptr;
        GameLayer::shareScene()->replayerLayer(page, ItemChipComposeLayer::kTabZ);
        advance(GameLayer::kSwapSeconds);
        EXPECT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
        finishTimelines(page);
        return page;
    }
    static std::vector<ItemPieceComposeCell*> rows(ItemChipComposeLayer* page) {
        std::vector<ItemPieceComposeCell*> found;
        lumen::TableView* table = page->tableView();
        for (size_t i = 0; i < page->numberOfCells(table); ++i)
            found.push_back(dynamic_cast<ItemPieceComposeCell*>(cellRow(table, i)));
        return found;
    }
    static std::string textOf(lumen::Node* root, const std::string& member) {
        auto* label = dynamic_cast<lumen::Label*>(findMember(root, member));
        return label != nullptr ? label->getString() : "<no label " + member + ">";
    }
    static int cardsOfType(int type) {
        int count = 0;
        for (lumen::Ref* element : *CoreData::shareCoreData()->get_my_card_list())
            count += static_cast<card_pObject*>(element)->get_card_type() == type ? 1 : 0;
        return count;
    }
    // The compose requests sent from now on.
    void watchComposes() {
        RequestManager::setWatcher([this](const RequestManager::Passage& passage) {
            if (!passage.reply && passage.kind() == "action 41") ++composes_;
        });
    }
    void TearDown() override {
        RequestManager::setWatcher(nullptr);
        PlayerTest::TearDown();
    }

    int composes_ = 0;
};

// Each page lists its own recipes with the chips owned against the chips
// needed; a row short of chips sends nothing.
TEST_F(ItemChipComposeLayerTest, PagesShowOwnedAgainstNeededAndARowShortOfChipsSendsNothing) {
    ItemChipComposeLayer* page = openCompose();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->get_curr_page(), 1);
    struct Shown {
        const char* tab;
        int page;
        std::vector<std::string> counts;
    };
    const Shown kShown[] = {
        {"on_select_2_click", 2, {"19/20"}},
        {"on_select_3_click", 3, {"0/20"}},
        {"on_select_4_click", 4, {"0/80", "0/80", "0/80"}},
        {"on_select_1_click", 1, {"20/20"}},
    };
    for (const Shown& shown : kShown) {
        SCOPED_TRACE(shown.tab);
        ASSERT_TRUE(press(page, shown.tab));
        EXPECT_EQ(page->get_curr_page(), shown.page);
        std::vector<std::string> counts;
        for (ItemPieceComposeCell* row : rows(page))
            counts.push_back(row != nullptr ? textOf(row, "m_pPieceCount") : "-");
        EXPECT_EQ(counts, shown.counts);
    }
    ItemPieceComposeCell* first = rows(page).front();
    EXPECT_EQ(first->portrait()->get_card_id(), 10013);
    EXPECT_FLOAT_EQ(first->portrait()->scaleX(), ItemPieceComposeCell::kPortraitScale);
    EXPECT_FALSE(textOf(first, "m_pPieceName").empty());
    EXPECT_FALSE(textOf(first, "m_pPieceDesc").empty());

    watchComposes();
    ASSERT_TRUE(press(page, "on_select_2_click"));
    ASSERT_TRUE(press(rows(page).front(), "on_compose_click"));
    stepFrames(2);
    EXPECT_EQ(composes_, 0);
}

// A composition goes through: the card made shows in the result popup over
// the still table, the counts are asked for again, and the popup's done
// button gives the table its touches back.
TEST_F(ItemChipComposeLayerTest, AComposedCardShowsAndTheCountsRefresh) {
    ItemChipComposeLayer* page = openCompose();
    ASSERT_NE(page, nullptr);
    const int before = cardsOfType(10013);
    auto reply = exchange(ActionManage::shareManager(), kComposeKey,
                          [&] { ASSERT_TRUE(press(rows(page).front(), "on_compose_click")); });
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->ret, 0);
    auto* popup = findFirst<ItemChipCompose>(page);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->z(), ItemChipComposeLayer::kResultZ);
    EXPECT_EQ(popup->get_card_type(), 10013);
    EXPECT_EQ(popup->viewCard()->get_card_type(), 10013);
    EXPECT_FALSE(page->tableView()->touchEnabled());
    ASSERT_TRUE(pumpNetworkUntil(
        [&] { return requestsInFlight() == 0 && textOf(rows(page).front(), "m_pPieceCount") == "0/20"; }));
    EXPECT_EQ(cardsOfType(10013), before + 1);

    finishTimelines(popup);
    ASSERT_TRUE(press(popup, "on_done_click"));
    EXPECT_EQ(findFirst<ItemChipCompose>(page), nullptr);
    EXPECT_TRUE(page->tableView()->touchEnabled());
}

// A compose answer naming no card opens nothing; the view button shows the
// card type over the game.
TEST_F(ItemChipComposeLayerTest, NoCardOpensNoPopupAndTheViewButtonShowsTheCardType) {
    ItemChipComposeLayer* page = openCompose();
    ASSERT_NE(page, nullptr);
    for (int made : {0, -3}) {
        lumen::Engine::current()->notifications().post(ITEMLOGIC_ITEM_COMPOSE_NOTIFICATION,
                                                       lumen::Integer::create(made));
        EXPECT_EQ(findFirst<ItemChipCompose>(page), nullptr) << made;
        EXPECT_TRUE(page->tableView()->touchEnabled()) << made;
    }
    EXPECT_EQ(requestsInFlight(), 0);

    ASSERT_TRUE(press(rows(page).front(), "on_show_view_click"));
    auto* viewer = findFirst<CardViewInfoLayer>(GameLayer::shareScene());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->z(), ItemChipComposeLayer::kViewerZ);
    EXPECT_EQ(viewer->parent(), GameLayer::shareScene());
}

// A page with no recipe shows an empty table.
TEST_F(ItemChipComposeLayerTest, APageWithoutRecipesIsEmpty) {
    ItemChipComposeLayer* page = openCompose();
    ASSERT_NE(page, nullptr);
    lumen::Array* firstPages = lumen::Array::create();
    for (lumen::Ref* element : *ItemLogic::share()->get_item_chip_compound_list()) {
        if (static_cast<item_chip_compoundObject*>(element)->getitem_chip_compound_classify() != 4)
            firstPages->append(element);
    }
    ItemLogic::share()->set_item_chip_compound_list(firstPages);
    ASSERT_TRUE(press(page, "on_select_4_click"));
    EXPECT_EQ(page->numberOfCells(page->tableView()), 0u);
}

TEST_F(ItemChipComposeLayerTest, TabsSwapTheBagPages) {
    const char* kTabs[][2] = {{"on_item_click", "ItemListLayer"},
                              {"on_piece_click", "ItemChipLayer"},
                              {"on_equip_click", "EquipInventoryLayer"},
                              {"on_back_click", "HomePageLayer"}};
    for (const auto& tab : kTabs) {
        SCOPED_TRACE(tab[0]);
        ItemChipComposeLayer* page = openCompose();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(press(page, tab[0]));
        advance(GameLayer::kSwapSeconds);
        EXPECT_EQ(currentPage()->kindName(), tab[1]);
        EXPECT_EQ(currentPage()->z(), ItemChipComposeLayer::kTabZ);
        ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
    }
}

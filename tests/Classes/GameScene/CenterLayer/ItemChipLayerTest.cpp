// The chip page of the bag over loopback: the stacks of the chip-list
// answer with their names, icons and counts, a stack of an unknown chip,
// the chip's tip over the game, a row's sale, and the tabs.
#include <string>
#include <vector>

#include "GameLayer.h"
#include "GameScene/CenterLayer/ItemChipLayer.h"
#include "GameScene/CenterLayer/ItemChipSellLayer.h"
#include "GameScene/CenterLayer/ItemPieceCell.h"
#include "GameScene/CenterLayer/PieceTip.h"
#include "Logic/ItemLogic.h"
#include "MainScene.h"
#include "NotificationNames.h"
#include "Protocol/SocketManager.h"
#include "engine/core/Engine.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"
#include "server/RoleSeeds.h"
#include "support/PlayerTest.h"

namespace {

int requestsInFlight() { return SocketManager::getInstance()->overlayCount(); }
// A chip kind no table knows.
constexpr int kUnknownChip = 699;

}  // namespace

class ItemChipLayerTest : public PlayerTest {
protected:
    void prepareRole(gameserver::RoleEdit& edit) override {
        seeds::chips(edit, 601, 12);
        seeds::chips(edit, 603, 3);
        seeds::chips(edit, kUnknownChip, 7);
    }

    ItemChipLayer* openChips() {
        auto* page = ItemChipLayer::createCCBNodeAndAnmitionmanage(ItemChipLayer::kFile, ItemChipLayer::kFile);
        EXPECT_NE(page, nullptr);
        if (page == nullptr) return nullptr;
        GameLayer::shareScene()->replayerLayer(page, ItemChipLayer::kTabZ);
        advance(GameLayer::kSwapSeconds);
        EXPECT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
        finishTimelines(page);
        return page;
    }
    static std::vector<ItemPieceCell*> rows(ItemChipLayer* page) {
        std::vector<ItemPieceCell*> found;
        lumen::TableView* table = page->tableView();
        for (size_t i = 0; i < page->numberOfCells(table); ++i)
            found.push_back(dynamic_cast<ItemPieceCell*>(cellRow(table, i)));
        return found;
    }
    static std::string textOf(lumen::Node* root, const std::string& member) {
        auto* label = dynamic_cast<lumen::Label*>(findMember(root, member));
        return label != nullptr ? label->getString() : "<no label " + member + ">";
    }
};

TEST_F(ItemChipLayerTest, RowsShowTheStacksOfTheAnswerAndAnUnknownChipOnlyItsCount) {
    ItemChipLayer* page = openChips();
    ASSERT_NE(page, nullptr);
    lumen::Array* stacks = ItemLogic::share()->get_item_chip_list();
    ASSERT_NE(stacks, nullptr);
    EXPECT_EQ(page->get_table_list(), stacks);
    std::vector<ItemPieceCell*> shown = rows(page);
    ASSERT_EQ(shown.size(), 3u);
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(shown[i], nullptr);
        item_chip_pObject* stack = shown[i]->get_item_chip_object();
        ASSERT_EQ(stack, stacks->at(i));
        EXPECT_EQ(textOf(shown[i], "m_pPieceCount"), std::to_string(stack->get_item_count()));
        auto* icon = dynamic_cast<lumen::Sprite*>(findMember(shown[i], "m_pPieceIcon"));
        ASSERT_NE(icon, nullptr);
        if (stack->get_item_type() == kUnknownChip) {
            EXPECT_EQ(textOf(shown[i], "m_pPieceName"), "");
            EXPECT_EQ(icon->imageName(), "loading_ring.png");
        } else {
            EXPECT_NE(textOf(shown[i], "m_pPieceName"), "");
            EXPECT_NE(textOf(shown[i], "m_pPieceDesc"), "");
            EXPECT_EQ(icon->imageName(), "chip_" + std::to_string(stack->get_item_type()) + ".png");
        }
    }
}

// The tip opens over the game with the row's chip; the sell button opens
// the sale of its stack.
TEST_F(ItemChipLayerTest, TheTipShowsTheChipAndTheSellButtonSellsTheStack) {
    ItemChipLayer* page = openChips();
    ASSERT_NE(page, nullptr);
    ItemPieceCell* row = rows(page).front();
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(press(row, "on_view_tip_click"));
    auto* tip = findFirst<PieceTip>(MainScene::shareScene());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->parent(), MainScene::shareScene());
    EXPECT_EQ(tip->z(), ItemPieceCell::kTipZ);
    ASSERT_NE(tip->getPieceObj(), nullptr);
    EXPECT_EQ(tip->getPieceObj()->getitem_chip_id(), row->get_item_chip_object()->get_item_type());
    ASSERT_TRUE(press(tip, "on_back_click"));

    // The sell button opens the stack's sale over the page; a sale that
    // goes through asks for the chips again.
    ASSERT_TRUE(press(row, "on_sell_item_click"));
    auto* sale = findFirst<ItemChipSellLayer>(page);
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(sale->z(), ItemChipLayer::kSaleZ);
    EXPECT_EQ(sale->get_item_object(), row->get_item_chip_object());
    const int owned = row->get_item_chip_object()->get_item_count();
    finishTimelines(sale);
    ASSERT_TRUE(press(sale, "on_add_one_click"));
    ASSERT_TRUE(press(sale, "on_done_click"));
    ASSERT_TRUE(pumpNetworkUntil([&] {
        return requestsInFlight() == 0 && findFirst<ItemChipSellLayer>(page) == nullptr &&
               textOf(rows(page).front(), "m_pPieceCount") == std::to_string(owned - 2);
    }));
}

// The tabs swap the bag's pages; the chip icons are held while the page is
// on the stage and given back when it leaves.
TEST_F(ItemChipLayerTest, TabsSwapTheBagPagesAndTheIconsAreGivenBack) {
    lumen::FrameCache& frames = lumen::Engine::current()->frames();
    const unsigned before = frames.loadCount(ItemChipLayer::kIconSheet);
    const char* kTabs[][2] = {{"on_item_click", "ItemListLayer"},
                              {"on_compose_click", "ItemChipComposeLayer"},
                              {"on_back_click", "HomePageLayer"}};
    for (const auto& tab : kTabs) {
        SCOPED_TRACE(tab[0]);
        ItemChipLayer* page = openChips();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(frames.loadCount(ItemChipLayer::kIconSheet), before + 1);
        ASSERT_TRUE(press(page, "on_piece_click"));  // this page: nothing
        EXPECT_EQ(currentPage(), page);
        ASSERT_TRUE(press(page, tab[0]));
        advance(GameLayer::kSwapSeconds);
        EXPECT_EQ(currentPage()->kindName(), tab[1]);
        ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
        // The item bag holds the icons itself.
        const unsigned held = currentPage()->kindName() == "ItemListLayer" ? 1 : 0;
        EXPECT_EQ(frames.loadCount(ItemChipLayer::kIconSheet), before + held);
    }
}
